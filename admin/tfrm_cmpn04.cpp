/*
 * Drives one reusable form that registers a new store or changes a stored one, with its master
 * account, fees, categories and picture. An empty store code box means a new store, a filled one a
 * stored store; on each real showing the row visibility, locked boxes and user rights are worked
 * out from it. A list row is spread over the widgets while the dialog is hidden, and form()
 * gathers them for a save or a VAN request. Saving sends the store first and the master account
 * second, then starts any picture upload, reports the code and closes. Closing clears the form,
 * which the next load relies on.
 */
#include "admin/tfrm_cmpn04.h"

#include "admin/master_account.h"
#include "admin/org_widgets.h"
#include "admin/store_keyed_dialog.h"
#include "admin/user_id_check.h"
#include "core/files/photo_uploader.h"
#include "core/files/pictures.h"
#include "core/session/code_lists.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_window.h"
#include "core/ui/owned_dialog.h"
#include "core/ui/picture_choice.h"
#include "core/ui/widget_routines.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDoubleValidator>
#include <QScrollBar>
#include <QShowEvent>

// Set by the constructor; being a QPointer it turns null by itself when the dialog is destroyed.
QPointer<Tfrm_CMPN04> frm_CMPN04;

namespace {

// Used for both save steps and for the VAN request.
const QString kNoStoreText = QStringLiteral("가맹점 정보가 없거나 가져오는데 실패하였습니다.\r\n");
const QString kStoreLevel = QStringLiteral("22");

// Rights are looked up by position, so the menu code is first turned into its place in the list.
bool rightRefused(int code) { return !menuRight(menuPositionOf(code)); }

} // namespace

Tfrm_CMPN04* StoreEditor(QWidget* owner) { return OwnedDialog(frm_CMPN04, owner); }

// btnNewClick() comes last because it needs the others: it selects from the filled combos, unticks
// the category boxes and stacks rows whose category panel must already have its height.
Tfrm_CMPN04::Tfrm_CMPN04(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN04 = this;
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Other code here moves just one box of a pair, for instance the branch code on loading and
    // the branch name for a new store. form() reads the codes, so the pairing has to keep both
    // boxes on the same entry.
    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    PairComboLists(cboOutBankNM, cboOutBankCD);
    proc_HdBrCombosReload();
    FillCodeCombos(cboOutBankNM, cboOutBankCD);
    buildCategoryBoxes();
    connectControls();
    scrollWheelBySteps(sbxMain);
    btnNewClick();
}

