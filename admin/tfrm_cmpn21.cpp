/*
 * Changes the settings of several stores in one request, for the list handed over by setStores.
 * btnInsert sends all settings together, while each change button sends just its own kind. Both
 * read the widgets through kindValues, so a kind has the same value on either path, and both end
 * in runSave. A successful save is reported and hides the window; a failed one leaves it open with
 * the inputs as they were.
 */
#include "admin/tfrm_cmpn21.h"

#include "admin/bulk_change_texts.h"
#include "admin/org_widgets.h"
#include "core/files/log.h"
#include "core/grid/grid_model.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/settings/paths.h"
#include "core/ui/grid_view.h"

#include <QCloseEvent>

QPointer<Tfrm_CMPN21> frm_CMPN21;

namespace {

// Has to match the column order in the constructor and the field order of the rows given to
// setStores; the last two columns are hidden.
enum StoreColumn { ScBranchName, ScStoreName, ScBranchCode, ScStoreCode };

const QString kNoStore = QStringLiteral("선택된 가맹점이 없습니다.");
// The position is the index in the settlement combos: index 2 sends "10", and "0" is the last
// entry at index 7. The combo entries must keep this order.
const QStringList kSettlementCodes = {QStringLiteral("1"),  QStringLiteral("5"),  QStringLiteral("10"),
                                      QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                                      QStringLiteral("35"), QStringLiteral("0")};

QString yesNo(const QRadioButton* yes) { return yes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

// Amounts go out as shown without their separators: won as whole numbers, the rate with one decimal.
QString wholeAmount(const QLineEdit* edit) {
    // "1,200,000" becomes "1200000". Text that is not a whole number turns into 0, which is why
    // amountsReadable is asked before anything is sent.
    return QString::number(QString(edit->text()).remove(QLatin1Char(',')).toLongLong());
}

QString rateAmount(const QLineEdit* edit) {
    // Rounds to one decimal, so "12.34" goes out as "12.3" and "5" as "5.0".
    return QString::number(QString(edit->text()).remove(QLatin1Char(',')).toDouble(), 'f', 1);
}

} // namespace

Tfrm_CMPN21::Tfrm_CMPN21(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN21 = this;
    stores_ = new GridModel({GridColumn::text(QStringLiteral("지사명"), 100),
                             GridColumn::text(QStringLiteral("가맹점명"), 160), GridColumn::hidden(QStringLiteral("지사코드")),
                             GridColumn::hidden(QStringLiteral("가맹점코드"))},
                            this);
    setupGridView(cxGridSelectStoreList, stores_);
    cxGridSelectStoreList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setupAmountEdit(edtOrdPay3);
    setupAmountEdit(edtDvryPay2);
    setupRateEdit(edtDvryPay3);
    for (QPushButton* b : {btnChange1, btnChange2, btnChange3, btnChange4, btnChange5, btnChange6, btnChange7,
                           btnChange8, btnChange9})
        connect(b, &QPushButton::clicked, this, [this, b] { btnChangeClick(b); });
    connect(btnInsert, &QPushButton::clicked, this, &Tfrm_CMPN21::btnInsertClick);
    connect(btnClose, &QPushButton::clicked, this, &Tfrm_CMPN21::btnCloseClick);
    resetSettings(false);
    // These two choices are set only here, because resetSettings does not touch them; they survive
    // a close of the window.
    radDvryPayType1->setChecked(true);
    radWorkYes->setChecked(true);
}

void Tfrm_CMPN21::setStores(const QList<QStringList>& stores) { stores_->setRecords(stores); }

// A new dialog starts without automatic registration; 닫기 puts it back to 사용.
void Tfrm_CMPN21::resetSettings(bool autoRegister) {
    for (QLineEdit* e : {edtOrdPay3, edtDvryPay2, edtDvryPay3})
        e->setText(QStringLiteral("0"));
    // Looked up by code rather than by a fixed index, so the default follows the list if entries
    // are added.
    cboOrdPay3Day->setCurrentIndex(int(kSettlementCodes.indexOf(QStringLiteral("0"))));
    cboDvryPay3Day->setCurrentIndex(int(kSettlementCodes.indexOf(QStringLiteral("0"))));
    cboCookTime->setCurrentText(QStringLiteral("10"));
    cboDvryCancelTime->setCurrentText(QStringLiteral("60"));
    chooseRadio(radAddChargeUseY, radAddChargeUseN, true);
    chooseRadio(radDvryAutoY, radDvryAutoN, autoRegister);
}

QString Tfrm_CMPN21::settlementCode(const QComboBox* combo) {
    // An index outside the list, such as -1 with nothing selected, gives "0".
    return kSettlementCodes.value(combo->currentIndex(), QStringLiteral("0"));
}

QString Tfrm_CMPN21::minutesValue(const QComboBox* combo) {
    // The first entry stands for 0 whatever its text says; the others are sent as displayed.
    return combo->currentIndex() == 0 ? QStringLiteral("0") : combo->currentText();
}

// Collects the hidden code column of every row, not just selected ones. Both save paths take an
// empty result as having no store and stop.
QString Tfrm_CMPN21::storeCodeList() const {
    QStringList codes;
    for (int r = 0; r < stores_->recordCount(); ++r)
        codes.append(stores_->value(r, ScStoreCode));
    return bulk::storeCodeList(codes);
}

// Returns two values for kinds 1 to 9, the second blank where a kind has only one, and an empty
// list for other numbers. Callers must rule out the empty list before taking the first or last
// value.
QStringList Tfrm_CMPN21::kindValues(int kind) const {
    switch (kind) {
    case 1: return {wholeAmount(edtOrdPay3), settlementCode(cboOrdPay3Day)};
    case 2: return {settlementCode(cboDvryPay3Day), QString()};
    case 3: return {wholeAmount(edtDvryPay2), rateAmount(edtDvryPay3)};
    case 4: return {yesNo(radAddChargeUseY), QString()};
    case 5: return {radDvryPayType1->isChecked() ? QStringLiteral("1") : QStringLiteral("2"), QString()};
    case 6: return {minutesValue(cboCookTime), QString()};
    case 7: return {minutesValue(cboDvryCancelTime), QString()};
    case 8: return {yesNo(radDvryAutoY), QString()};
    case 9: return {yesNo(radWorkYes), QString()};
    default: return {};
    }
}

void Tfrm_CMPN21::btnInsertClick() {
    const QString list = storeCodeList();
    if (list.isEmpty()) {
        ShowMessageBox(kNoStore, kBoxError);
        return;
    }
    if (!amountsReadable({edtOrdPay3, edtDvryPay2, edtDvryPay3}))
        return;
    // The rounded rate is tested, the same text that is sent: 100.04 becomes 100.0 and passes,
    // 100.06 becomes 100.1 and is refused.
    if (rateAmount(edtDvryPay3).toDouble() > 100) {
        ShowMessageBox(QStringLiteral("가맹점배달대행수수료는 건당 %가 100을 넘을 수 없습니다."), kBoxInfo);
        return;
    }
    // Each kind's first value, and the second of the two kinds that have one.
    const auto first = [this](int kind) { return kindValues(kind).constFirst(); };
    const auto second = [this](int kind) { return kindValues(kind).constLast(); };
    ProcCall call(QStringLiteral("SP_CSC_0359_V_20131210"));
    call.set(u"orderFeeMonthly", first(1))
        .set(u"orderSettleDay", second(1))
        .set(u"deliverySettleDay", first(2))
        .set(u"deliveryFeeWon", first(3))
        .set(u"deliveryFeePercent", second(3))
        .set(u"surchargeUse", first(4))
        .set(u"payMethod", first(5))
        .set(u"cookMinutes", first(6))
        .set(u"cancelMinutes", first(7))
        .set(u"autoDelivery", first(8))
        .set(u"stList", list)
        .set(u"orderOpen", first(9));
    runSave(call.dump(QStringLiteral("store_multi_set")));
}

void Tfrm_CMPN21::btnChangeClick(QPushButton* button) {
    const QString list = storeCodeList();
    if (list.isEmpty()) {
        ShowMessageBox(kNoStore, kBoxError);
        return;
    }
    // The tooltip holds the kind number, so changing it in the form changes what the button saves.
    // Text that is no number converts to 0, gives no values and ends the click.
    const QString kind = button->toolTip();
    const QStringList values = kindValues(kind.toInt());
    if (values.isEmpty())
        return;
    // Only kinds 1 and 3 contain typed amounts; the others come from combos and radio buttons and
    // need no such check.
    if (kind == QLatin1String("1") && !amountsReadable({edtOrdPay3}))
        return;
    if (kind == QLatin1String("3") && !amountsReadable({edtDvryPay2, edtDvryPay3}))
        return;
    runSave(ProcCall(QStringLiteral("SP_CSC_0362_MOD_ST_ONE_PARAM"))
                .set(u"settingKind", kind)
                .set(u"firstValue", values.constFirst())
                .set(u"secondValue", values.constLast())
                .set(u"stList", list)
                .dump(QStringLiteral("store_one_type_set")));
}

void Tfrm_CMPN21::runSave(ProcCall call) {
    try {
        // The notices are added here so both requests report errors alike.
        const ProcResult r = RunDeskProc(call.malformedNotice(QStringLiteral("전문 Error입니다. 다시조회하여주십시요."), kBoxError)
                                         .refusalPrefix(QStringLiteral("저장하는데 실패하였습니다.\r\n"))
                                         .refusalCategory(kBoxInfo)
                                         .stopAtBadPage());
        if (!r.sent)
            return;
        // No page at all, without a malformed reply, gets its own message here; other failures
        // just end the save, and the window stays open.
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("가맹점의 설정을 입력하는데 실패하였습니다."), kBoxError);
            return;
        }
        if (!r.ok)
            return;
        ShowMessageBox(QStringLiteral("정상적으로 저장되었습니다."), kBoxInfo);
        reportSaved({});
        hide();
    } catch (const std::exception& e) {
        // The error goes only to the log, and the window stays open with its inputs.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void Tfrm_CMPN21::btnCloseClick() {
    // Only this button restores the defaults. After a successful save the window hides with its
    // values kept for the next opening.
    resetSettings(true);
    hide();
}
