#pragma once
// The program's named mutex: one lock per user and program folder, so that a second
// start from the same folder knows it is second while parallel test folders stay apart.
#include <QLockFile>
#include <QString>
#include <memory>

class SingleInstance {
public:
    enum class State { First, Second, Failed };

    // Opens the lock named name for the program folder programPath.
    SingleInstance(const QString& name, const QString& programPath);
    State state() const { return state_; }
    QString lockPath() const;

private:
    std::unique_ptr<QLockFile> lock_;
    State state_ = State::Failed;
};
