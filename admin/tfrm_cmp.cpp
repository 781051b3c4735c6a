/*
 * Runs the organisation window: a searchable branch list and store list, beside the sharing and
 * mapping pages it creates. Each search handler checks the distributor, puts its criteria in a
 * hash member and calls runListSearch. The pane then pulls those criteria through the functions
 * valuesOf made, so the hash must be filled first. Behind its visible cells each record keeps the
 * reply row, and the editors and store dialogs are fed from that. The SMS and message dialogs find
 * the checked rows through checkedRows_, keyed by mode. On showing, the combos are filled before
 * the first search, because the search reads them.
 */
#include "admin/tfrm_cmp.h"

#include "admin/org_cells.h"
#include "admin/org_mapping_page.h"
#include "admin/org_requests.h"
#include "admin/org_share_page.h"
#include "admin/org_widgets.h"
#include "admin/tfrm_cmpn02.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn18.h"
#include "admin/tfrm_cmpn21.h"
#include "core/files/log.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/vcl_color.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_window.h"
#include "core/ui/message_send_dialog.h"
#include "core/ui/owned_dialog.h"
#include "core/wire/proc_schema.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"

#include <QCheckBox>
#include <QShowEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Becomes null by itself when the window is destroyed, which closing it does, so test it before
// use.
QPointer<TfrmCMP> frmCMP;

namespace {

// VCL colours run blue, green, red: this value has red FF with green and blue DD, a light red.
constexpr qint32 kStoppedRowColor = 0xDDDDFF;
const QString kNoListText = QStringLiteral("지사 정보를 불러오는데 실패하였습니다.\r\n");
// Compared with the branch combo's text in btnStSearchClick, so it must stay equal to the entry
// the combo filler adds.
const QString kAll = QStringLiteral("전체");

// The distributor code of the branch table's first row with that distributor name.
QString distributorCodeOf(const QString& name) {
    // The count comes from g_BranchCodes but the rows from g_BranchList, so both tables must be
    // filled together and match in length.
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST row = g_BranchList.at(i);
        if (row.HdName() == name)
            return row.HdCode();
    }
    // A name found in no row falls back to the user's own distributor, so an empty result means
    // that the code itself is empty.
    return g_UserInfo.HdCode;
}

// Works like distributorCodeOf for branches: the first row with the name wins, and an unknown name
// gives the user's own branch. Callers must therefore handle "전체" themselves before asking.
QString branchCodeOf(const QString& name) {
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST row = g_BranchList.at(i);
        if (row.BrName() == name)
            return row.BrCode();
    }
    return g_UserInfo.BrCode;
}

// Works on a copy because QString::remove edits in place. "010-0000-0000" becomes "01000000000".
QString withoutDashes(const QString& text) {
    QString s = text;
    return s.remove(QLatin1Char('-'));
}

// The values of a search, each to its named input, read when its call is built.
QList<ListValue> valuesOf(const QHash<QString, QString>* values, std::initializer_list<const char16_t*> inputs) {
    // Only the address of the hash is captured, not its contents. The specs are built once in the
    // constructor, while the hash is replaced at each search, and every call then sees the latest
    // criteria. The hash must live as long as the returned values.
    QList<ListValue> out;
    for (const char16_t* input : inputs) {
        const QString name = QString::fromUtf16(input);
        out.append(ListValue::computed([values, name] {
                       // An unset input throws instead of being sent as empty text, so a misspelt
                       // key does not pass for a blank criterion.
                       const auto it = values->constFind(name);
                       if (it == values->cend())
                           throw WireNameError("the search left its input " + name.toStdString() + " unset");
                       return *it;
                   }).input(name));
    }
    return out;
}

// The column is a position in the full record, with the check column counted as 0. A record too
// short to have it yields empty text from value() rather than an out-of-range access.
std::function<qint32(const QStringList&)> stoppedColour(int statusColumn) {
    return [statusColumn](const QStringList& record) {
        return org::isStoppedStatusText(record.value(statusColumn)) ? kStoppedRowColor : kVclNone;
    };
}

