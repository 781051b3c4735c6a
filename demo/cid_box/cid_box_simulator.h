#pragma once
// A serial caller-ID box on the far end of a pseudo-terminal: the client opens devicePath()
// as its caller-ID port, and each ring writes the frame of the box's type (2 "콜스타", 3
// "SEE-ID", 4 "SEE-ID 4Port") for the number: whole, split over several writes a moment
// apart, or longer than any box sends. Commands reach the box of one program folder over a
// local socket scoped by the user and that folder.
#include "platform/local_message.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace cidbox {

// The words of a command message; the data is the number.
enum Command : quint32 { kRing = 1, kRingSplit = 2, kRingOverLong = 3 };

// The frame a box of that type sends for a ringing number.
QByteArray frameOf(int type, const QByteArray& number);
// A frame of that type whose number runs past 1024 bytes.
QByteArray overLongFrameOf(int type);
QString commandName(const QString& home);

class CidBoxSimulator : public QObject {
    Q_OBJECT
public:
    explicit CidBoxSimulator(int type, QObject* parent = nullptr);
    ~CidBoxSimulator() override;

    bool isReady() const { return master_ >= 0; }
    QString devicePath() const { return devicePath_; }
    int type() const { return type_; }

    void ring(const QByteArray& number);
    // The frame in three writes, 30 ms apart.
    void ringSplit(const QByteArray& number);
    void ringOverLong();
    void sendRaw(const QByteArray& bytes);

    bool listenForCommands(const QString& home, QString* error = nullptr);

private:
    void command(quint32 word, const QByteArray& data);

    int type_;
    int master_ = -1;
    int slave_ = -1;
    QString devicePath_;
    LocalMessageServer commands_;
};

} // namespace cidbox
