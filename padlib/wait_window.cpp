/*
 * Waits for one pad reply behind a modal message. BeginWait must come before the reply can arrive,
 * then ShowWait runs the window; PadNotification matches each notification against the mode and
 * closes through closeWith. A reply that beats the window is kept in earlyResult_, and ShowWait
 * then returns it without showing anything.
 */
#include "padlib/wait_window.h"

#include "padlib/pad_log.h"
#include "padlib/pad_text.h"
#include "ui_wait_window.h"

#include <QColor>

#include <algorithm>
#include <iterator>

namespace zorvpad {

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

struct ReplyOfMode {
    const char* mode;
    const char* code;
    const char* logTag;
};

// The replies that end the four data waits.
constexpr ReplyOfMode kDataReplies[] = {
    {"JBPASS", "F5", "Recv JBPASS"},
    {"JSPASS", "F9", "Recv JSPASS"},
    {"CASH", "C5", "Recv CASH"},
    {"VAK", "D4", "Recv VAK"},
};

} // namespace

TFWait::TFWait(QWidget* parent) : PadWindow(parent), ui(std::make_unique<Ui::TFWait>()) {
    ui->setupUi(this);
    setFixedSize(size());
    setPanelColour(this, kSilver);
    setPanelColour(ui->Pan_Msg, Qt::white);
    const QFont font = padFont(kPadFontFamily, 15, true);
    ui->Pan_Msg->setFont(font);
    ui->BT_CANCEL->setFont(font);
    connect(ui->BT_CANCEL, &QPushButton::clicked, this, &TFWait::BT_CANCELClick);
    installKeyPreview();
}

TFWait::~TFWait() = default;

void TFWait::BeginWait(const QByteArray& mode, const QByteArray& awaitedCode) {
    mode_ = mode;
    awaited_ = awaitedCode;
    resultData_.clear();
    armed_ = true;
    earlyResult_ = 0;
}

int TFWait::ShowWait(const QByteArray& message) {
    ui->Pan_Msg->setText(FromCp949(message));
    int result = earlyResult_;
    if (result == 0) {
        placeAt(-1, -1);
        result = exec();
    }
    // mode_ stays set after the wait, so clearing armed_ is what stops a late reply from being
    // stored as an early result.
    armed_ = false;
    earlyResult_ = 0;
    return result;
}

void TFWait::ClearLastReply() {
    lastCode_.clear();
    lastData_.clear();
}

void TFWait::PadNotification(const QByteArray& code, const QByteArray& data) {
    // Mode and code must both match: in JBPASS mode F5 ends the wait, while F9 is ignored.
    const auto reply = std::find_if(std::begin(kDataReplies), std::end(kDataReplies),
                                    [&](const ReplyOfMode& r) { return mode_ == r.mode && code == r.code; });
    if (reply != std::end(kDataReplies))
        received(reply->logTag, data, true);
    else if (mode_ == "RESIGN" && (code == "A7" || code == "A6"))
        received("Recv ReSign", data, false);
    if (mode_ == "WAIT" && code == awaited_)
        received("Recv CMD", data, true);
    // In this mode no reply closes the window; each overwrites the one before, so LastReplyCode
    // and LastReplyData give the latest.
    if (mode_ == "WAITTIME") {
        WriteLog(LogItems({"Recv CMD"}));
        lastCode_ = code;
        lastData_ = data;
    }
}

bool TFWait::previewKey(int key) {
    if (key != Qt::Key_Escape)
        return false;
    closeWith(kModalCancel);
    return true;
}

void TFWait::BT_CANCELClick() {
    closeWith(kModalCancel);
}

void TFWait::received(const QByteArray& logTag, const QByteArray& data, bool keepData) {
    WriteLog(LogItems({logTag}));
    // A re-sign passes false, so its result data stays empty as BeginWait left it.
    if (keepData)
        resultData_ = data;
    closeWith(kModalOk);
}

void TFWait::closeWith(int result) {
    if (isVisible()) {
        done(result);
        return;
    }
    // A pad that answers at once can beat the window onto the screen; the reply still ends
    // the wait that asked for it. Outside a wait a close means nothing.
    if (armed_ && result == kModalOk)
        earlyResult_ = result;
}

} // namespace zorvpad
