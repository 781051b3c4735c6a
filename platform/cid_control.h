#pragma once
// The caller-ID control (on Windows an ActiveX control placed on the order board): it reports
// every call as a message of wide characters and a block number. Here it is a stand-in that
// reads messages from a local socket named for the user and the program folder, so that
// programs of different folders never take each other's calls; each byte of a message
// becomes one character.
#include "platform/local_message.h"

#include <QObject>
#include <QString>

class CidControl : public QObject {
    Q_OBJECT
public:
    explicit CidControl(QObject* parent = nullptr);

    // Starts taking the messages sent for this program folder; false when it cannot.
    bool open(const QString& programPath);
    bool isOpen() const { return open_; }

signals:
    void OnCidMsgRx(const QString& message, int block);

private:
    LocalMessageServer server_;
    bool open_ = false;
};

// The local name the control of this program folder reads under.
QString cidControlName(const QString& programPath);
// What a caller-ID device sends the control of that program folder.
LocalSendResult sendCidControlMessage(const QString& programPath, const QByteArray& message, int block,
                                      QString* error = nullptr);