// Menu codes are not positions in the rights themselves: the code is first turned into its
// position, and the right is looked up there.
bool menuAllows(int code) { return menuRight(menuPositionOf(code)); }

// Focus entering a search field empties the fields of its page.
class ClearOnEntry : public QObject {
public:
    // The filter keeps plain pointers to the fields, so it must not outlive them. Here the fields
    // and the filter's parent belong to the same window.
    ClearOnEntry(QObject* parent, QList<QLineEdit*> fields) : QObject(parent), fields_(std::move(fields)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The field being entered is cleared along with the rest, so text typed in one field is
        // gone once another is entered. A search by these fields thus carries one of them at a
        // time.
        if (event->type() == QEvent::FocusIn)
            for (QLineEdit* f : fields_)
                f->clear();
        // The event is passed on, so the field still receives its focus normally.
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QLineEdit*> fields_;
};

} // namespace

// The saves objects are built before the lists exist. That works because their lambdas read
// branchList_ and storeList_ when called, not now. The code column is the raw base plus the
// field's place in the reply; the settings dialog passes -1 instead of such a column.
TfrmCMP::TfrmCMP(QWidget* owner)
    : QWidget(owner, Qt::Window),
      branchSaves_([this] { return branchList_->grid(); }, org::kBranchRawBase + org::branchListWire().column(u"brCode"),
                   [this] { btnBrSearchClick(); }),
      storeSaves_([this] { return storeList_->grid(); }, org::kStoreRawBase + org::storeListWire().column(u"stCode"),
                  [this] { btnStSearchClick(); }),
      storeSettingsSaves_([this] { return storeList_->grid(); }, -1, [this] { btnStSearchClick(); }) {
    // Must come first: the tabs, edits and combos used below are created by it.
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmCMP = this;

    // The lists must exist before the connections and enterCheckedRows below, which dereference
    // them at once.
    branchList_ = addList(branchSpec(), tabBranch, QStringLiteral("btnBrSearch"), QStringLiteral("btnBrExcel"),
                          QStringLiteral("CheckBoxBrInfo"));
    storeList_ = addList(storeSpec(), tabStore, QStringLiteral("btnStSearch"), QStringLiteral("btnStExcel"),
                         QStringLiteral("chkSelectStore"));
    // The last raw column shows, without a caption, as it always has.
    storeList_->grdList->setColumnHidden(org::kStoreRawBase + org::kStoreReplyColumns - 1, false);
    connect(branchList_->btnSearch, &QPushButton::clicked, this, &TfrmCMP::btnBrSearchClick);
    connect(storeList_->btnSearch, &QPushButton::clicked, this, &TfrmCMP::btnStSearchClick);
    // The fields named together here are the ones that clear each other; the combos are not part
    // of it and keep their choice between searches.
    connectSearchFields({edtBrTel, edtBrMobile, edtBrOwner, edtBrBizNo}, &TfrmCMP::btnBrSearchClick);
    connectSearchFields({edtStName, edtStTel, edtStBizNo, edtStOwner}, &TfrmCMP::btnStSearchClick);
    filterDigitKeys({edtBrTel, edtBrMobile, edtStTel});
    PairComboLists(cboStHdName, cboStHdCode);
    PairComboLists(cboStBrName, cboStBrCode);
    enterCheckedRows();
    connect(btnSTInfo, &QPushButton::clicked, this, &TfrmCMP::btnSTInfoClick);
    connect(btnBRInfo, &QPushButton::clicked, this, &TfrmCMP::btnBRInfoClick);
    connect(btnStSetupCopy, &QPushButton::clicked, this, &TfrmCMP::btnStSetupCopyClick);
    connect(btnSelectStoreSet, &QPushButton::clicked, this, &TfrmCMP::btnSelectStoreSetClick);
    connect(btnBrMessage, &QPushButton::clicked, this, &TfrmCMP::btnBrMessageClick);
    connect(btnStMessage, &QPushButton::clicked, this, &TfrmCMP::btnStMessageClick);
    // The mode text must equal a key entered in enterCheckedRows, since the dialog looks up its
    // rows by it.
    connect(btnBrSms, &QPushButton::clicked, this, [this] { openSmsDialog(QStringLiteral("CMP_BR")); });
    connect(btnStSms, &QPushButton::clicked, this, [this] { openSmsDialog(QStringLiteral("CMP_ST")); });

    share_ = new OrgSharePage(*this, this);
    mapping_ = new OrgMappingPage(*this, this);

    // The pages a level sees are settled once, here.
    cxPageControl1->setTabVisible(0, false);
    // Tabs 0 and 1 stay hidden at every level; the loop below decides only about the four pages it
    // lists.
    cxPageControl1->setTabVisible(1, false);
    // The level is the first gate and the menu rights the second: applyMenuRights can later hide
    // the share and multi-store tabs but does not show them again.
    for (org::Page p : {org::PageBranch, org::PageShare, org::PageStore, org::PageMultiStore})
        cxPageControl1->setTabVisible(p, org::pageShownForLevel(p, g_UserInfo.UserType));
    // The branch page is active at creation; a level without it starts its re-query on the stores.
    cxPageControl1->setCurrentIndex(org::pageShownForLevel(org::PageBranch, g_UserInfo.UserType) ? org::PageBranch
                                                                                                : org::PageStore);
}

