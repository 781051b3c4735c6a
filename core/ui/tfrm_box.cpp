/*
 * Shows messages in a single reusable dialog and hands back the answer as a number, 0 for OK. A
 * kind code decides the buttons and whether the call waits: questions and plain messages run a
 * modal loop, while an "R" notice returns at once and is closed by a timer. BoxKind has to be set
 * before the layout runs, because the layout reads it and starts that timer.
 */
#include "core/ui/tfrm_box.h"

#include "core/session/message_box.h"
#include "core/ui/window_place.h"

#include <QLabel>
#include <QPushButton>

TfrmBox* frmBox = nullptr;

TfrmBox::TfrmBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setupUi(this);
    tmrMsgBox = new QTimer(this);
    tmrMsgBox->setObjectName(QStringLiteral("tmrMsgBox"));
    tmrMsgBox->setInterval(100);
    connect(btnOK, &QPushButton::clicked, this, &TfrmBox::btnOKClick);
    connect(btnCancle, &QPushButton::clicked, this, &TfrmBox::btnCancleClick);
    connect(tmrMsgBox, &QTimer::timeout, this, &TfrmBox::tmrMsgBoxTimer);
}

void TfrmBox::layoutForKind() {
    lbMessage->adjustSize();
    lbMessage->resize(lbMessage->width() + 20, lbMessage->height());
    // Short texts share a minimum width. A text 100 wide gives a label of 120 and a box of 190; a
    // text 200 wide gives 220 and 270.
    const int w = lbMessage->width() <= 140 ? 190 : lbMessage->width() + 50;
    const int buttonTop = lbMessage->geometry().bottom() + 10;
    btnOK->move(btnOK->x(), buttonTop);
    btnCancle->move(btnCancle->x(), buttonTop);
    setFixedSize(w, buttonTop + 80);
    const int centre = w / 2;
    if (BoxKind == QLatin1String("Q") || BoxKind == QLatin1String("W")) {
        // Two buttons stand on either side of the centre with a gap of 6 between them.
        btnOK->move(centre - 3 - btnOK->width(), buttonTop);
        btnCancle->move(centre + 3, buttonTop);
        btnOK->show();
        btnCancle->show();
    } else if (BoxKind == QLatin1String("R")) {
        btnOK->hide();
        btnCancle->hide();
        tmrMsgBox->start();
    } else {
        btnOK->move(centre - btnOK->width() / 2, buttonTop);
        btnOK->show();
        btnCancle->hide();
    }
    centreOnScreen(this);
}

int TfrmBox::present(const QString& message, const QString& kind) {
    lbMessage->setText(message);
    BoxKind = kind;
    layoutForKind();
    if (BoxKind == QLatin1String("R")) {
        show();
        return BoxResult;
    }
    // Only OK answers 0: Esc and the close box leave without a button and must never
    // repeat the previous box's answer (an Esc on a question would otherwise say yes).
    BoxResult = 1;
    exec();
    return BoxResult;
}

void TfrmBox::btnOKClick() {
    BoxResult = 0;
    accept();
}

void TfrmBox::btnCancleClick() {
    BoxResult = 1;
    reject();
}

void TfrmBox::tmrMsgBoxTimer() {
    tmrMsgBox->stop();
    // While goods are still loading the notice stays, and the timer is armed for another 100 ms.
    if (g_GoodsLoading != 0) {
        tmrMsgBox->start();
        return;
    }
    BoxKind.clear();
    BoxResult = 0;
    close();
}

void installBoxForm() {
    setBoxPresenter([](const QString& message, const QString& kind) {
        // Made at the first message and kept, without a parent, for later ones.
        if (!frmBox) {
            frmBox = new TfrmBox();
            frmBox->setObjectName(QStringLiteral("frmBox"));
        }
        return frmBox->present(message, kind);
    });
}
