#pragma once
// Slow work of many askers on one pool of threads, each asker's pieces in the order they came
// and the askers taking turns, a piece each: an asker with hundreds of pieces waiting (an
// address trying made-up ids) keeps one with a single piece (a desk's login there) waiting for
// one round of turns, however fast it brings new ones.
#include <QHash>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <mutex>

class TurnQueue {
public:
    // The pool runs the pieces; it must be done with them before this goes.
    explicit TurnQueue(QThreadPool& pool) : pool_(pool) {}
    TurnQueue(const TurnQueue&) = delete;
    TurnQueue& operator=(const TurnQueue&) = delete;

    // Runs `work` on the pool in the asker's turn.
    void start(const QString& asker, std::function<void()> work);

private:
    void runNext();

    QThreadPool& pool_;
    std::mutex lock_;
    QHash<QString, std::deque<std::function<void()>>> pieces_;   // by asker, each in order
    std::deque<QString> turns_;   // the askers with pieces waiting, whose turn comes first first
};