TfrmCMP::~TfrmCMP() = default;

// Builds a pane from its spec and puts it in the page's layout with stretch 1, so that it takes
// the spare height. The layout cast is unchecked: a page passed here must have a QVBoxLayout in
// its form.
ListPane* TfrmCMP::addList(ListPaneSpec spec, QWidget* page, const QString& searchName, const QString& excelName,
                           const QString& checkAllName) {
    auto* list = new ListPane(std::move(spec), page);
    static_cast<QVBoxLayout*>(page->layout())->addWidget(list, 1);
    list->btnSearch->setObjectName(searchName);
    // The search checks its criteria first, so the pane's own search is not used.
    list->btnSearch->disconnect();
    list->btnExcel->setObjectName(excelName);
    list->btnExcel->setText(QStringLiteral("엑셀다운"));
    list->grid()->checkAllBox()->setObjectName(checkAllName);
    list->grid()->keepColumns(QStringLiteral("CMP"));
    return list;
}

// The SMS dialog ("CMP_BR", "CMP_ST": the mobile numbers) and the message dialog ("5", "6")
// send to the checked rows of the two lists.
void TfrmCMP::enterCheckedRows() {
    // The model, view and check-all box are read from the list right here, so both lists must have
    // been created before.
    const auto source = [](ListPane* list, int numberColumn) {
        return CheckedRowsSource{list->model(), list->grdList, numberColumn, list->grid()->checkAllBox()};
    };
    // The number column is a model column, so the place of "mobile" in the reply is added to the
    // raw base.
    checkedRows_.enter(QStringLiteral("CMP_BR"), source(branchList_, org::kBranchRawBase + org::branchListWire().column(u"mobile")));
    checkedRows_.enter(QStringLiteral("CMP_ST"), source(storeList_, org::kStoreRawBase + org::storeListWire().column(u"mobile")));
    // Message modes carry -1 for the number column, as they do not go by mobile number. "5" and
    // "6" must match the modes passed by btnBrMessageClick and btnStMessageClick.
    checkedRows_.enter(QStringLiteral("5"), source(branchList_, -1));
    checkedRows_.enter(QStringLiteral("6"), source(storeList_, -1));
}

// One filter serves the whole group and is owned by the window. Enter in a field starts the given
// search with what was typed last.
void TfrmCMP::connectSearchFields(const QList<QLineEdit*>& fields, void (TfrmCMP::*search)()) {
    auto* clearer = new ClearOnEntry(this, fields);
    for (QLineEdit* f : fields) {
        f->installEventFilter(clearer);
        connect(f, &QLineEdit::returnPressed, this, search);
    }
}

