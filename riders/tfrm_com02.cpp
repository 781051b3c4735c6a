/*
 * Moves cash on one rider's account and lists that rider's cash movements for a period. The rider,
 * distributor and branch codes are read from three hidden labels, which must be filled beforehand;
 * riderCodesPresent stops both requests when one of them is blank. Showing the dialog sets the
 * default period and empties the history but does not fetch it. Both requests go through
 * RunDeskProc, whose answer ends up in ed_Cash or in the grid, and an exception on the way is
 * written to the daily log.
 */
#include "riders/tfrm_com02.h"

#include "core/files/log.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_place.h"
#include "riders/rider_date_menu.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableView>

QPointer<Tfrm_COM02> frm_COM02;

namespace {

// The menu number whose right reveals the charge button; menuRight takes a position, so FormShow
// converts the number with menuPositionOf first.
constexpr int kChargeMenu = 40101;

const QString kNote = QStringLiteral("※ 기사충전가능금액은 [지사충전금 - 배달기사충전금합계] \r\n    범위 내에서만 충전이 가능합니다.");
const QString kChargeRefused = QStringLiteral("캐쉬를 충전 하는데 실패하였습니다.\r\n");
const QString kHistoryRefused = QStringLiteral("캐쉬내역 조회를 실패하였습니다.\r\n");

ListGridSpec historySpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::integer(QStringLiteral("순번"), 40), ListColumn::text(QStringLiteral("날짜"), 130),
                    ListColumn::text(QStringLiteral("항목"), 90),    ListColumn::money(QStringLiteral("충전금액"), 80),
                    ListColumn::money(QStringLiteral("잔액"), 80),   ListColumn::text(QStringLiteral("처리자"), 70),
                    ListColumn::text(QStringLiteral("접수번호"), 80), ListColumn::text(QStringLiteral("메모"), 120)};
    return spec;
}

} // namespace

Tfrm_COM02::Tfrm_COM02(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dragBy(GradientLabel1);
    // The labels stay in the form because their texts carry the codes the requests send. The
    // charge button starts hidden and FormShow reveals it for a user with the right.
    for (QWidget* hidden : std::initializer_list<QWidget*>{cxLabel11, cxLabel9, cxLabel12, cxLabel13, cxButton2})
        hidden->setVisible(false);
    lblNote->setText(kNote);
    // A fixed locale keeps the comma as group separator whatever the system's language: 1234567
    // reads 1,234,567.
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    for (QSpinBox* amount : {ed_Cash, ed_ChargeCash}) {
        amount->setLocale(grouped);
        amount->setGroupSeparatorShown(true);
    }
    // The filter sees Enter before the spin box does, which is what lets ed_ChargeCashKeyDown
    // replace the usual handling.
    ed_ChargeCash->installEventFilter(this);
    history_ = new ListGrid(tvwkCashList, historySpec());
    buildPeriodMenu();
    connect(cxButton2, &QPushButton::clicked, this, &Tfrm_COM02::cxButton2Click);
    connect(cxButton3, &QPushButton::clicked, this, &Tfrm_COM02::cxButton6Click);
    connect(ButtonClose, &QPushButton::clicked, this, &Tfrm_COM02::ButtonCloseClick);
    frm_COM02 = this;
}

void Tfrm_COM02::buildPeriodMenu() {
    periodMenu = new RiderDateMenu(this, QStringLiteral("pop_period"),
                                   [this](RiderDatePreset preset) { applyPeriod(cashPeriodOf(preset)); });
    periodMenu->opensOnRightClickIn({dtstCash, dtedCash});
    periodMenu->opensOnClickOf(cxButton1);
}

void Tfrm_COM02::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. They must not recentre the dialog or wipe the period and history the user is looking
    // at.
    if (!event->spontaneous()) {
        centreOnOwner(this);
        FormShow();
    }
}


void Tfrm_COM02::FormShow() {
    proc_WkCashPeriodInit();
    // Shown for a user with the right; nothing hides it again.
    if (menuRight(menuPositionOf(kChargeMenu)))
        cxButton2->setVisible(true);
}

void Tfrm_COM02::proc_WkCashPeriodInit() {
    // The list is emptied along with the period, because the dialog is reused and would otherwise
    // still show the movements of the rider it was opened for before.
    applyPeriod(CashPeriod::OnShow);
    history_->model()->clear();
}

void Tfrm_COM02::applyPeriod(CashPeriod preset) {
    // The clock is read at the moment a preset is applied, so a dialog kept alive past midnight
    // still counts from the current day.
    const RiderDateRange range = cashPeriodRange(preset, Clock::now());
    dtstCash->setDate(range.from);
    dtedCash->setDate(range.to);
}

void Tfrm_COM02::ButtonCloseClick() { hide(); }

bool Tfrm_COM02::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ed_ChargeCash && event->type() == QEvent::KeyPress)
        return ed_ChargeCashKeyDown(event);
    return ToolWindow<QDialog>::eventFilter(watched, event);
}

bool Tfrm_COM02::ed_ChargeCashKeyDown(QEvent* event) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning false hands other keys on to the spin box, so typing digits works as usual.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Typed text may not have become the value yet; this commits it before value() is read.
    ed_ChargeCash->interpretText();
    // The amount is compared with the maximum as a 64-bit number and only then narrowed, so a
    // result too large for int ends at the maximum instead of wrapping round.
    ed_ChargeCash->setValue(int(qMin<qint64>(chargeAmountOnEnter(ed_ChargeCash->value()), ed_ChargeCash->maximum())));
    ed_ChargeCash->selectAll();
    // True consumes the key, so Enter does not go on to press a default button of the dialog.
    return true;
}

