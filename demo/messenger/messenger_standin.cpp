/*
 * Takes the client's messages for one user and logs each as a line on standard output and, if a
 * record file is named, in that file. start checks the command line, opens the record file and
 * only then listens. From there the server's signal drives received, which tells messages apart by
 * data word and text and logs them through record.
 */
#include "demo/messenger/messenger_standin.h"

#include "core/files/messenger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTextStream>

MessengerStandIn::MessengerStandIn(QStringList arguments, const QString& recordFile, QObject* parent)
    : QObject(parent), arguments_(std::move(arguments)), record_(recordFile) {
    connect(&server_, &LocalMessageServer::messageReceived, this, &MessengerStandIn::received);
}

bool MessengerStandIn::start(QString* error) {
    const QString first = arguments_.value(0);
    // A first field of just four characters is "VELM" without a user id.
    if (arguments_.size() != 3 || !first.startsWith(QLatin1String("VELM")) || first.size() == 4) {
        *error = QStringLiteral("expected: VELM<user id> <placeholder> 0");
        return false;
    }
    userId_ = first.mid(4);
    if (!record_.fileName().isEmpty() && !record_.open(QIODevice::Append | QIODevice::Text)) {
        *error = record_.errorString();
        return false;
    }
    if (!server_.listen(messengerSocketName(userId_))) {
        *error = server_.errorString();
        return false;
    }
    // Written only once the server listens, so whoever sees START can send messages.
    record(QStringLiteral("START ") + arguments_.join(QLatin1Char(' ')));
    return true;
}

void MessengerStandIn::received(quint32 dataWord, const QByteArray& data) {
    if (dataWord == kMessengerPasswordWord) {
        // The password itself is never written down, only a digest to tell it arrived whole.
        record(QStringLiteral("PASSWORD sha256:") +
               QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex()));
        return;
    }
    QByteArray text = data;
    // One closing NUL is dropped, so "CLOSE" matches with or without it.
    if (text.endsWith('\0'))
        text.chop(1);
    if (text == "ACTIVE") {
        record(QStringLiteral("ACTIVE"));
    } else if (text == "CLOSE") {
        record(QStringLiteral("CLOSE"));
        QCoreApplication::quit();
    } else {
        // Hex keeps unknown bytes, line breaks included, on a single line.
        record(QStringLiteral("UNKNOWN ") + QString::fromLatin1(text.toHex()));
    }
}

void MessengerStandIn::record(const QString& line) {
    QTextStream(stdout) << line << Qt::endl;
    if (!record_.isOpen())
        return;
    record_.write(line.toUtf8() + '\n');
    // Flushed line by line, so another process can read each entry while this one runs.
    record_.flush();
}
