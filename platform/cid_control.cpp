/*
 * Relays caller-ID messages from a local socket to a Qt signal; sender and listener meet because
 * both derive the socket name from the same program path.
 */
#include "platform/cid_control.h"

#include "platform/user_scope.h"

CidControl::CidControl(QObject* parent) : QObject(parent) {
    connect(&server_, &LocalMessageServer::messageReceived, this,
            [this](quint32 block, const QByteArray& message) { emit OnCidMsgRx(QString::fromLatin1(message), int(block)); });
}

bool CidControl::open(const QString& programPath) {
    if (!open_)
        open_ = server_.listen(cidControlName(programPath));
    return open_;
}

QString cidControlName(const QString& programPath) {
    return QStringLiteral("velmor-multicid-") + userFolderHash(programPath);
}

LocalSendResult sendCidControlMessage(const QString& programPath, const QByteArray& message, int block,
                                      QString* error) {
    // The block travels as an unsigned word and is cast back on arrival, so -1 goes out as
    // 4294967295 and is emitted as -1.
    return sendLocalMessage(cidControlName(programPath), quint32(block), message, 2000, error);
}
