#pragma once
// The composer's tab "수신거부관리": the PC's refusal list "SMS_NOT_ARGEE.TXT" in memory (the
// whole list and the list shown, perhaps filtered), rewritten at once after every change, the
// panel that imports a text file of numbers, and the advertising-refusal switch.
#include <QObject>
#include <QPoint>
#include <QStringList>

class TfrmSMS;

class SmsRefusalPage : public QObject {
    Q_OBJECT
public:
    explicit SmsRefusalPage(TfrmSMS& window);

    // Reads the file (dashes removed and written back when it held any).
    void load();
    const QStringList& entries() const { return entries_; }

    void btn_refusalSearchClick();
    void btn_refusalAddClick();
    void btn_refusalDeleteClick();
    void btn_importSearchClick();
    void btn_importDeleteClick();
    void btn_importAddClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString fileName() const;
    void store(const QStringList& entries);
    void showList(const QStringList& lines);
    void showEntryCount();

    TfrmSMS& w_;
    QStringList entries_;
    QStringList imported_;
    QPoint dragOffset_;
};
