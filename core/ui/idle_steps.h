#pragma once
// Work that holds the event loop a while (the browser engine's start) after the window it
// follows is on the screen, in steps, each once the user has left the program alone a moment:
// a click or a key is answered between two steps, not held behind the work.
#include <QList>
#include <QObject>
#include <functional>

class QTimer;
class QWidget;

class IdleSteps : public QObject {
    Q_OBJECT
public:
    // How long keys, buttons and the wheel must have been left alone before the next step.
    static constexpr int kIdleMs = 400;

    // Starts once the window has first been drawn; belongs to the window.
    IdleSteps(QWidget* window, QList<std::function<void()>> steps);

    // The idle timer's event: the next step, then the timer again for the one after it.
    void tmrIdleTimer();
    // Every step left, at once.
    void runAll();
    bool done() const { return steps_.isEmpty(); }
    QTimer* idleTimer() const { return timer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runNext();

    QTimer* timer_;
    QList<std::function<void()>> steps_;
};

// The steps the window still has to run (null when it has none left).
IdleSteps* pendingIdleSteps(const QWidget* window);