// Describes the branch list once, at construction. Its lambdas keep the window's address and run
// later, on each search or editor opening, so the pane must not be used after the window is gone.
ListPaneSpec TfrmCMP::branchSpec() {
    ListPaneSpec s;
    s.name = QStringLiteral("pgBranchList");
    s.caption = QStringLiteral("지사관리");
    s.call.proc = QStringLiteral("SP_CSC_0331_V_20131205");
    s.call.placeholders = org::branchListWire().placeholders;
    // These names must be exactly the keys btnBrSearchClick sets; a name without a key makes the
    // search throw. Their order is the one the procedure takes.
    s.call.values = valuesOf(&branchValues_, {u"hdCode", u"brCode", u"tel", u"mobile", u"ceoName", u"bizNo", u"status"});
    s.call.dumpName = QStringLiteral("branch_admin_list");
    s.call.refusalCategory = kBoxInfo;
    s.readRow = [](const Row& row) { return org::branchCells(WireRow(org::branchListWire(), row), 0); };
    s.grid.checkColumn = true;
    s.grid.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                      ListColumn::text(QStringLiteral("총판명"), 90),
                      ListColumn::text(QStringLiteral("지사명"), 90),
                      ListColumn::text(QStringLiteral("대표자명"), 70),
                      ListColumn::text(QStringLiteral("연락처"), 100),
                      ListColumn::text(QStringLiteral("휴대폰번호"), 100),
                      ListColumn::text(QStringLiteral("상태"), 50),
                      ListColumn::text(QStringLiteral("주문대표번호수"), 90),
                      ListColumn::text(QStringLiteral("배달대표번호수"), 90),
                      ListColumn::text(QStringLiteral("퀵대표번호수"), 80),
                      ListColumn::text(QStringLiteral("사업자등록번호"), 100),
                      ListColumn::money(QStringLiteral("지사캐쉬"), 90),
                      ListColumn::text(QStringLiteral("가상계좌은행"), 90),
                      ListColumn::text(QStringLiteral("계좌번호"), 130),
                      ListColumn::text(QStringLiteral("등록일"), 80),
                      ListColumn::text(QStringLiteral("할증대행료"), 70),
                      ListColumn::text(QStringLiteral("할증퀵봉사료"), 80),
                      ListColumn::text(QStringLiteral("주소"), 300)};
    // Reserves hidden columns for the whole reply row; branchRow reads the same count back.
    s.grid.rawColumns = org::kBranchReplyColumns;
    // "상태" is the seventh caption, index 6, and the check column in front moves it to 7. Adding or
    // moving a column before it means changing this number.
    s.grid.rowColor = stoppedColour(7);
    s.excelName = QStringLiteral("지사관리.xls");
    s.editor = [this] { return BranchEditor(this); };
    // The editor gets the reply row rather than the displayed cells, so its fields are found by
    // their place in the reply.
    s.editorRow = [this](int record) { return branchRow(record); };
    return s;
}