void Tfrm_CMPN04::connectControls() {
    filterDigitKeys({edtHP, edtTel, edtFax, edtOutBankAccount, edt050, edtCeoSocialFront, edtCeoSocialReal});
    for (QLineEdit* e : {edtMinMoney, edtOrderOneMoney, edtOrderOneMonth, edtDeliveryOneMoney, edtDeliveryOneMonth,
                         EditLimitCash, EditDepositCash, EditAddDeliveryCharge, EditDeliveryMinServiceCharge})
        setupAmountEdit(e);
    // These three are percentages: 0 to 100 with at most one decimal, so 12.5 is accepted and
    // 12.55 is not. The validator is set after setupRateEdit() so that it is the one in force, and
    // its edit owns it.
    for (QLineEdit* e : {edtOrderOnePercent, edtDeliveryOnePercent, EditAddDeliveryChargeRate}) {
        setupRateEdit(e);
        e->setValidator(new QDoubleValidator(0, 100, 1, e));
    }
    refuseNegativeOnLeave(EditLimitCash);
    refuseNegativeOnLeave(EditDepositCash);
    // Tab leaves the memo for the next field instead of typing a tab character into the text.
    cxmmMemo->setTabChangesFocus(true);
    // Enter ends an entry; it must not press 신규 and empty the form.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    connect(btnNew, &QPushButton::clicked, this, &Tfrm_CMPN04::btnNewClick);
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_CMPN04::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnIdCheck, &QPushButton::clicked, this, &Tfrm_CMPN04::btnIdCheckClick);
    // A check holds for the id that was checked. Any change of the text enables the button again,
    // and form() reads an enabled button as "not checked".
    connect(edtMasterID, &QLineEdit::textChanged, this, [this] { btnIdCheck->setEnabled(true); });
    connect(chkOrder, &QCheckBox::toggled, this, &Tfrm_CMPN04::proc_StoreRowsStack);
    connect(chkDelivery, &QCheckBox::toggled, this, &Tfrm_CMPN04::proc_StoreRowsStack);
    // Editing the 050 number of a stored store on screen hides the representative number row until
    // the next showing. The guard lets a load pass, since that fills the boxes while the dialog is
    // hidden. Clearing on close can set the flag as well, which is harmless because applyShowing()
    // resets it.
    connect(edt050, &QLineEdit::textChanged, this, [this] {
        if (!isVisible() || !storedShown_)
            return;
        repTelHidden_ = true;
        proc_StoreRowsStack();
    });
    connect(btnPhotoFind, &QPushButton::clicked, this, &Tfrm_CMPN04::btnPhotoFindClick);
    connect(btnVanRequest, &QPushButton::clicked, this, &Tfrm_CMPN04::proc_VanAutoRequest);
    // The address dialog writes its result back through its caller key.
    connect(btnAddrSearch, &QPushButton::clicked, this, [] { OpenAddressSearch(QStringLiteral("CMPN04")); });
    connect(btnDongSetup, &QPushButton::clicked, this, [this] { openStoreDialog(QStringLiteral("Tfrm_CMPN12"), false); });
    connect(btnTariff, &QPushButton::clicked, this, [this] { openStoreDialog(QStringLiteral("Tfrm_CMPN11"), false); });
    connect(btnSurcharge, &QPushButton::clicked, this, [this] { openStoreDialog(QStringLiteral("Tfrm_CMPN16"), true); });
    connect(btnSubsidy, &QPushButton::clicked, this, [this] { openStoreDialog(QStringLiteral("Tfrm_CMPN19"), true); });
    connect(btnManageFee, &QPushButton::clicked, this, [this] { openStoreDialog(QStringLiteral("Tfrm_CMPN20"), true); });
    connect(btnRepTel, &QPushButton::clicked, this, [this] { openStoreDialog(QStringLiteral("Tfrm_CMPN13"), false); });
    // Opened without store keys, unlike the dialogs above.
    connect(btn050Search, &QPushButton::clicked, this, [this] { OpenOwnedDialog(QStringLiteral("Tfrm_CMPN15"), this); });
}

// Opens a side dialog for the store on the form. The keys go through the StoreKeyedDialog
// interface, so a dialog that does not implement it gets none. They are set before loadList(),
// because the list belongs to the store they name, and the 050 number is passed without its
// dashes.
void Tfrm_CMPN04::openStoreDialog(const QString& className, bool loadList) {
    OpenOwnedDialog(className, this, [this, loadList](QWidget* dialog) {
        auto* keyed = dynamic_cast<StoreKeyedDialog*>(dialog);
        if (!keyed)
            return;
        keyed->setStoreKeys(cboBrCode->currentText(), edtSTCode->text(), edtSTName->text(),
                            store::withoutDashes(edt050->text()));
        if (loadList)
            keyed->loadList();
    });
}

void Tfrm_CMPN04::proc_HdBrCombosReload() { FillEditorHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName); }

void Tfrm_CMPN04::reloadAfterResync() { proc_HdBrCombosReload(); }

// Makes one box for each goods kind that counts as a store category. The code is kept twice on the
// box: in the object name, by which categoryBox() finds it, and in the tooltip, from which form()
// reads it. Old boxes are deleted first, so a second call leaves no two boxes with the same name.
void Tfrm_CMPN04::buildCategoryBoxes() {
    qDeleteAll(categoryBoxes_);
    categoryBoxes_.clear();
    // Counts the boxes made and not the kinds looked at, so a skipped kind leaves no gap in the
    // grid.
    int n = 0;
    for (const TGoodsKind& kind : g_GoodsKindList) {
        if (!store::isCategoryKind(kind.Code))
            continue;
        auto* box = new QCheckBox(kind.Name, pnlCategory);
        box->setObjectName(QStringLiteral("chkGoodsKind") + kind.Code);
        box->setToolTip(kind.Code);
        box->setFont(QFont(QStringLiteral("굴림"), 9));
        box->setStyleSheet(QStringLiteral("color: black"));
        // Four boxes to a row, 110 apart across and 23 down. The sixth box has n = 5, which is
        // column 1 of row 1, so it lands at x 240, y 26.
        box->setGeometry((n % 4) * 110 + 130, (n / 4) * 23 + 3, 100, 17);
        categoryBoxes_.append(box);
        ++n;
    }
    // Rounds up to whole rows: five boxes need (5 + 3) / 4 = 2 rows and a height of 52. No boxes
    // at all leave a height of 6.
    pnlCategory->resize(pnlCategory->width(), ((n + 3) / 4) * 23 + 6);
}

