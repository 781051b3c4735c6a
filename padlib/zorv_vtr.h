#pragma once
// TzorvVTR, the pad link: owns the serial port to the signature pad, the picture on which pen
// strokes and decoded signatures appear, and a 50 ms timer that hands pad notifications to
// the owner. It speaks the pad's framed commands with their acknowledgements, splits what the
// pad sends into pen events and frames, and keeps what the replies carry (identity, keys,
// signature, IC-card data) for the exports and the payment message.
//
// One thread, no locks: the port's input and the timer run whenever a wait pumps events, so
// notifications can arrive inside SendCommand, SendRawCommand, WaitAnswer and WaitReply.
// Failures come back as results, never as exceptions.
#include "padlib/pad_receiver.h"
#include "padlib/sign_picture.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class QTimer;

namespace zorvpad {

class PadSerialPort;

enum class TxSignKind { skA6, skA7 };
enum class TxCommType { ADSL, TCP, RSA, DES3 };
enum class TxHwType { ZP1000, ZP2000 };
enum class TxUserType { uTPOS, uTMART };

class TzorvVTR : public QObject {
    Q_OBJECT
public:
    // Starts with the values the signature window gives it: port 2 at 57600 baud (closed), a
    // 384 x 192 panel, sign request A7, user type uTPOS, link TCP, hardware ZP2000.
    explicit TzorvVTR(QObject* parent = nullptr);
    ~TzorvVTR() override;

    int ComPort() const { return comPort_; }
    void setComPort(int port);
    int ComSpeed() const { return comSpeed_; }
    void setComSpeed(int baud);
    bool Open() const;
    void setOpen(bool open);
    bool RcvF6() const { return rcvF6_; }
    void setRcvF6(int value) { rcvF6_ = value != 0; }
    bool Isdraw() const { return isdraw_; }
    void setIsdraw(bool value) { isdraw_ = value; }
    int Amount() const { return amount_; }
    void setAmount(int value) { amount_ = value; }
    QByteArray Seed() const { return seed_; }
    void setSeed(const QByteArray& value) { seed_ = value; }
    QByteArray KeyInput() const { return keyInput_; }
    void setKeyInput(const QByteArray& value) { keyInput_ = value; }
    QByteArray SignData() const { return signData_; }
    void setSignData(const QByteArray& value);
    int SignDataLen() const { return signDataLen_; }
    void setSignDataLen(int value) { signDataLen_ = value; }
    QByteArray SignStr() const { return signStr_; }
    void setSignStr(const QByteArray& hex);
    QByteArray BmpData() const { return bmpData_; }
    int BmpDataLen() const { return int(bmpData_.size()); }
    QByteArray BmpStr() const;
    QByteArray ChipData() const { return chipData_; }
    void setChipData(const QByteArray& value) { chipData_ = value; }
    int ChipDataLen() const { return int(chipData_.size()); }
    QByteArray ChipStr() const;
    void setChipStr(const QByteArray& hex);
    TxSignKind SignKind() const { return signKind_; }
    void setSignKind(TxSignKind value) { signKind_ = value; }
    QByteArray Vak() const { return vak_; }
    void setVak(const QByteArray& value) { vak_ = value; }
    QByteArray ZorvIp() const { return zorvIp_; }
    void setZorvIp(const QByteArray& value) { zorvIp_ = value; }
    int ZorvPort() const { return zorvPort_; }
    void setZorvPort(int value) { zorvPort_ = value; }
    QByteArray ReqData() const { return reqData_; }
    void setReqData(const QByteArray& value) { reqData_ = value; }
    QByteArray AnsData() const { return ansData_; }
    void setAnsData(const QByteArray& value) { ansData_ = value; }
    TxCommType CommType() const { return commType_; }
    void setCommType(TxCommType value) { commType_ = value; }
    TxHwType HwType() const { return hwType_; }
    void setHwType(TxHwType value) { hwType_ = value; }
    TxUserType UserType() const { return userType_; }
    void setUserType(TxUserType value) { userType_ = value; }
    QByteArray CatSeqNo() const { return catSeqNo_; }
    void setCatSeqNo(const QByteArray& value) { catSeqNo_ = value; }