// The store counterpart of branchSpec, bound to storeValues_ and to the store wire layout. Caption
// order, the status index and the raw column count have to be kept in step here too.
ListPaneSpec TfrmCMP::storeSpec() {
    ListPaneSpec s;
    s.name = QStringLiteral("pgStoreList");
    s.caption = QStringLiteral("가맹점관리");
    s.call.proc = QStringLiteral("SP_CSC_0328_V_20140121");
    s.call.placeholders = org::storeListWire().placeholders;
    // "orderStore" and "deliveryStore" both come from the one kind combo, split into two flags by
    // btnStSearchClick.
    s.call.values = valuesOf(&storeValues_, {u"hdCode", u"brCode", u"stName", u"tel", u"orderStore", u"deliveryStore",
                                              u"status", u"bizNo", u"ceoName"});
    s.call.dumpName = QStringLiteral("store_admin_list");
    s.call.refusalCategory = kBoxInfo;
    s.readRow = [](const Row& row) { return org::storeCells(WireRow(org::storeListWire(), row), 0); };
    s.grid.checkColumn = true;
    s.grid.columns = {ListColumn::integer(QStringLiteral("순번"), 40),
                      ListColumn::text(QStringLiteral("지사명"), 80),
                      ListColumn::text(QStringLiteral("가맹점명"), 110),
                      ListColumn::text(QStringLiteral("사업자번호"), 100),
                      ListColumn::text(QStringLiteral("대표자명"), 70),
                      ListColumn::text(QStringLiteral("상태"), 50),
                      ListColumn::text(QStringLiteral("종류"), 80),
                      ListColumn::text(QStringLiteral("등급"), 40),
                      ListColumn::text(QStringLiteral("연락처"), 100),
                      ListColumn::text(QStringLiteral("050번호"), 110),
                      ListColumn::text(QStringLiteral("휴대폰번호"), 100),
                      ListColumn::text(QStringLiteral("배달대표번호수"), 90),
                      ListColumn::text(QStringLiteral("주소"), 300),
                      ListColumn::money(QStringLiteral("가맹점캐쉬"), 90),
                      ListColumn::text(QStringLiteral("가상계좌은행"), 90),
                      ListColumn::text(QStringLiteral("계좌번호"), 130),
                      ListColumn::text(QStringLiteral("카드밴사"), 70),
                      ListColumn::text(QStringLiteral("터미널ID"), 90),
                      ListColumn::text(QStringLiteral("벨모르F사용유무"), 100),
                      ListColumn::text(QStringLiteral("등록일"), 80),
                      ListColumn::text(QStringLiteral("업무시간"), 100),
                      ListColumn::text(QStringLiteral("휴무일"), 110),
                      ListColumn::text(QStringLiteral("가맹비설정"), 420),
                      ListColumn::text(QStringLiteral("주문거부횟수"), 80),
                      ListColumn::text(QStringLiteral("할증배달대행료사용유무"), 130),
                      ListColumn::text(QStringLiteral("마스터ID"), 80),
                      ListColumn::text(QStringLiteral("이미지여부"), 70)};
    s.grid.rawColumns = org::kStoreReplyColumns;
    // "상태" is the sixth caption here, index 5, so with the check column it stands at 6.
    s.grid.rowColor = stoppedColour(6);
    s.excelName = QStringLiteral("가맹점관리.xls");
    s.editor = [this] { return StoreEditor(this); };
    s.editorRow = [this](int record) { return storeRow(record); };
    return s;
}

void TfrmCMP::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // Skipping them keeps the user's search and page; a show made by the program loads the window
    // afresh.
    if (!event->spontaneous())
        firstShowing();
}

// The order matters. The combos come first because the search reads the distributor from them. The
// refresh then searches the page the constructor made current, and only afterwards is the level's
// start page chosen. Menu rights come last, on top of the level's choice of tabs.
void TfrmCMP::firstShowing() {
    proc_OrgCombosFill();
    proc_OrgTabRefresh();
    share_->open();
    // The multi-store lists are loaded only for a level that sees that page, which spares the
    // others the work.
    if (org::pageShownForLevel(org::PageMultiStore, g_UserInfo.UserType)) {
        mapping_->proc_MultiStoreListFill();
        mapping_->proc_MappingCandidateLoad();
    }
    cxPageControl1->setCurrentIndex(org::startPage(g_UserInfo.UserType));
    applyMenuRights();
}

void TfrmCMP::applyMenuRights() {
    branchList_->btnExcel->setVisible(menuAllows(30103));
    // Buttons are switched both ways, but tabs are only hidden. Setting the tab to the right's
    // value would show a page that the user's level had already ruled out.
    if (!menuAllows(30201))
        cxPageControl1->setTabVisible(org::PageShare, false);
    btnStSetupCopy->setVisible(menuAllows(30311));
    storeList_->btnExcel->setVisible(menuAllows(30312));
    if (!menuAllows(30401))
        cxPageControl1->setTabVisible(org::PageMultiStore, false);
}

