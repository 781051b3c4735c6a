#pragma once
// The messenger stand-in: listens as "Messenger_" + user id and writes down what the client
// tells it, one line each, so the demo and the tests can see it.
#include "platform/local_message.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

class MessengerStandIn : public QObject {
    Q_OBJECT
public:
    // arguments: the three fields of the command line ("VELM" + user id, placeholder, "0").
    MessengerStandIn(QStringList arguments, const QString& recordFile, QObject* parent = nullptr);
    // False, with the reason, when the command line names no user or the name is taken.
    bool start(QString* error);

private:
    void received(quint32 dataWord, const QByteArray& data);
    void record(const QString& line);

    QStringList arguments_;
    QString userId_;
    QFile record_;
    LocalMessageServer server_;
};
