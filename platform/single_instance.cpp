#include "platform/single_instance.h"

#include "platform/user_scope.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString lockFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& programPath) {
    lock_ = std::make_unique<QLockFile>(lockFolder() + QLatin1Char('/') + name + QLatin1Char('-') +
                                        userFolderHash(programPath) + QStringLiteral(".lock"));
    // A lock left by a process that died is taken over, as a mutex dies with its owner.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        state_ = State::First;
        return;
    }
    state_ = lock_->error() == QLockFile::LockFailedError ? State::Second : State::Failed;
}

QString SingleInstance::lockPath() const { return lock_ ? lock_->fileName() : QString(); }