// Only the page in front is searched again; the other list keeps its rows until its own search
// runs.
void TfrmCMP::branchSelectionRefresh() { proc_OrgTabRefresh(); }

void TfrmCMP::proc_OrgTabRefresh() {
    switch (cxPageControl1->currentIndex()) {
    case org::PageBranch:
        btnBrSearchClick();
        break;
    case org::PageStore:
        // Refilled before the search because btnStSearchClick takes both the distributor and the
        // branch from these combos.
        proc_OrgCombosFill();
        btnStSearchClick();
        break;
    // The share and multi-store pages have no search here and stay as they are.
    default:
        break;
    }
}

void TfrmCMP::proc_OrgCombosFill() {
    // Wide levels ask the filler for an entry covering all distributors; the branch page below
    // passes "N" whatever the level.
    const QString addAll = org::isWideLevel(g_UserInfo.UserType) ? QStringLiteral("Y") : QStringLiteral("N");
    // The branch page lists distributors by name alone.
    QComboBox hdCodes, brCodes, brNames;
    // The filler wants four combos, so three local ones take the codes and branches this page has
    // no place for. They are destroyed on return; the search finds the code again from the name
    // through distributorCodeOf.
    FillHdBrCombos(&hdCodes, cboBrHdName, &brCodes, &brNames, QStringLiteral("N"), QStringLiteral("N"));
    // The store page alone passes "Y" last, and its search is the one that reads "전체" in the
    // branch combo as no branch.
    FillHdBrCombos(cboStHdCode, cboStHdName, cboStBrCode, cboStBrName, addAll, QStringLiteral("Y"));
    FillHdBrCombos(cboMultiStoreHDCode, cboMultiStoreHDName, cboMultiStoreBRCode, cboMultiStoreBRName, addAll,
                   QStringLiteral("N"));
    FillHdBrCombos(cboSelectStoreHDCode, cboSelectStoreHDName, cboSelectStoreBRCode, cboSelectStoreBRName, addAll,
                   QStringLiteral("N"));
}

void TfrmCMP::btnBrSearchClick() {
    const QString hdCode = distributorCodeOf(cboBrHdName->currentText());
    // Checked before anything changes, so a refused search leaves the old rows and criteria in
    // place.
    if (hdCode.isEmpty()) {
        ShowMessageBox(QStringLiteral("총판은 반드시 선택해야 합니다."), kBoxError);
        return;
    }
    // The whole hash is replaced, so no criterion of an earlier search survives. A level bound to
    // its own branch sends that branch's code, others send it empty. The status goes by the
    // combo's index, so the order of its items matters.
    branchValues_ = {{QStringLiteral("hdCode"), hdCode},
                     {QStringLiteral("brCode"), org::branchSearchOwnBranch(g_UserInfo.UserType) ? g_UserInfo.BrCode : QString()},
                     {QStringLiteral("tel"), withoutDashes(edtBrTel->text())},
                     {QStringLiteral("mobile"), withoutDashes(edtBrMobile->text())},
                     {QStringLiteral("ceoName"), edtBrOwner->text()},
                     {QStringLiteral("bizNo"), edtBrBizNo->text()},
                     {QStringLiteral("status"), org::statusFilterCode(cboBrStatus->currentIndex())}};
    // Must follow the assignment above, as the pane reads branchValues_ while building the call.
    runListSearch(branchList_);
}

