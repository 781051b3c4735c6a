#pragma once
// A signature pad on the far end of a pseudo-terminal. It checks every frame it gets (NAK NAK
// NAK for a bad check, ACK ACK ACK otherwise), answers the identity request, sends the
// customer's pen strokes and the signature after a sign request, answers the PIN, cash-receipt,
// VAK and key-input requests, and resends its own frames until they are acknowledged (three
// tries). Runs on the event loop of the thread that creates it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QSocketNotifier;

namespace padsim {

struct PenLine {
    int x1, y1, x2, y2; // in the panel's coordinates
};

struct ReceivedFrame {
    quint8 code;
    QByteArray data;
};

class PadSimulator : public QObject {
    Q_OBJECT
public:
    enum class Answer { Ack, Nak, Silent };

    explicit PadSimulator(QObject* parent = nullptr);
    ~PadSimulator() override;

    bool isReady() const { return master_ >= 0; }
    // The device the host opens (the pseudo-terminal's slave side).
    QString devicePath() const { return devicePath_; }

    void setAnswer(Answer answer) { answer_ = answer; }
    void setIdentity(const QByteArray& identity) { identity_ = identity; }
    // Reset (F6) and draw area (A2) also come back as frames of their own code.
    void setEchoReplies(bool echo) { echoReplies_ = echo; }
    // What the customer draws after a sign request; at least five lines make a signature.
    void setStrokes(const QList<PenLine>& strokes) { strokes_ = strokes; }
    // Data of the reply to a request (F5 after F3, F9 after F8, C5 after C3, D4 after D3,
    // C0 after C0).
    void setReplyData(quint8 replyCode, const QByteArray& data) { replyData_[replyCode] = data; }

    // Pen events and frames wait their turn behind a frame not yet acknowledged.
    void sendPenLine(const PenLine& line);
    void sendPenClear();
    void sendFrame(quint8 code, const QByteArray& data);
    // Straight onto the line, as one write.
    void sendRaw(const QByteArray& bytes);

    const QList<ReceivedFrame>& frames() const { return frames_; }
    const QByteArray& input() const { return input_; }
    int badFrames() const { return badFrames_; }
    int acksReceived() const { return acks_; }
    int naksReceived() const { return naks_; }
    // Nothing queued and no frame waiting for its answer.
    bool idle() const { return queue_.isEmpty() && inFlight_.isEmpty(); }
    QSize drawArea() const { return drawArea_; }

signals:
    void frameReceived(quint8 code, const QByteArray& data);

private:
    struct Outgoing {
        QByteArray bytes;
        bool needsAnswer;
    };

    void onReadable();
    void parseInput();
    bool takeFrame();
    void answerFrame(quint8 code, const QByteArray& data);
    void signFor(quint8 replyCode, const QByteArray& key);
    void enqueue(const QByteArray& bytes, bool needsAnswer);
    void pump();
    void onHostAnswer(bool ack);
    void write(const QByteArray& bytes);

    int master_ = -1;
    int slave_ = -1;
    QString devicePath_;
    QSocketNotifier* notifier_ = nullptr;

    Answer answer_ = Answer::Ack;
    QByteArray identity_ = "ZP2000SIM-0000000001";
    bool echoReplies_ = false;
    QList<PenLine> strokes_;
    QHash<quint8, QByteArray> replyData_;
    QSize drawArea_{384, 192};

    QByteArray pending_;
    QByteArray input_;
    QList<ReceivedFrame> frames_;
    int badFrames_ = 0;
    int acks_ = 0;
    int naks_ = 0;

    QList<Outgoing> queue_;
    QByteArray inFlight_;
    int tries_ = 0;
};

// The pad's frame as the simulator builds it.
QByteArray padFrame(quint8 code, const QByteArray& data);

} // namespace padsim