// Null when the code has no box, so the caller has to test the result.
QCheckBox* Tfrm_CMPN04::categoryBox(const QString& code) const {
    return pnlCategory->findChild<QCheckBox*>(QStringLiteral("chkGoodsKind") + code);
}

// The rows from top to bottom. A new panel has to be entered here to be stacked, and also in
// updateRowVisibility() if it is not meant for every store.
QList<QWidget*> Tfrm_CMPN04::rowOrder() const {
    return {pnlBasic,       pnlMaster,      pnlBiz,          pnlBizKind,        pnlContact,      pnlAddress,
            pnlWorkAddr,    pnlKind,        pnlGroup,        pnlCategory,       pnlOrderFee,     pnlMinOrder,
            pnlSubsidy,     pnlDaysOff,     pnlHours,        pnlAutoDelivery,   pnlDeliveryFee,  pnlPayMethod,
            pnlCook,        pnlCancel,      pnlDeliveryOpen, pnlSettingButtons, pnlSurcharge,    pnlVanCode,
            pnlVanRequest,  pnlTel050,      pnlRepTel,       pnlBank,           pnlVAccount,     pnlCash,
            pnlMemo,        pnlPicture};
}

// The order and delivery boxes each switch their own rows, and a store can have both. Rows that
// need an existing store also wait for storedShown_. The visibility is more than display: form()
// reports whether the two fee rows are hidden along with their amounts.
void Tfrm_CMPN04::updateRowVisibility() {
    const bool order = chkOrder->isChecked(), delivery = chkDelivery->isChecked();
    for (QWidget* row : {pnlGroup, pnlCategory, pnlOrderFee, pnlMinOrder, pnlDaysOff, pnlHours, pnlAutoDelivery})
        row->setVisible(order);
    for (QWidget* row : {pnlDeliveryFee, pnlPayMethod, pnlCook, pnlCancel, pnlDeliveryOpen})
        row->setVisible(delivery);
    pnlSubsidy->setVisible(order && storedShown_);
    pnlSettingButtons->setVisible(delivery && storedShown_);
    pnlVanRequest->setVisible(storedShown_);
    pnlRepTel->setVisible(storedShown_ && !repTelHidden_);
}

// Visibility is settled before the stacking, so callers change the check boxes or flags first and
// then call this.
void Tfrm_CMPN04::proc_StoreRowsStack() {
    updateRowVisibility();
    StackEditorRows(pnlRows, rowOrder());
    sbxMain->verticalScrollBar()->setSingleStep(23);
}

// A spontaneous show comes from the window system, such as restoring a minimised window. Skipping
// it keeps a restore from bringing back a row that an edit has hidden.
void Tfrm_CMPN04::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        applyShowing();
}

// Relies on the code box being filled before the dialog is shown. The flags are set before the
// rows are stacked, since updateRowVisibility() reads them. A stored store cannot change its
// master id, distributor or branch here.
void Tfrm_CMPN04::applyShowing() {
    const bool stored = !edtSTCode->text().isEmpty();
    storedShown_ = stored;
    repTelHidden_ = false;
    btnIdCheck->setVisible(!stored);
    edtMasterID->setReadOnly(stored);
    cboHdName->setEnabled(!stored);
    cboBrName->setEnabled(!stored);
    applyRights(stored);
    proc_StoreRowsStack();
}

// Rights limit changes to a stored store; for a new one all these controls are enabled, whatever
// the user's rights. Each control is set either way, so one disabled for the last store comes
// back. A disabled control keeps its value, and form() still reads it.
void Tfrm_CMPN04::applyRights(bool stored) {
    const struct {
        int code;
        QList<QWidget*> controls;
    } gates[] = {
        {30302, {chkOrder, chkDelivery}},
        {30303, {edtOrderOneMoney, edtOrderOnePercent, edtOrderOneMonth, edtDeliveryOneMoney, edtDeliveryOnePercent,
                 edtDeliveryOneMonth, cboOrdResult, cboDelResult}},
        {30304, {btnRepTel}},
        {30305, {btnTariff}},
        {30306, {btnSurcharge}},
        {30307, {rdoPayCash, rdoPayCyber}},
        {30308, {cboBansa}},
        {30309, {edtTerminalID}},
        {30310, {cboUseStatus}},
    };
    for (const auto& gate : gates)
        for (QWidget* control : gate.controls)
            control->setEnabled(!(stored && rightRefused(gate.code)));
}

