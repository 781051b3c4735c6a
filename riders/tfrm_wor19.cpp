/*
 * Takes a rating of one to five stars and a comment for the rider of one order. setRatedOrder
 * stores the two keys; proc_WorkerRateLoad then shows the rider, asks for a stored rating and
 * starts the photo timer. A stored score fills the stars and disables the submit button. Otherwise
 * a star click sets AssessScore, which the submit button sends with the comment. Closing clears
 * the keys and the score.
 */
#include "riders/tfrm_wor19.h"

#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/ui/widget_routines.h"
#include "riders/rider_card_rows.h"
#include "riders/rider_info_view.h"
#include "riders/rider_photo_view.h"
#include "riders/rider_rating.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

QPointer<TfrmWOR19> frmWOR19;

namespace {

const QString kNoRiderInfo = QStringLiteral("기사 정보가 없거나 가져오는데 실패하였습니다.");
constexpr int kStarSize = 22;

// Draws a five-pointed star from ten points, 36 degrees apart, alternating between an outer and an
// inner radius. At size 22 the radii are 10.56 and 4.4; the first point lies straight up at (11,
// 0.44), the second at about (13.6, 7.4).
QIcon starIcon(bool filled) {
    QPixmap pixmap(kStarSize, kStarSize);
    pixmap.fill(Qt::transparent);
    QPainterPath star;
    const QPointF centre(kStarSize / 2.0, kStarSize / 2.0);
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? kStarSize * 0.2 : kStarSize * 0.48;
        const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF p = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        // The first point must be a moveTo, since a path that begins with lineTo starts from (0,
        // 0) and would add a stray edge.
        i == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xC0, 0x90, 0x00));
    painter.setBrush(filled ? QColor(0xFF, 0xC8, 0x00) : QColor(Qt::white));
    painter.drawPath(star);
    return QIcon(pixmap);
}

// Used for both the state query and the submission, so the rating looked up and the one stored are
// of the same assessor kind.
QString assessorKind() { return riderAssessorKind(g_UserInfo.storeUser()); }

} // namespace

TfrmWOR19::TfrmWOR19(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    frmWOR19 = this;
    ImageList1[0] = starIcon(false);
    ImageList1[1] = starIcon(true);
    const QList<QLabel*> all = stars();
    for (int i = 0; i < all.size(); ++i) {
        // The tag is the score the star stands for, 1 to 5; eventFilter reads it back on a click.
        all.at(i)->setProperty("Tag", i + 1);
        all.at(i)->installEventFilter(this);
    }
    // Needs both icons in ImageList1, so it comes after they are drawn.
    proc_StarsSet(0);
    TimerWorkImage = newRiderPhotoTimer(this);
    connect(TimerWorkImage, &QTimer::timeout, this, &TfrmWOR19::TimerWorkImageTimer);
    connect(ButtonWorkAssess, &QPushButton::clicked, this, &TfrmWOR19::ButtonWorkAssessClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TfrmWOR19::ButtonCloseClick);
}

QList<QLabel*> TfrmWOR19::stars() const { return {ImageStar1, ImageStar2, ImageStar3, ImageStar4, ImageStar5}; }