void TfrmCMP::btnStSearchClick() {
    const QString hdCode = distributorCodeOf(cboStHdName->currentText());
    if (hdCode.isEmpty()) {
        ShowMessageBox(QStringLiteral("총판은 반드시 선택해야 합니다."), kBoxError);
        return;
    }
    // "전체" is turned into an empty code here, because branchCodeOf would not find it as a branch
    // name and would fall back to the user's own branch.
    const QString brCode = cboStBrName->currentText() == kAll ? QString() : branchCodeOf(cboStBrName->currentText());
    // One combo choice yields two flags, read below with value(), which gives empty text if the
    // list is shorter.
    const QStringList kind = org::serviceKindFlags(cboStKind->currentIndex());
    // Unticked before the new rows arrive, as a box left ticked would stand above rows nobody has
    // checked.
    storeList_->grid()->checkAllBox()->setChecked(false);
    storeValues_ = {{QStringLiteral("hdCode"), hdCode},
                    {QStringLiteral("brCode"), brCode},
                    {QStringLiteral("stName"), edtStName->text()},
                    {QStringLiteral("tel"), edtStTel->text()},
                    {QStringLiteral("orderStore"), kind.value(0)},
                    {QStringLiteral("deliveryStore"), kind.value(1)},
                    {QStringLiteral("status"), org::statusFilterCode(cboStStatus->currentIndex())},
                    {QStringLiteral("bizNo"), edtStBizNo->text()},
                    {QStringLiteral("ceoName"), edtStOwner->text()}};
    runListSearch(storeList_);
}