// Line edits are found by type at any depth, so a newly added one is cleared without being listed.
// The zeros must follow that loop or it would wipe them.
void Tfrm_CMPN04::clearOnClose() {
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    cxmmMemo->clear();
    for (QLineEdit* e : {edtMinMoney, edtOrderOneMoney, edtOrderOnePercent, edtOrderOneMonth, edtDeliveryOneMoney,
                         edtDeliveryOnePercent, edtDeliveryOneMonth, EditLimitCash, EditDepositCash,
                         EditAddDeliveryCharge, EditAddDeliveryChargeRate, EditDeliveryMinServiceCharge})
        e->setText(QStringLiteral("0"));
    imgStore->clear();
    // An empty path asks for the default picture, so the last store's picture does not stay on the
    // form.
    LoadPictureOrDefault(QString(), imgStore);
    // loadChoices() ticks boxes but does not untick them, so without this the next store would
    // inherit these categories.
    for (QCheckBox* box : categoryBoxes_)
        box->setChecked(false);
}

void Tfrm_CMPN04::closeEvent(QCloseEvent* event) {
    clearOnClose();
    QDialog::closeEvent(event);
}

// Escape comes here directly and not through closeEvent(), so both have to clear. A second
// clearing in one closing changes nothing more.
void Tfrm_CMPN04::reject() {
    clearOnClose();
    QDialog::reject();
}

// Does by itself what applyShowing() does on a showing, because pressing the button on an open
// dialog brings no show event. The clearing comes first and the stacking last, after the flags and
// check boxes it depends on.
void Tfrm_CMPN04::btnNewClick() {
    clearOnClose();
    storedShown_ = false;
    repTelHidden_ = false;
    edtMasterID->setReadOnly(false);
    btnIdCheck->setVisible(true);
    // Set outright, since clearing an id box that is already empty sends no textChanged to enable
    // the button.
    btnIdCheck->setEnabled(true);
    chkDelivery->setChecked(true);
    chkOrder->setChecked(false);
    rdoTasty->setChecked(true);
    // An empty list gets -1, which is no selection.
    cboHdName->setCurrentIndex(cboHdName->count() > 0 ? 0 : -1);
    cboBrName->setCurrentIndex(cboBrName->count() > 0 ? 0 : -1);
    cboHdName->setEnabled(true);
    cboBrName->setEnabled(true);
    // The hours default to the first entry and the 24th.
    cboTimeFrom->setCurrentIndex(0);
    cboTimeTo->setCurrentIndex(23);
    showComboText(cboAutoCookCancel, QStringLiteral("10"));
    showComboText(cboDeliveryCancel, QStringLiteral("60"));
    showComboText(ComboAddCookTime, QStringLiteral("10"));
    cboUseStatus->setCurrentIndex(0);
    cboOutBankNM->setCurrentIndex(cboOutBankNM->count() > 0 ? 0 : -1);
    // The entries of both settlement boxes stand in the order of kSettlementCodes, so a position
    // in that list is also the box index. form() makes the opposite step.
    cboOrdResult->setCurrentIndex(int(store::kSettlementCodes.indexOf(QStringLiteral("0"))));
    cboDelResult->setCurrentIndex(int(store::kSettlementCodes.indexOf(QStringLiteral("0"))));
    cboBansa->setCurrentIndex(int(store::kVanCodes.indexOf(store::kNoVan)));
    RadioLoanUseYes->setChecked(true);
    for (QRadioButton* r : {rdoOrderOpen, rdoAutoDlvNo, rdoPayCash, rdoDlvOpen, rdoSurchargeNo, rdoSurNowNo})
        r->setChecked(true);
    // Enables the controls that a stored store may have left disabled.
    applyRights(false);
    proc_StoreRowsStack();
}

void Tfrm_CMPN04::editRow(const QStringList& row) {
    if (row.isEmpty())
        ShowOwnedDialog(this);
    else
        proc_StoreEditorLoad(row);
}

