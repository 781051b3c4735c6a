#pragma once
// What every stand-in server shares: its --port option and the line that tells a test
// which port it took (tests/support/listening_process reads it).
#include <QCommandLineOption>
#include <QCommandLineParser>
#include "platform/local_message.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

inline QCommandLineOption standInPortOption(const QString& defaultPort) {
    return QCommandLineOption(QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any free)"),
                              QStringLiteral("N"), defaultPort);
}

// Starts listening on the asked port; on success prints "LISTENING <port>", else says why
// on stderr. Returns the exit code to end with on failure, 0 when listening.
template <class Server>
int listenAndAnnounce(Server& server, const QCommandLineParser& parser, const QCommandLineOption& portOption) {
    const QString asked = parser.value(portOption);
    if (!server.listen(quint16(asked.toUInt()))) {
        QTextStream(stderr) << QCoreApplication::applicationName() << ": cannot listen on port " << asked
                            << Qt::endl;
        return 3;
    }
    QTextStream(stdout) << "LISTENING " << server.port() << Qt::endl;
    return 0;
}

// The program folder a stand-in serves when none is named: the client's own (VELMOR_HOME),
// else the folder it is started from.
inline QString standInHome() {
    const QString home = qEnvironmentVariable("VELMOR_HOME");
    return home.isEmpty() ? QDir::currentPath() : home;
}

// Hands a command to the running stand-in of this program that serves home, under the local
// name the stand-in listens on. Returns the program's exit code: 0 sent, 2 not delivered.
inline int sendStandInCommand(const QString& localName, const QString& home, quint32 word, const QByteArray& data) {
    QString error;
    const LocalSendResult result = sendLocalMessage(localName, word, data, 2000, &error);
    if (result == LocalSendResult::Sent)
        return 0;
    QTextStream(stderr) << QCoreApplication::applicationName() << ": "
                        << (result == LocalSendResult::NoPeer ? QStringLiteral("none serves ") + home : error)
                        << Qt::endl;
    return 2;
}
