/*
 * Runs a panel that loads a branch's defaults and its store list, and sends one of four settings
 * for a branch or for a single store. A search copies the branch code into edtSearchedBrCode and
 * list reloads go by that copy, while the panel buttons use the combo's current branch. Panel
 * buttons and row buttons end in the same proc_Bulk functions, the panel buttons with an empty
 * store code. Each of these goes through proc_BulkNotice first and calls sendChange only if that
 * returned true.
 */
#include "admin/bulk_settings_panel.h"

#include "admin/bulk_change_texts.h"
#include "admin/bulk_grid_delegates.h"
#include "admin/org_widgets.h"
#include "admin/tfrm_msg03.h"
#include "core/files/log.h"
#include "core/grid/grid_model.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/button_column.h"
#include "core/ui/grid_view.h"
#include "core/ui/number_column.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>

namespace {

using P = BulkSettingsPanel;

const QString kAll = QStringLiteral("전체");
const QString kApply = QStringLiteral("←적용");
const QString kMinute = QStringLiteral("분");
const QString kChanged = QStringLiteral("정상적으로 변경되었습니다.");
const QString kSurchargeFailed = QStringLiteral("할증요금 정보 일괄변경을 실패하였습니다.");

QString yesNo(const QRadioButton* yes) { return yes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

// "1,500" gives "1500"; empty text, letters, decimals and overflowing numbers give "0". The result
// is plain digits with an optional minus, so callers can convert it again without a check.
QString wholeOrZero(const QString& text) {
    bool ok = false;
    const qlonglong n = QString(text).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

// The store list: the radio, list and number cells are edited in place; the rate cell says
// when it is out of its range and keeps to 0 to 100.
class StoreParamModel : public GridModel {
public:
    using GridModel::GridModel;

    // Names, codes and the apply buttons are not made editable here. setData asks this function
    // too, so a column added to the list also becomes writable for the delegates.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = GridModel::flags(index);
        switch (index.column()) {
        case P::PcSurcharge:
        case P::PcDelay:
        case P::PcAmount:
        case P::PcRate:
        case P::PcOpenRest:
            return f | Qt::ItemIsEditable;
        default:
            return f;
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        const int record = recordOfRow(index.row());
        if (record < 0)
            return false;
        QString text = value.toString();
        if (index.column() == P::PcRate) {
            const QString message = bulk::rateCellMessage(text);
            if (!message.isEmpty())
                ShowMessageBox(message, kBoxInfo);
            // The message does not reject the entry; the value is clamped and stored. "150" is
            // stored as 100, "-5" as 0, and text that is no number as 0 without a message.
            text = QString::number(qBound(0LL, wholeOrZero(text).toLongLong(), 100LL));
        } else if (index.column() == P::PcAmount) {
            text = wholeOrZero(text);
        }
        setValue(record, index.column(), text);
        return true;
    }
};

// The order must match StoreColumn, because cells are read and written by those enum values. The
// two hidden columns carry the store and branch codes that rowApplyClick needs for its request.
QList<GridColumn> storeColumns() {
    auto flag = [](const QString& caption, int width) {
        GridColumn c = GridColumn::text(caption, width);
        c.alignment = Qt::AlignCenter;
        return c;
    };
    return {GridColumn::text(QStringLiteral("가맹점명"), 120),
            flag(QStringLiteral("배달대행료할증설정"), 120),
            flag(QStringLiteral("배달대행료할증적용"), 60),
            GridColumn::text(QStringLiteral("추가지연시간"), 70),
            flag(QStringLiteral("추가지연시간적용"), 60),
            GridColumn::hidden(QStringLiteral("가맹점코드")),
            GridColumn::hidden(QStringLiteral("지사코드")),
            GridColumn::money(QStringLiteral("배달대행료추가금액"), 90),
            GridColumn::money(QStringLiteral("배달대행료추가할증비율"), 90),
            flag(QStringLiteral("배달대행료추가할증적용"), 60),
            flag(QStringLiteral("배달가맹점영업/휴식"), 110),
            flag(QStringLiteral("배달가맹점영업/휴식적용"), 60)};
}

} // namespace

BulkSettingsPanel::BulkSettingsPanel(QComboBox* brName, QComboBox* brCode, QTableView* grid, QWidget* parent)
    : QWidget(parent), brName_(brName), brCode_(brCode), grid_(grid) {
    setupUi(this);
    layBranch->addWidget(brName_);
    layBranch->addWidget(brCode_);
    // The code combo is hidden but stays in use: branchCode and the search read it, not the name
    // combo.
    brCode_->setVisible(false);
    layGrid->addWidget(grid_);
    model_ = new StoreParamModel(storeColumns(), this);
    setupGridView(grid_, model_);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // setItemDelegateForColumn does not take ownership, so each delegate gets the grid as parent
    // and is deleted with it.
    grid_->setItemDelegateForColumn(PcSurcharge, new RadioPairDelegate({QStringLiteral("적용"), QStringLiteral("미적용")},
                                                                       {QStringLiteral("Y"), QStringLiteral("N")}, grid_));
    grid_->setItemDelegateForColumn(PcOpenRest, new RadioPairDelegate({QStringLiteral("영업"), QStringLiteral("휴식")},
                                                                      {QStringLiteral("Y"), QStringLiteral("N")}, grid_));
    QStringList delays;
    // These texts need the form that proc_StoreBulkList puts in the cell, number plus "분", or the
    // combo could not find the current value.
    for (int m : {0, 5, 10, 15, 20, 30, 40, 50, 60})
        delays.append(QString::number(m) + kMinute);
    grid_->setItemDelegateForColumn(PcDelay, new ChoiceListDelegate(delays, grid_));
    grid_->setItemDelegateForColumn(PcAmount, new NumberColumnDelegate(0, grid_));
    for (int column : {PcSurchargeApply, PcDelayApply, PcExtraFeeApply, PcOpenRestApply}) {
        auto* button = new ButtonColumnDelegate(kApply, grid_);
        grid_->setItemDelegateForColumn(column, button);
        // The lambda captures only the column; rowApplyClick takes the row from the grid's current
        // index at the time of the press.
        connect(button, &ButtonColumnDelegate::pressed, this, [this, column] { rowApplyClick(column); });
    }

    cboStAllCookAdd->setCurrentText(QStringLiteral("10"));
    cboStAllCookAdd->installEventFilter(this);
    setupAmountEdit(edtAddDvryCharge);
    setupRateEdit(EditDeliveryChargeRate);
    edtAddDvryCharge->setText(QStringLiteral("0"));
    EditDeliveryChargeRate->setText(QStringLiteral("0"));
    AdvEdit1->installEventFilter(this);
    connect(ButtonStListSearch, &QPushButton::clicked, this, &BulkSettingsPanel::ButtonStListSearchClick);
    // The four change lambdas read the radios, the combo and the edits at the click, so the values
    // sent are the ones then on screen.
    connect(btnStAddChargeChange, &QPushButton::clicked, this, [this] {
        panelChange([this](const QString& br) { proc_BulkSurcharge(br, QString(), yesNo(radStAddChargeY)); });
    });
    connect(btnStCookAddChange, &QPushButton::clicked, this, [this] {
        panelChange([this](const QString& br) { proc_BulkExtraDelay(br, QString(), cboStAllCookAdd->currentText()); });
    });
    connect(btnAddDvryChargeChange, &QPushButton::clicked, this, [this] {
        panelChange([this](const QString& br) {
            proc_BulkExtraFee(br, QString(), edtAddDvryCharge->text(), EditDeliveryChargeRate->text());
        });
    });
    connect(btnDvryWorkChange, &QPushButton::clicked, this, [this] {
        panelChange([this](const QString& br) { proc_BulkOpenRest(br, QString(), yesNo(radDvryWorkYes)); });
    });
}

TfrmMSG03* BulkSettingsPanel::composer() {
    // composer_ is a QPointer, so it turns null if the dialog is deleted, and the next notice gets
    // a new one. Otherwise the same dialog is reused.
    if (!composer_)
        composer_ = new TfrmMSG03(window());
    return composer_;
}

// An empty result has two effects: proc_BranchSettingLoad does nothing, while panelChange passes
// it on as the request's branch code.
QString BulkSettingsPanel::branchCode() const {
    const QString code = brCode_->currentText().trimmed();
    return code == kAll ? QString() : code;
}

bool BulkSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    // The delay combo takes its minutes only from the drop-down.
    if (watched == cboStAllCookAdd && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty())
        return true;
    // Qt has separate key codes for the main Return and the keypad Enter, so both are tested. The
    // event is still passed on afterwards.
    if (watched == AdvEdit1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ButtonStListSearchClick();
    }
    return QWidget::eventFilter(watched, event);
}

void BulkSettingsPanel::proc_BranchSettingLoad() {
    // Defaults belong to one branch: "전체" loads none.
    const QString code = branchCode();
    if (code.isEmpty())
        return;
    ProcCall call(QStringLiteral("SP_CSC_0331_V_20131205"));
    call.set(u"hdCode", g_UserInfo.HdCode)
        .set(u"brCode", code)
        .set(u"tel", QString())
        .set(u"mobile", QString())
        .set(u"ceoName", QString())
        .set(u"bizNo", QString())
        .set(u"status", QStringLiteral("Y"));
    try {
        const ProcResult r = RunDeskProc(call.dump(QStringLiteral("br_list"), QStringLiteral("br_list"))
                                         .malformedNotice(QStringLiteral("전문 Error입니다. 다시 조회하여 주십시요."), kBoxInfo));
        if (!r.sent)
            return;
        // A malformed reply has its own notice set on the call, so this box is kept for a
        // well-formed reply with no pages.
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("지사정보를 불러오는데 실패하였습니다.\r\n"), kBoxError);
            return;
        }
        for (const WireRow row : r.named()) {
            // A row without this field is passed over and leaves the controls unchanged; with
            // several usable rows the last one stays on screen.
            if (!row.has(u"addDeliveryRate"))
                continue;
            chooseRadio(radStAddChargeY, radStAddChargeN, row[u"surchargeYn"] == QLatin1String("Y"));
            cboStAllCookAdd->setCurrentText(row[u"addCookMinutes"]);
            setAmountText(edtAddDvryCharge, wholeOrZero(row[u"extraDeliveryFee"]));
            EditDeliveryChargeRate->setText(wholeOrZero(row[u"addDeliveryRate"]));
            chooseRadio(radDvryWorkYes, radDvryWorkNo, row[u"deliveryOpen"] == QLatin1String("Y"));
        }
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void BulkSettingsPanel::ButtonStListSearchClick() {
    // This must be set before proc_StoreBulkList, which reads the branch from this field. Later
    // reloads keep using it even when the combo has moved on.
    edtSearchedBrCode->setText(brCode_->currentText());
    proc_BranchSettingLoad();
    proc_StoreBulkList();
}

void BulkSettingsPanel::proc_StoreBulkList() {
    BusyCursor busy;
    // Clearing first means an unsent call or an exception leaves an empty list, not the stores of
    // the previous search.
    model_->clear();
    const QString searched = edtSearchedBrCode->text() == kAll ? QString() : edtSearchedBrCode->text();
    ProcCall call(QStringLiteral("SP_CSC_0328_V_20140121"));
    call.set(u"hdCode", g_UserInfo.HdCode)
        .set(u"brCode", searched)
        .set(u"stName", AdvEdit1->text())
        .set(u"tel", QString())
        .set(u"orderStore", QString())
        .set(u"deliveryStore", QString())
        .set(u"status", QString())
        .set(u"bizNo", QString())
        .set(u"ceoName", QString());
    const QString noData = QStringLiteral("가맹점 정보가 없거나 가져오는데 실패하였습니다.");
    try {
        const ProcResult r = RunProc(call.dump(QStringLiteral("Left_menu_st_all_change_list"))
                                         .collectFailures(noData)
                                         .leaveCollected());
        if (!r.sent)
            return;
        QList<QStringList> records;
        for (const WireRow row : r.named()) {
            if (row.size() <= 1)
                continue;
            // All twelve cells exist from the start, so the indexed assignments are valid; the
            // four apply columns stay empty because they only hold buttons.
            QStringList record(PcColumnCount);
            record[PcStoreName] = row[u"stName"];
            record[PcSurcharge] = row[u"surchargeNow"];
            // "10" becomes "10분", and delayMinutes cuts the unit off again when the row is
            // applied. An empty field becomes just "분", which delayMinutes refuses.
            record[PcDelay] = row[u"addCookMinutes"] + kMinute;
            record[PcStoreCode] = row[u"stCode"];
            record[PcBranchCode] = row[u"brCode"];
            record[PcAmount] = wholeOrZero(row[u"addDeliveryFee"]);
            record[PcRate] = wholeOrZero(row[u"addDeliveryRate"]);
            record[PcOpenRest] = row[u"deliveryOpen"];
            records.append(record);
        }
        model_->setRecords(records);
        // The message is chosen after the records are in place, so a partly failed reply still
        // shows the stores that were read.
        const QString message = r.pages == 0 && !r.malformed ? noData : r.collected;
        if (!message.isEmpty())
            ShowMessageBox(message, kBoxError);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

// A panel button acts on the combo's branch, whatever the list shows, and reloads the list.
void BulkSettingsPanel::panelChange(const std::function<void(const QString& brCode)>& change) {
    // The change reports nothing back, so the reload runs even when it was cancelled or refused,
    // and it replaces row edits that were not applied.
    change(branchCode());
    proc_StoreBulkList();
}

// Sends the row's current cell values, including edits not applied yet, with the row's own branch
// code and not the combo's. Only the branch defaults are reloaded afterwards; the list is not, so
// edits in other rows survive.
void BulkSettingsPanel::rowApplyClick(int column) {
    const int record = model_->recordOfRow(grid_->currentIndex().row());
    if (record < 0)
        return;
    const QString br = model_->value(record, PcBranchCode), st = model_->value(record, PcStoreCode);
    switch (column) {
    case PcSurchargeApply:
        proc_BulkSurcharge(br, st, model_->value(record, PcSurcharge));
        break;
    case PcDelayApply:
        proc_BulkExtraDelay(br, st, model_->value(record, PcDelay));
        break;
    case PcExtraFeeApply:
        proc_BulkExtraFee(br, st, model_->value(record, PcAmount), model_->value(record, PcRate));
        break;
    case PcOpenRestApply:
        proc_BulkOpenRest(br, st, model_->value(record, PcOpenRest));
        break;
    default:
        return;
    }
    proc_BranchSettingLoad();
}

// Returns true only when the composer accepted the notice and the request came back ok with at
// least one page. A refused compose, a failed send and an exception all give false, which makes
// the callers drop the change.
bool BulkSettingsPanel::proc_BulkNotice(const QString& hdCode, const QString& brCode, const QString& stCode,
                                        const QString& title, const QString& content) {
    try {
        TfrmMSG03* dialog = composer();
        if (!dialog->compose(title, content))
            return false;
        // Content, title and reason are read back from the dialog after compose, so what goes out
        // is the composer's version, not the arguments.
        const QString sentContent = bulk::noticeContent(dialog->content(), dialog->reasonText());
        const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_SYS_0215_V_20140417"))
                                         .set(u"kind", QStringLiteral("5"))
                                         .set(u"targetKind", QStringLiteral("3"))
                                         .set(u"title", dialog->title())
                                         .set(u"content", sentContent)
                                         .set(u"writerId", g_UserInfo.UserId)
                                         .set(u"hdCode", hdCode)
                                         .set(u"brCode", brCode)
                                         .set(u"spare7", QString())
                                         .set(u"senderCode", g_UserInfo.CallCenterCode)
                                         .set(u"stItems", stCode + QLatin1Char(','))
                                         .dump(QStringLiteral("br_st_add_charge_change"))
                                         .quiet());
        return r.sent && r.ok && r.pages > 0;
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        return false;
    }
}

// value goes out as settingValue and storeValue as stItems, where each item ends with a comma:
// "S1," for one store, "," for a panel button. Nothing is caught here, so an exception reaches the
// caller.
void BulkSettingsPanel::sendChange(const QString& proc, const QString& dump, const QString& emptyText,
                                   const QString& brCode, const QString& value, const QString& storeValue) {
    const ProcResult r = RunProc(ProcCall(proc)
                                     .set(u"hdCode", g_UserInfo.HdCode)
                                     .set(u"brCode", brCode)
                                     .set(u"settingValue", value)
                                     .set(u"stItems", storeValue)
                                     .dump(dump)
                                     .malformedNotice(QStringLiteral("전문 Error입니다. 다시 조회하여 주십시요."), kBoxInfo)
                                     .refusalPrefix(QString())
                                     .stopAtBadPage());
    if (!r.sent)
        return;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(emptyText, kBoxError);
        return;
    }
    if (r.ok)
        ShowMessageBox(kChanged, kBoxInfo);
}

void BulkSettingsPanel::proc_BulkSurcharge(const QString& brCode, const QString& stCode, const QString& yn) {
    // The stamp is taken before the composer opens, so the notice names the time the change was
    // started, not when it was sent.
    const QString stamp = bulk::noticeStamp();
    if (!proc_BulkNotice(g_UserInfo.HdCode, brCode, stCode, bulk::surchargeTitle(yn),
                         bulk::surchargeContent(yn, g_UserInfo.UserId, stamp)))
        return;
    sendChange(QStringLiteral("SP_CSC_0348_V_20140417"), QStringLiteral("br_st_add_charge_change"), kSurchargeFailed,
               brCode, yn, stCode + QLatin1Char(','));
}

void BulkSettingsPanel::proc_BulkExtraDelay(const QString& brCode, const QString& stCode, const QString& minutes) {
    // The check comes before the notice, so a bad entry opens no composer and announces nothing.
    const bulk::Prepared m = bulk::delayMinutes(minutes);
    if (!m.ok()) {
        ShowMessageBox(m.refusal, kBoxInfo);
        return;
    }
    const QString sent = bulk::delaySent(m.value);
    if (!proc_BulkNotice(g_UserInfo.HdCode, brCode, stCode, bulk::delayTitle(m.value),
                         bulk::delayContent(sent, g_UserInfo.UserId, bulk::noticeStamp())))
        return;
    sendChange(QStringLiteral("SP_CSC_0349_V_20140416"), QStringLiteral("br_st_cooktime_change"), kSurchargeFailed,
               brCode, sent, stCode + QLatin1Char(','));
}

// Amount and rate are both checked before the notice, so a bad rate cannot leave an announcement
// behind for a change never sent. "1,500" and "10" for store S1 become settingValue "1500" and
// stItems "S1,10,"; from a panel button stItems is ",10,". Zero is accepted for both.
void BulkSettingsPanel::proc_BulkExtraFee(const QString& brCode, const QString& stCode, const QString& amount,
                                          const QString& rate) {
    const bulk::Prepared a = bulk::extraAmount(amount);
    if (!a.ok()) {
        ShowMessageBox(a.refusal, kBoxInfo);
        return;
    }
    const bulk::Prepared r = bulk::extraRate(rate);
    if (!r.ok()) {
        ShowMessageBox(r.refusal, kBoxInfo);
        return;
    }
    if (!proc_BulkNotice(g_UserInfo.HdCode, brCode, stCode, bulk::extraFeeTitle(a.value, r.value),
                         bulk::extraFeeContent(a.value, r.value, g_UserInfo.UserId, bulk::noticeStamp())))
        return;
    sendChange(QStringLiteral("SP_CSC_0358_V_20140417"), QStringLiteral("br_st_add_delivery_charge_change"),
               QStringLiteral("추가 할증요금 정보 일괄변경을 실패하였습니다."), brCode, a.value,
               stCode + QLatin1Char(',') + r.value + QLatin1Char(','));
}

// yn is not parsed: the notice words anything but "Y" as "휴식", while the request carries yn
// unchanged.
void BulkSettingsPanel::proc_BulkOpenRest(const QString& brCode, const QString& stCode, const QString& yn) {
    if (!proc_BulkNotice(g_UserInfo.HdCode, brCode, stCode, bulk::openRestTitle(),
                         bulk::openRestContent(yn, g_UserInfo.UserId, bulk::noticeStamp())))
        return;
    sendChange(QStringLiteral("SP_CSC_0361_V_20140417"), QStringLiteral("br_st_delivery_rest_change"),
               QStringLiteral("배달가맹점 영업/휴식설정 일괄변경을 실패하였습니다."), brCode, yn,
               stCode + QLatin1Char(','));
}