void Tfrm_CMPN04::proc_StoreEditorLoad(const QStringList& fields) {
    // Closing first does two things. It clears what the last store left, such as ticked
    // categories, and it makes the later show a real one, so that applyShowing() runs for the new
    // store.
    if (isVisible())
        close();
    const WireRow row(procSchema(u"SP_CSC_0328_V_20140121"), fields);
    // A branch that is not in the list leaves the present choice standing.
    const int branch = cboBrCode->findText(row[u"brCode"]);
    if (branch >= 0)
        cboBrCode->setCurrentIndex(branch);
    loadTexts(row);
    loadChoices(row);
    proc_StoreRowsStack();
    ShowOwnedDialog(this);
    // Comes last: it needs the store code that loadTexts() put in the box, and the form is already
    // shown when the picture is fetched.
    fetchPicture();
}

void Tfrm_CMPN04::loadTexts(const WireRow& c) {
    // Pairs each plain text box with its column. A box that is also saved needs its counterpart in
    // form().
    const struct {
        QLineEdit* edit;
        const char16_t* column;
    } texts[] = {
        {edtSTName, u"stName"},
        {edtSTCode, u"stCode"},
        {edtSNum, u"bizNo"},
        {edtStCeo, u"ceoName"},
        {edtEMail, u"email"},
        {edtTel, u"tel"},
        {edtHP, u"mobile"},
        {edtFax, u"fax"},
        {edtVBank, u"virtualBank"},
        {edtVAccount, u"virtualAccountNo"},
        {edtAddrDetail, u"addrDetail"},
        {edtTerminalID, u"terminalId"},
        {edtMasterID, u"masterId"},
        {edtMasterPass, u"masterPassword"},
        {edtMapX, u"mapX"},
        {edtMapY, u"mapY"},
        {edtWorkAddrDetail, u"startAddress"},
        {edt050, u"tel050"},
        {edtOutBankAccount, u"outAccount"},
        {edtOutBankOwner, u"outOwner"},
        {edtBizCon, u"bizCondition"},
        {memBizType, u"bizType"},
        {EditDeliveryMinServiceCharge, u"minServiceCharge"},
        {EditBizName, u"bizName"},
    };
    for (const auto& t : texts)
        t.edit->setText(c[t.column]);
    cxmmMemo->setPlainText(c[u"memo"]);
    setAmountText(edtMinMoney, c[u"minOrderAmount"]);
    showComboText(cboGrade, c[u"grade"]);
    showComboText(ComboAddCookTime, c[u"addCookMinutes"]);
    // Two forms of one address: the parameter text is what form() saves, while the readable one
    // goes along with the VAN request.
    edtAddrAllParam->setText(store::addressParamText(c));
    edtAddr->setText(store::addressShownText(c));
    // The number is split after the sixth character and at most seven more are taken, so
    // ABCDEFGHIJKLM becomes ABCDEF and GHIJKLM. A short value just leaves the second box short or
    // empty.
    edtCeoSocialFront->setText(c[u"residentNo"].left(6));
    edtCeoSocialReal->setText(c[u"residentNo"].mid(6, 7));
    for (const auto& [edit, column] :
         {std::pair{EditLimitCash, u"orderLimitCash"}, {EditDepositCash, u"depositCash"},
          {EditAddDeliveryCharge, u"addDeliveryFee"}, {EditAddDeliveryChargeRate, u"addDeliveryRate"}})
        setAmountText(edit, c[column]);
}