// Shared by both searches. The list is emptied first, so every failure below ends with an empty
// list instead of rows that no longer fit the criteria.
void TfrmCMP::runListSearch(ListPane* list) {
    ListGridModel* model = list->model();
    model->clear();
    try {
        ListFetch fetch = list->search().search();
        // A search that did not run ends without a message box from here.
        if (!fetch.ran)
            return;
        if (!fetch.result.sent) {
            ShowMessageBox(kReceiveError, kBoxError);
            return;
        }
        // A reply without pages gets the message. A malformed reply is let through instead, and
        // whatever rows were read from it are shown.
        if (fetch.result.pages == 0 && !fetch.result.malformed) {
            ShowMessageBox(kNoListText, kBoxError);
            return;
        }
        QList<QStringList> records;
        // rows and records run in parallel: the same index is the raw reply row and its cells, so
        // the raw one can decide whether the cells are kept.
        for (qsizetype i = 0; i < fetch.result.rows.size(); ++i) {
            // A row of one field or none holds no record.
            if (fetch.result.rows.at(i).size() <= 1)
                continue;
            QStringList record = fetch.records.at(i);
            // Numbered by the records kept so far, not by i, so skipped rows leave no gap. With
            // three rows of which the second has one field, the first gets 1 and the third gets 2.
            // column(0) is the place of the number column behind the check column.
            record[model->column(0)] = QString::number(records.size() + 1);
            records.append(record);
        }
        // Added in one go at the end, so an exception in the loop adds none of the rows.
        model->appendRecords(records);
    } catch (const std::exception& e) {
        // The user sees only an empty list in this case; the reason is in the daily log.
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}

void TfrmCMP::btnStSetupCopyClick() {
    // Uses the focused row and ignores the check boxes, unlike btnSelectStoreSetClick. A negative
    // record means that no row is focused.
    const int record = storeList_->grid()->currentRecord();
    if (record < 0) {
        ShowMessageBox(QStringLiteral("가맹점을 선택하세요."), kBoxInfo);
        return;
    }
    const QStringList fields = storeRow(record);
    // Names the fields of the stored row through the list's own wire layout, so the lookups do not
    // depend on column positions.
    const WireRow row(org::storeListWire(), fields);
    OwnedDialog(frm_CMPN18, this)->openFor(row[u"brName"], row[u"stName"], row[u"stCode"]);
}

namespace {

// Rebuilds a reply row from the hidden columns. rawColumn(c) turns a place in the reply into a
// model column, so element c of the result is reply field c: the code, raw column 2 of both lists,
// comes back as element 2.
QStringList replyRow(const ListPane* list, int record, int columns) {
    QStringList row;
    const ListGridModel* model = list->model();
    for (int c = 0; c < columns; ++c)
        row.append(model->value(record, model->rawColumn(c)));
    return row;
}

} // namespace

QStringList TfrmCMP::storeRow(int record) const { return replyRow(storeList_, record, org::kStoreReplyColumns); }

QStringList TfrmCMP::branchRow(int record) const { return replyRow(branchList_, record, org::kBranchReplyColumns); }

// The focused record is passed on without a test, so this also works with no row focused, for
// entering a new branch.
void TfrmCMP::btnBRInfoClick() { branchList_->openEditor(branchList_->grid()->currentRecord()); }

// Like btnBRInfoClick, it passes the record on untested.
void TfrmCMP::btnSTInfoClick() { storeList_->openEditor(storeList_->grid()->currentRecord()); }

void TfrmCMP::btnSelectStoreSetClick() {
    // Works on all checked stores, wherever the focus is.
    const QList<int> checked = storeList_->model()->checkedRecords();
    if (checked.isEmpty()) {
        ShowMessageBox(QStringLiteral("가맹점을 선택하세요."), kBoxInfo);
        return;
    }
    QList<QStringList> stores;
    for (int record : checked) {
        const QStringList fields = storeRow(record);
        const WireRow row(org::storeListWire(), fields);
        // The order is fixed: branch name, store name, branch code, store code. The dialog gets
        // bare lists without field names, so a change here must be made there too.
        stores.append({row[u"brName"], row[u"stName"], row[u"brCode"], row[u"stCode"]});
    }
    Tfrm_CMPN21* dialog = OwnedDialog(frm_CMPN21, this);
    // The stores are handed over before showing, so the dialog does not appear with an earlier
    // selection.
    dialog->setStores(stores);
    dialog->show();
    // An already open dialog may lie behind this window; raise brings it to the front.
    dialog->raise();
}

void TfrmCMP::btnBrMessageClick() {
    openMessageDialog(branchList_, QStringLiteral("선택된 지사가 없습니다."), QStringLiteral("5"), QStringLiteral("2"));
}

void TfrmCMP::btnStMessageClick() {
    openMessageDialog(storeList_, QStringLiteral("선택된 가맹점이 없습니다."), QStringLiteral("6"), QStringLiteral("3"));
}

namespace {
// A dialog of another folder, created when it is missing.
QWidget* standingDialog(const QString& className) {
    // A window already registered under the name is used again, so repeated clicks do not create a
    // second one. It may therefore still hold values from its last use.
    QWidget* window = featureWindow(className);
    return window ? window : createFeatureWindow(className, nullptr);
}
} // namespace

// The SMS dialog sends to the checked rows of the list its mode names.
void TfrmCMP::openSmsDialog(const QString& mode) {
    QWidget* window = standingDialog(QStringLiteral("Tfrm_SMS01"));
    auto* dialog = dynamic_cast<SmsSendDialog*>(window);
    // The cast also gives null for a null window, so this covers both a dialog that could not be
    // created and one without the interface. Nothing opens then.
    if (!dialog)
        return;
    // The flag and the code go together: at store level "1" with the store's code, otherwise "0"
    // with the branch's code.
    const bool storeLevel = g_UserInfo.StoreLevel == QLatin1String("1");
    dialog->setSendFields(mode, storeLevel ? QStringLiteral("1") : QStringLiteral("0"),
                          storeLevel ? g_UserInfo.StCode : g_UserInfo.BrCode);
    // The receivers are the checked rows, so the dialog's own receiver part is hidden.
    dialog->setReceiverVisible(false);
    window->show();
}

// The message dialog sends to the checked rows of the list, which it reads by the mode.
void TfrmCMP::openMessageDialog(ListPane* list, const QString& noneChecked, const QString& mode,
                                const QString& targetKind) {
    // Tested before the dialog is fetched, so a click without checked rows neither creates nor
    // resets it.
    if (list->model()->checkedRecords().isEmpty()) {
        ShowMessageBox(noneChecked, kBoxInfo);
        return;
    }
    QWidget* window = standingDialog(QStringLiteral("Tfrm_MSG02"));
    auto* dialog = dynamic_cast<MessageSendDialog*>(window);
    if (!dialog)
        return;
    // The dialog may be one used before, so it is reset first and given its mode afterwards; the
    // reset then cannot undo the mode.
    dialog->proc_MessageReset();
    dialog->setMessageMode(mode, targetKind);
    window->show();
}
