#pragma once
// What every stand-in server shares: its --port option and the line that tells a test
// which port it took (tests/support/listening_process reads it).
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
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