void Tfrm_CMPN04::loadChoices(const WireRow& c) {
    const auto yes = [&c](QAnyStringView column) { return c[column] == QLatin1String("Y"); };
    chkOrder->setChecked(yes(u"orderStore"));
    // The store group matters for order stores alone; for others the mart choice and the category
    // boxes stay as they were. Kinds without a box are passed over.
    if (chkOrder->isChecked()) {
        const store::StoreGroup group = store::storeGroupOf(c[u"storeGroup"]);
        chooseRadio(rdoMart, rdoTasty, group.mart);
        for (const QString& code : group.kinds)
            if (QCheckBox* box = categoryBox(code))
                box->setChecked(true);
    }
    chkDelivery->setChecked(yes(u"deliveryStore"));
    // A code that is not in the list gives no index, and the box then keeps its present choice.
    // The VAN and settlement boxes below work the same way.
    if (const auto status = store::statusIndexOf(c[u"status"]))
        cboUseStatus->setCurrentIndex(*status);
    const struct {
        QLineEdit* edit;
        const char16_t* column;
    } fees[] = {{edtOrderOneMoney, u"orderFeeWon"},       {edtOrderOnePercent, u"orderFeePercent"},
                {edtOrderOneMonth, u"orderFeeMonthly"},   {edtDeliveryOneMoney, u"deliveryFeeWon"},
                {edtDeliveryOnePercent, u"deliveryFeePercent"}, {edtDeliveryOneMonth, u"deliveryFeeMonthly"}};
    // Goes through a number, so the box shows plain digits and not the text as it was sent.
    for (const auto& f : fees)
        f.edit->setText(QString::number(store::amountOf(c[f.column])));
    if (const auto van = store::vanIndexOf(c[u"vanCode"]))
        cboBansa->setCurrentIndex(*van);
    const QString daysOff = c[u"daysOff"];
    const QList<QCheckBox*> days = {chkDayOff1, chkDayOff2, chkDayOff3, chkDayOff4, chkDayOff5, chkDayOff6, chkDayOff7};
    // One character for each day, and a "1" leaves that day's box unticked. With 0000011 the first
    // five boxes are ticked and the last two are not. Past the end of a short value mid() gives an
    // empty text, which ticks the box.
    for (int d = 0; d < days.size(); ++d)
        days.at(d)->setChecked(daysOff.mid(d, 1) != QLatin1String("1"));
    // Both ends of the opening hours come out of the same column.
    cboTimeFrom->setCurrentIndex(store::hourFromIndex(c[u"hours"]));
    cboTimeTo->setCurrentIndex(store::hourToIndex(c[u"hours"]));
    showComboText(cboDeliveryCancel, store::minutesText(c[u"cancelMinutes"]));
    showComboText(cboAutoCookCancel, store::minutesText(c[u"cookMinutes"]));
    if (const auto settle = store::settlementIndexOf(c[u"orderSettleDay"]))
        cboOrdResult->setCurrentIndex(*settle);
    if (const auto settle = store::settlementIndexOf(c[u"deliverySettleDay"]))
        cboDelResult->setCurrentIndex(*settle);
    const QString pay = c[u"payMethod"];
    // Any other value leaves the radio buttons as they are, because it names neither method.
    if (pay == QLatin1String("1") || pay == QLatin1String("2"))
        chooseRadio(rdoPayCash, rdoPayCyber, pay == QLatin1String("1"));
    chooseRadio(rdoAutoDlvYes, rdoAutoDlvNo, yes(u"autoDelivery"));
    chooseRadio(rdoOrderOpen, rdoOrderRest, yes(u"orderOpen"));
    chooseRadio(rdoSurchargeYes, rdoSurchargeNo, yes(u"surchargeUse"));
    chooseRadio(rdoSurNowYes, rdoSurNowNo, yes(u"surchargeNow"));
    chooseRadio(rdoDlvOpen, rdoDlvRest, yes(u"deliveryOpen"));
    chooseRadio(RadioLoanUseYes, RadioLoanUseNo, yes(u"serviceYn"));
    // Back to the first entry before the search, or a store without a bank would keep the bank
    // chosen before. The empty code is excluded because it could match an entry whose code is
    // empty.
    cboOutBankNM->setCurrentIndex(cboOutBankNM->count() > 0 ? 0 : -1);
    const QString outBank = c[u"outBankCode"];
    const int bank = cboOutBankCD->findText(outBank);
    if (bank >= 0 && !outBank.isEmpty())
        cboOutBankCD->setCurrentIndex(bank);
}

// Fetches the picture for the code on the form into a local folder. The path comes back in local;
// if it is empty or the file cannot be loaded, the default picture is shown.
void Tfrm_CMPN04::fetchPicture() {
    const QString code = edtSTCode->text();
    const QString folder = g_ImagePath + QStringLiteral("STORE/");
    // Creates missing parent folders too, and succeeds if the folder already exists.
    QDir().mkpath(folder);
    QString local;
    DownloadPhoto(folder, code, ImageUrlBase(QStringLiteral("store"), code, 3), QStringLiteral("1"), QString(), local);
    if (local.isEmpty() || !LoadPictureOrDefault(local, imgStore))
        LoadPictureOrDefault(QString(), imgStore);
}

