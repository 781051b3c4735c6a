/*
 * Shares a pool among askers round-robin: start() queues a piece and posts one anonymous run, and
 * runNext() picks the piece when a thread is free. With A1, A2, A3, B1 waiting, the order taken is
 * A1, B1, A2, A3.
 */
#include "demo/server/turn_queue.h"

void TurnQueue::start(const QString& asker, std::function<void()> work) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        std::deque<std::function<void()>>& mine = pieces_[asker];
        // An asker stands in turns_ once however many pieces it has, and only while some wait.
        if (mine.empty())
            turns_.push_back(asker);
        mine.push_back(std::move(work));
    }
    // One run for each piece: whichever piece's turn it is when a thread is free goes.
    pool_.start([this] { runNext(); });
}

void TurnQueue::runNext() {
    std::function<void()> work;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (turns_.empty())
            return;
        const QString asker = turns_.front();
        turns_.pop_front();
        auto it = pieces_.find(asker);
        work = std::move(it->front());
        it->pop_front();
        if (it->empty())
            pieces_.erase(it);
        else
            turns_.push_back(asker);
    }
    // Runs outside the lock, so other threads can queue and take pieces meanwhile.
    work();
}
