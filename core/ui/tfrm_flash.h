/*
 * Declares two notice dialogs and the shared pointers through which other code reaches them. The
 * pointers start null and are reset when the window they name is destroyed, the overlay's already
 * when it closes.
 */
#pragma once
// The two busy notices: TfrmFlash ("작업 처리 중입니다.") and the server-processing
// overlay TfrmFlash3 with its count-down.
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QFrame;

class TfrmFlash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFlash(QWidget* parent = nullptr);
    ~TfrmFlash() override;
    void proc_FlashNoop() {}
    // Moves only while the notice is visible.
    QProgressBar* progress;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

class TfrmFlash3 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFlash3(QWidget* parent = nullptr);
    ~TfrmFlash3() override;
    // With show true, count is the number of seconds before the overlay ends by itself.
    void proc_OverlayShow(bool show, int count);
    void tmrLightUpTimer();

    QFrame* shaPrcMsg;
    QProgressBar* progress;
    QLabel* lblMessage;
    // Holds the count-down's current value, not just its display.
    QLabel* lblRltCnt;
    QLabel* lblDataCaption;
    QLabel* lblDataCount;
    QPushButton* sbtnCancel;
    QTimer* tmrLightUp;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void sbtnCancelClick();
};

extern TfrmFlash* frmFlash;
extern TfrmFlash3* frmFlash3;