// A plain snapshot of the widgets with nothing checked; storeSaveRefusal() and vanRequestRefusal()
// judge it afterwards. Hidden and disabled controls are read as well.
store::StoreForm Tfrm_CMPN04::form() const {
    store::StoreForm f;
    f.stCode = edtSTCode->text();
    f.stName = edtSTName->text();
    f.bizNo = edtSNum->text();
    f.ceo = edtStCeo->text();
    f.email = edtEMail->text();
    f.mobile = edtHP->text();
    f.tel = edtTel->text();
    f.fax = edtFax->text();
    f.memo = cxmmMemo->toPlainText();
    f.operatorId = g_UserInfo.UserId;
    f.order = chkOrder->isChecked();
    f.delivery = chkDelivery->isChecked();
    const QList<QCheckBox*> days = {chkDayOff1, chkDayOff2, chkDayOff3, chkDayOff4, chkDayOff5, chkDayOff6, chkDayOff7};
    // The same box order as in loadChoices(), so each position means the same day on loading and
    // saving.
    for (int d = 0; d < 7; ++d)
        f.daysOff[size_t(d)] = days.at(d)->isChecked();
    f.hourFrom = cboTimeFrom->currentIndex();
    f.hourTo = cboTimeTo->currentIndex();
    f.mapX = edtMapX->text();
    f.mapY = edtMapY->text();
    f.statusIndex = cboUseStatus->currentIndex();
    f.hdCode = cboHdCode->currentText();
    f.brCode = cboBrCode->currentText();
    f.addrAllParam = edtAddrAllParam->text();
    f.addrDetail = edtAddrDetail->text();
    f.cancelMinutes = cboDeliveryCancel->currentText();
    f.cookMinutes = cboAutoCookCancel->currentText();
    f.grade = cboGrade->currentText();
    f.minMoney = edtMinMoney->text();
    // With nothing selected the index is -1, and value() then returns its fallback. The settlement
    // codes below fall back to "0" in the same way.
    f.vanCode = store::kVanCodes.value(cboBansa->currentIndex(), store::kNoVan);
    f.terminalId = edtTerminalID->text();
    // isHidden() asks about the row itself. isVisible() would also be false whenever the whole
    // dialog is not on screen.
    f.orderFeeShown = !pnlOrderFee->isHidden();
    f.orderOneMoney = edtOrderOneMoney->text();
    f.orderOnePercent = edtOrderOnePercent->text();
    f.orderOneMonth = edtOrderOneMonth->text();
    f.deliveryFeeShown = !pnlDeliveryFee->isHidden();
    f.deliveryOneMoney = edtDeliveryOneMoney->text();
    f.deliveryOnePercent = edtDeliveryOnePercent->text();
    f.deliveryOneMonth = edtDeliveryOneMonth->text();
    f.workAddrDetail = edtWorkAddrDetail->text();
    f.orderSettle = store::kSettlementCodes.value(cboOrdResult->currentIndex(), QStringLiteral("0"));
    f.deliverySettle = store::kSettlementCodes.value(cboDelResult->currentIndex(), QStringLiteral("0"));
    f.payCash = rdoPayCash->isChecked();
    f.tel050 = edt050->text();
    f.orderOpen = rdoOrderOpen->isChecked();
    f.autoDelivery = rdoAutoDlvYes->isChecked();
    f.surchargeUse = rdoSurchargeYes->isChecked();
    f.surchargeNow = rdoSurNowYes->isChecked();
    // Both no selection and the entry meaning "not chosen" count as no bank.
    f.bankChosen = cboOutBankNM->currentText() != QStringLiteral("선택없음") && cboOutBankNM->currentIndex() >= 0;
    f.outBankCode = cboOutBankCD->currentText();
    f.outAccount = edtOutBankAccount->text();
    f.outOwner = edtOutBankOwner->text();
    f.bizCon = edtBizCon->text();
    f.bizType = memBizType->text();
    f.residentFront = edtCeoSocialFront->text();
    f.residentRear = edtCeoSocialReal->text();
    f.mart = rdoMart->isChecked();
    // The tooltip holds the kind's code, put there by buildCategoryBoxes().
    for (QCheckBox* box : categoryBoxes_)
        if (box->isChecked())
            f.tickedKinds.append(box->toolTip());
    f.minServiceCharge = EditDeliveryMinServiceCharge->text();
    f.bizName = EditBizName->text();
    f.limitCash = EditLimitCash->text();
    f.depositCash = EditDepositCash->text();
    f.addCookTime = ComboAddCookTime->currentText();
    f.addDeliveryCharge = EditAddDeliveryCharge->text();
    f.addDeliveryChargeRate = EditAddDeliveryChargeRate->text();
    f.masterId = edtMasterID->text();
    f.masterPassword = edtMasterPass->text();
    // The button doubles as the memory of the check: a successful check disables it and any change
    // of the id enables it.
    f.idChecked = !btnIdCheck->isEnabled();
    return f;
}

