#include "core/files/messenger.h"

#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"
#include "platform/local_message.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

namespace {

const QString kStartFailure = QStringLiteral("frmMain[AdvToolBarButton16Click]:");
const QString kCategory = kBoxInfo;

int g_handOverAttempts = 100;
int g_handOverIntervalMs = 100;

// Commands go with their terminating zero, as the messenger reads them.
QByteArray command(const char* text) {
    return QByteArray(text, int(qstrlen(text)) + 1);
}

// Hands the password to a messenger just started, once it listens; gives up quietly after
// the limit, as a messenger that does not come up goes unnoticed.
class PasswordHandOver : public QObject {
public:
    PasswordHandOver(QString socketName, QByteArray password)
        : QObject(QCoreApplication::instance()), socketName_(std::move(socketName)),
          password_(std::move(password)) {
        timer_.setInterval(g_handOverIntervalMs);
        connect(&timer_, &QTimer::timeout, this, &PasswordHandOver::attempt);
        timer_.start();
    }
    ~PasswordHandOver() override { password_.fill('\0'); }

private:
    void attempt() {
        const LocalSendResult result = sendLocalMessage(socketName_, kMessengerPasswordWord, password_);
        if (result == LocalSendResult::Sent || result == LocalSendResult::Failed ||
            ++attempts_ >= g_handOverAttempts) {
            timer_.stop();
            deleteLater();
        }
    }

    QString socketName_;
    QByteArray password_;
    QTimer timer_;
    int attempts_ = 0;
};

void startMessenger() {
    const QString program = g_ProgramPath + messengerFileName();
    // Whether the messenger came up is not examined: the client goes on without it.
    if (!QProcess::startDetached(program, messengerArguments(g_UserInfo.UserId), g_ProgramPath))
        return;
    new PasswordHandOver(messengerSocketName(g_UserInfo.UserId), g_UserInfo.Password.toUtf8());
}

} // namespace

QString messengerFileName() {
    // The system's own program name; the demo installs its stand-in under it.
#ifdef Q_OS_WIN
    return QStringLiteral("DA_ROD.exe");
#else
    return QStringLiteral("DA_ROD");
#endif
}

QString messengerSocketName(const QString& userId) {
    return QStringLiteral("Messenger_") + userId;
}

QStringList messengerArguments(const QString& userId) {
    return {QStringLiteral("VELM") + userId, kMessengerPasswordPlaceholder, QStringLiteral("0")};
}

void setMessengerHandOverLimit(int attempts, int intervalMs) {
    g_handOverAttempts = qMax(1, attempts);
    g_handOverIntervalMs = qMax(1, intervalMs);
}

void proc_MessengerStart() {
    QString error;
    switch (sendLocalMessage(messengerSocketName(g_UserInfo.UserId), kMessengerCommandWord, command("ACTIVE"),
                             2000, &error)) {
    case LocalSendResult::Sent:
        return;
    case LocalSendResult::NoPeer:
        startMessenger();
        return;
    case LocalSendResult::Failed:
        ShowMessageBox(kStartFailure + error, kCategory);
        return;
    }
}

bool proc_MessengerClose() {
    return sendLocalMessage(messengerSocketName(g_UserInfo.UserId), kMessengerCommandWord,
                            command("CLOSE")) == LocalSendResult::Sent;
}