bool Tfrm_COM02::riderCodesPresent() {
    const struct {
        QLabel* label;
        const char* missing;
    } codes[] = {{cxLabel11, "기사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."},
                 {cxLabel9, "총판정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."},
                 {cxLabel12, "지사정보가 없습니다.\r\n창을닫고 다시 해주시기 바랍니다."}};
    // The check runs in the order rider, distributor, branch and stops at the first blank label,
    // so one message appears even when several codes are missing. A label holding only spaces
    // counts as blank.
    for (const auto& code : codes) {
        if (code.label->text().trimmed().isEmpty()) {
            ShowMessageBox(QString::fromUtf8(code.missing), kBoxError);
            return false;
        }
    }
    return true;
}

void Tfrm_COM02::cxButton2Click() {
    // The direction is later read from cxRadioButton1 alone, so without this check an untouched
    // pair of buttons would be taken as a withdrawal.
    if (!cxRadioButton1->isChecked() && !cxRadioButton2->isChecked()) {
        ShowMessageBox(QStringLiteral("[입금] 또는 [출금] 중에서 하나를 선택해 주세요!"), kBoxInfo);
        cxRadioButton1->setFocus();
        return;
    }
    ed_ChargeCash->interpretText();
    // Only amounts from 1 up pass; the sign comes from the chosen direction and not from the box.
    if (ed_ChargeCash->value() < 1) {
        ShowMessageBox(QStringLiteral("[입금] 또는 [출급] 금액은 0보다 작을 수 없습니다."), kBoxInfo);
        ed_ChargeCash->setFocus();
        return;
    }
    if (!riderCodesPresent())
        return;
    // Direction is sent twice, as kind and as sign: 5000 paid in goes out as "03" with "5000",
    // 5000 taken out as "04" with "-5000".
    const bool deposit = cxRadioButton1->isChecked();
    const qint64 amount = deposit ? ed_ChargeCash->value() : -qint64(ed_ChargeCash->value());
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0401_V_20131011"))
                              .set(u"riderCode", cxLabel11->text())
                              .set(u"hdCode", cxLabel9->text())
                              .set(u"brCode", cxLabel12->text())
                              .set(u"kind", deposit ? QStringLiteral("03") : QStringLiteral("04"))
                              .set(u"amount", QString::number(amount))
                              .set(u"spare06", QString())
                              .set(u"memo", ed_memo->text())
                              .set(u"userId", g_UserInfo.UserId)
                              .pageSize(500)
                              .timeout(20000)
                              .dump(QStringLiteral("work_cash_addNdel"))
                              .refusalPrefix(kChargeRefused)
                              .stopAtBadPage();
    try {
        const ProcResult r = RunDeskProc(call);
        if (!r.sent)
            return;
        if (!r.ok)
            return;
        for (const WireRow row : r.named()) {
            // A row without columns holds no cash figure and is passed over, leaving ed_Cash as it
            // was.
            if (row.size() == 0)
                continue;
            ShowMessageBox(QStringLiteral("정상적으로 충전하였습니다."), kBoxError);
            ed_Cash->setValue(numberOrZero(row["cash"]).toInt());
        }
    } catch (const std::exception& e) {
        // The exception ends here, since Qt does not support exceptions leaving a slot.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_COM02::cxButton6Click() { proc_WkCashHistLoad(); }

void Tfrm_COM02::proc_WkCashHistLoad() {
    const QString from = dtstCash->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = dtedCash->date().toString(QStringLiteral("yyyy-MM-dd"));
    // Checked before the codes and before the list is cleared, so a wrong period leaves the shown
    // history in place.
    if (!dtstCash->date().isValid() || !dtedCash->date().isValid()) {
        ShowMessageBox(QStringLiteral("기간이 잘못되었습니다."), kBoxInfo);
        return;
    }
    if (!riderCodesPresent())
        return;
    // Cleared before the call, so a request that fails leaves an empty list and not rows from an
    // earlier period.
    history_->model()->clear();
    const ProcCall call = ProcCall(QStringLiteral("SP_CSC_0402_GET_WK_CASH_HIS"))
                              .set(u"riderCode", cxLabel11->text())
                              .set(u"startDate", from)
                              .set(u"endDate", to)
                              .pageSize(500)
                              .timeout(20000)
                              .dump(QStringLiteral("work_cash_history"))
                              .refusalPrefix(kHistoryRefused)
                              .stopAtBadPage();
    tvwkCashList->setUpdatesEnabled(false);
    // The guard turns painting back on at each way out, including the early return and an
    // exception; without it the grid could stay frozen.
    const auto paint = qScopeGuard([this] { tvwkCashList->setUpdatesEnabled(true); });
    try {
        const ProcResult r = RunDeskProc(call);
        if (!r.sent)
            return;
        QList<QStringList> records;
        // Rows of fewer than two columns are skipped. The sequence number comes from the records
        // kept so far, so a skipped row leaves no gap: if the second of three rows is dropped, the
        // others get 1 and 2.
        for (const WireRow row : r.named())
            if (row.size() > 1)
                records.append(history_->model()->makeRecord(cashHistoryValues(row, int(records.size()) + 1)));
        history_->model()->setRecords(records);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}