// Reacts to the left button's release on one of the five star labels and consumes it; other events
// go on to the base class.
bool TfrmWOR19::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* star = qobject_cast<QLabel*>(watched); star && stars().contains(star)) {
            ImageStar1Click(star->property("Tag").toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Values outside the range are clamped, so 7 shows five stars and -1 none; 3 fills the labels at
// indexes 0 to 2. This changes the display only: AssessScore is set by a star click.
void TfrmWOR19::proc_StarsSet(int n) {
    starsShown_ = qBound(0, n, 5);
    const QList<QLabel*> all = stars();
    for (int i = 0; i < all.size(); ++i)
        all.at(i)->setPixmap(ImageList1[i < starsShown_ ? 1 : 0].pixmap(kStarSize, kStarSize));
}

void TfrmWOR19::ImageStar1Click(int tag) {
    proc_StarsSet(tag);
    AssessScore = QString::number(tag);
}

void TfrmWOR19::setRatedOrder(const QString& riderCode, const QString& orderNo) {
    WorkerCode = riderCode;
    OrderNo = orderNo;
}

void TfrmWOR19::proc_WorkerRateLoad() {
    if (WorkerCode.isEmpty())
        return;
    EditOrderNo->setText(OrderNo);
    QString pending;
    // The message is held in pending and shown after the rating state has loaded, so the fields
    // are filled before the user is told anything.
    const ProcResult result = runWithPendingMessage(riderInfoCall(WorkerCode), kNoRiderInfo, pending);
    for (const WireRow row : result.named())
        if (row.size() > 1)
            showRiderHead({GradientLabel1, edtHDName, edtBrName, edtBrTel, edtWorkName, edtTel}, riderInfoTexts(row));
    // A result that is not ok still leads to the state query if it brought rows; without a page
    // the query is skipped.
    if (result.pages > 0 && (result.ok || !result.rows.isEmpty()))
        proc_WorkerRateStateLoad();
    showPendingMessage(pending);
    // The photo comes whatever the rider query brought.
    TimerWorkImage->start();
}

void TfrmWOR19::proc_WorkerRateStateLoad() {
    QString pending;
    const ProcResult result =
        runWithPendingMessage(riderRatingStateCall(OrderNo, assessorKind()), kNoRiderInfo, pending);
    for (const WireRow row : result.named()) {
        // A score of 4 gives 평가완료, four stars, the stored comment and a disabled button; 0 gives
        // 평가가능, no stars, an empty comment and an enabled button.
        const int score = riderStoredScore(row);
        const bool rated = score > 0;
        LabelCheck->setText(rated ? QStringLiteral("평가완료") : QStringLiteral("평가가능"));
        proc_StarsSet(rated ? score : 0);
        EditAssessMemo->setText(rated ? row["comment"] : QString());
        ButtonWorkAssess->setEnabled(!rated);
    }
    showPendingMessage(pending);
}

void TfrmWOR19::ButtonWorkAssessClick() {
    // "0" is the starting value and the one proc_WorkerRateClear restores, so no request goes out
    // until a star has been clicked.
    if (AssessScore.isEmpty() || AssessScore == QLatin1String("0")) {
        ShowMessageBox(QStringLiteral("평가하실 점수를 선택해주세요."), kBoxInfo);
        return;
    }
    QString pending;
    const ProcResult result = runWithPendingMessage(
        riderRatingPutCall({OrderNo, assessorKind(), WorkerCode, AssessScore, EditAssessMemo->text(), g_UserInfo.UserId}),
        kNoRiderInfo, pending);
    // Only a sent, successful reply with a page replaces the pending text with the confirmation;
    // otherwise whatever the call left there is shown.
    if (result.sent && result.ok && result.pages > 0) {
        pending = QStringLiteral("정상적으로 반영되었습니다.");
        // One order is rated once per assessor kind from this window.
        ButtonWorkAssess->setEnabled(false);
    }
    showPendingMessage(pending);
}

void TfrmWOR19::proc_WorkerRateClear() {
    clearRiderHead({GradientLabel1, edtHDName, edtBrName, edtBrTel, edtWorkName, edtTel});
    EditOrderNo->clear();
    EditAssessMemo->clear();
    WorkerCode.clear();
    OrderNo.clear();
    AssessScore = QStringLiteral("0");
}

void TfrmWOR19::ButtonCloseClick() {
    proc_WorkerRateClear();
    LoadPictureOrDefault(QString(), imgWk);
    close();
}

// One tick per start: stopping first keeps the photo from being fetched again at every interval.
void TfrmWOR19::TimerWorkImageTimer() {
    TimerWorkImage->stop();
    ShowRiderPhoto(WorkerCode, imgWk);
}