void Tfrm_CMPN04::btnIdCheckClick() {
    if (proc_UserIdCheck(edtMasterID->text()))
        btnIdCheck->setEnabled(false);
}

// The code box tells the modes apart: 1 registers, 2 changes.
void Tfrm_CMPN04::btnSaveClick() { InsertNUpdateHDInfo(edtSTCode->text().isEmpty() ? 1 : 2); }

// Checks the form, saves the store, then the master account. A failure at any step returns false
// and leaves the dialog open with what was typed.
bool Tfrm_CMPN04::InsertNUpdateHDInfo(int mode) {
    store::StoreForm f = form();
    if (mode == 1)
        f.stCode.clear();
    // Comes before the first request, so a refused form sends nothing.
    if (const store::Refusal refusal = store::storeSaveRefusal(f, g_MenuRights)) {
        ShowMessageBox(refusal.text, refusal.category);
        return false;
    }
    const bool change = mode == 2;
    const auto stored = RunEditorSaveStep(store::storeSaveCall(f), {kNoStoreText, QString()});
    if (!stored)
        return false;
    // A new store gets its code from the reply. It goes into the box because the master account
    // and finishSave() read it there.
    if (!change)
        for (const Row& row : *stored)
            if (!row.isEmpty())
                edtSTCode->setText(WireRow(procSchema(u"SP_CSC_0313_V_20140306"), row)[u"stCode"]);
    // The list no longer brings the master's password: an empty box keeps the stored one.
    if (change && f.masterPassword.isEmpty()) {
        finishSave(true);
        return true;
    }
    // The store code comes from the box and not from f, which was filled before the reply and has
    // an empty code for a new store. The branch code was chosen on the form, so f already has it.
    const MasterAccount master{f.masterId,  f.masterPassword,      f.hdCode, f.brCode, edtSTCode->text(),
                               kStoreLevel, g_UserInfo.UserId};
    const auto saved = RunEditorSaveStep(change ? masterPasswordCall(master) : masterRegisterCall(master),
                                         {kNoStoreText, QStringLiteral("1")});
    // This step also needs at least one row in the reply; the store step fails just when it
    // returns no result.
    if (!saved || saved->isEmpty())
        return false;
    finishSave(change);
    return true;
}

// Runs after both save steps, or after the first when no password was typed. The code is copied
// out first, because close() at the end empties its box.
void Tfrm_CMPN04::finishSave(bool change) {
    const QString code = edtSTCode->text();
    // The upload goes under the store's code, which a new store has only once it is saved. With no
    // path in the box nothing is sent.
    if (!edtPhotoPath->text().isEmpty())
        StartPhotoUpload(QStringLiteral("\\STORE\\"), code, edtPhotoPath->text(), kPhotoKindStore);
    ShowMessageBox(change ? QStringLiteral("정상적으로 수정되었습니다.") : QStringLiteral("정상적으로 저장되었습니다."),
                   kBoxError);
    reportSaved({code, change});
    close();
}

void Tfrm_CMPN04::btnPhotoFindClick() {
    const QString file = ChoosePictureFile(this, imgStore);
    // An empty name means no file was chosen, and a path chosen earlier then stays.
    if (!file.isEmpty())
        edtPhotoPath->setText(file);
}

// Sends the form as it stands, including edits not yet saved. Returns true when the reply held at
// least one non-empty row.
bool Tfrm_CMPN04::proc_VanAutoRequest() {
    const store::StoreForm f = form();
    if (const store::Refusal refusal = store::vanRequestRefusal(f)) {
        ShowMessageBox(refusal.text, refusal.category);
        return false;
    }
    // The branch name and the readable address are not part of StoreForm, so they are passed
    // beside it.
    const auto rows = RunAdminRequest(store::vanRequestCall(cboBrName->currentText(), f, edtAddr->text())
                                          .refusalPrefix(QStringLiteral("게시글을 등록하는데 실패하였습니다.\r\n")),
                                      kNoStoreText);
    bool answered = false;
    // A failed request has no rows, so an empty list takes their place: the loop is skipped, no
    // success message appears and the result is false.
    for (const Row& row : rows.value_or(Rows{})) {
        if (row.isEmpty())
            continue;
        ShowMessageBox(QStringLiteral("정상적으로 등록 되었습니다."), kBoxError);
        answered = true;
    }
    return answered;
}