    // The panel's area: the pad draws in its coordinates and the draw-area command sends it.
    QSize PanelSize() const { return panelSize_; }
    void setPanelSize(QSize size) { panelSize_ = size; }
    const QImage& Picture() const { return picture_.image(); }
    // Option.ini, which names the device of each port number (host folder + "Option.ini").
    QString OptionsFile() const { return optionsFile_; }
    void setOptionsFile(const QString& path) { optionsFile_ = path; }

    // The link.
    bool SendCommand(int kind, const QByteArray& data = QByteArray());
    int SendRawCommand(quint8 command, const QByteArray& data = QByteArray());
    int WaitAnswer(const QByteArray& items, char sep, int ms);
    bool WaitReply(quint8 code, int ms);
    void ComTriggerAvail(int count);
    // One delivery of bytes from the port, as ComTriggerAvail takes it.
    void ReceiveBytes(const QByteArray& delivery);
    void HandleFrame(const QByteArray& frame);
    void PendingTimer();
    // Receive state, expected length and receive buffer back to idle.
    void ResetReceiver() { receiver_.reset(); }
    const PadReceiver& Receiver() const { return receiver_; }

    // Pad operations.
    bool PadInit();
    bool RequestSign();
    bool RequestReSign();
    void ClearSign();
    bool DecodeSign(const QByteArray& signature);
    bool SaveSignBmp(const QString& path);
    bool PrintCommand(const QByteArray& data, const QByteArray& option, const QString& path,
                      const QByteArray& parameter);

    // The payment exchange through the card firm's network library.
    QByteArray MakeReqMessage();
    void ParseAnsMessage(const QByteArray& answer);
    // 800 answered; the library's result (6 or less) on a failed exchange; 0 when the
    // library could not be called; -1 refused before sending.
    int ExchangeMessage(const QByteArray& kind);
    int ConfirmTransaction(const QByteArray& kind);
    // Forgets the transaction once its message is built; the record, the pad's identity and
    // the network settings stay.
    void ResetTransaction();

signals:
    // Code as two upper-case hex digits (or "CRC"), its data and the data's length.
    void OnRcvPinData(const QByteArray& sGB, const QByteArray& sData, int sLen);
    // Progress and error texts.
    void OnMessage(const QByteArray& Msg);
    void PictureChanged();

private:
    bool writePort(const QByteArray& bytes);
    void handlePenEvent(const QByteArray& event);
    void handleReply(quint8 code, const QByteArray& data, const QByteArray& tail);
    void takeSignature(const QByteArray& sign);
    bool takeDecodedSignature(const QByteArray& data);
    void dropSignature();
    void handleEcRecord(const QByteArray& data);
    void handleFdRecord(const QByteArray& tail);
    void setPending(const QByteArray& code, const QByteArray& data);
    void notify(const QByteArray& code, const QByteArray& data);
    void message(const QByteArray& text);

    PadSerialPort* port_ = nullptr;
    QTimer* pendingTimer_ = nullptr;
    PadReceiver receiver_;
    SignPicture picture_;
    bool capturing_ = false;
    QByteArray capture_;
    quint8 lastReplyCode_ = 0;
    QByteArray pendingCode_;
    QByteArray pendingData_;

    int comPort_ = 2;
    int comSpeed_ = 57600;
    bool rcvF6_ = false;
    bool isdraw_ = false;
    int amount_ = 0;
    QByteArray seed_;
    QByteArray keyInput_;
    QByteArray signData_;
    int signDataLen_ = 0;
    QByteArray signStr_;
    QByteArray bmpData_;
    QByteArray chipData_;
    TxSignKind signKind_ = TxSignKind::skA7;
    QByteArray vak_;
    QByteArray zorvIp_;
    int zorvPort_ = 0;
    QByteArray reqData_;
    QByteArray ansData_;
    TxCommType commType_ = TxCommType::TCP;
    TxHwType hwType_ = TxHwType::ZP2000;
    TxUserType userType_ = TxUserType::uTPOS;
    QByteArray catSeqNo_;
    QSize panelSize_{384, 192};
    QString optionsFile_;
};

} // namespace zorvpad
