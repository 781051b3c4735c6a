/*
 * Shows the users in a list pane under a filter row, and opens the user editor or the rights
 * dialog on the current row. A search turns the names picked in the filter into codes, keeps them
 * in values_ and starts the pane, whose request reads values_ and the three text edits. A reply
 * row is kept twice: as formatted visible columns and as hidden raw columns, from which the editor
 * and the rights dialog get their data. Closing the window only minimises or hides it, so its
 * state lasts until the next opening.
 */
#include "admin/tfrm_usr.h"

#include "admin/tfrm_usr10.h"
#include "admin/tfrm_usr11.h"
#include "core/master/master_data.h"
#include "core/session/branch_selection.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/phone_text.h"
#include "core/text/vcl_color.h"
#include "core/ui/combo_fillers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

QPointer<Tfrm_USR> frm_USR;

namespace {

const QString kAll = QStringLiteral("전체");
const ProcSchema& listWire() { return procSchema(u"SP_CSC_0503_GET_USR_LIST"); }
// 정지 and 종료 rows stand out.
constexpr qint32 kStoppedRowColor = 0x00DDDDFF;   // RGB 255, 221, 221 as a VCL colour
// Counted from 0, with No as column 0. It has to follow when a column is moved in paneSpec and
// listRow, or the row colour tests the wrong text.
constexpr int kStatusColumn = 7;                   // declared column 상태

QString statusText(const QString& code) {
    if (code == QLatin1String("Y"))
        return QStringLiteral("정상");
    if (code == QLatin1String("S"))
        return QStringLiteral("정지");
    if (code == QLatin1String("E"))
        return QStringLiteral("종료");
    return {};
}

// Takes the date as eight digits and puts the dashes in: "20240315" becomes "2024-03-15". An empty
// date stays empty, so no lone dashes show in the grid.
QString leavingDateText(const QString& date) {
    if (date.isEmpty())
        return {};
    return date.mid(0, 4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2);
}

// Levels 10, 40 to 42, 70 and 71 pass. The result becomes the "Y" or "N" that
// proc_HdBrCombosReload hands to the combo filler.
bool seesAllBranches(const QString& userType) {
    const int level = UserLevel(userType, 40);
    return level == 10 || (level >= 40 && level <= 42) || level == 70 || level == 71;
}

} // namespace

Tfrm_USR::Tfrm_USR(QWidget* owner) : ListWindow(QStringLiteral("frm_USR"), owner) {
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("frm_USR"));
    setWindowTitle(QStringLiteral("사용자"));
    pages()->setObjectName(QStringLiteral("cxPageControl1"));
    // The pane has to exist before the filter, which is created as its child. The spec is
    // therefore built while the edits of the form are not there yet.
    pane_ = addPane(paneSpec());
    filter_ = new QWidget(pane_);
    setupUi(filter_);
    pane_->extraCriteria()->addWidget(filter_);
    // The list's own buttons are the window's, under their own captions.
    pane_->btnSearch->hide();
    pane_->btnExcel->hide();
    cboUsrHdCode = new QComboBox(filter_);
    cboUsrHdCode->setObjectName(QStringLiteral("cboUsrHdCode"));
    cboUsrBrCode = new QComboBox(filter_);
    cboUsrBrCode->setObjectName(QStringLiteral("cboUsrBrCode"));
    for (QComboBox* hidden : {cboUsrHdCode, cboUsrBrCode})
        hidden->hide();
    pane_->grdList->setObjectName(QStringLiteral("cxMngUserList"));

    connect(btnUsrSearch, &QPushButton::clicked, this, &Tfrm_USR::btnUsrSearchClick);
    connect(btnUsrInfo, &QPushButton::clicked, this, &Tfrm_USR::btnUsrInfoClick);
    connect(btnUsrExcelSave, &QPushButton::clicked, this, &Tfrm_USR::btnUsrExcelSaveClick);
    connect(btnUsrAuthSet, &QPushButton::clicked, this, &Tfrm_USR::btnUsrAuthSetClick);
    for (QLineEdit* edit : {advEdtPart01, advEdtPart02, advEdtPart03}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, &Tfrm_USR::btnUsrSearchClick);
    }
    // Runs after setupUi and after the two hidden code combos are made, because the filler is
    // given all four combos.
    proc_HdBrCombosReload();
    frm_USR = this;
}

ListPaneSpec Tfrm_USR::paneSpec() {
    ListPaneSpec spec;
    spec.name = QStringLiteral("tabUsrMng");
    spec.caption = QStringLiteral("사용자관리");
    spec.call.proc = QStringLiteral("SP_CSC_0503_GET_USR_LIST");
    spec.call.placeholders = listWire().placeholders;
    // Captures which field of values_ to read, not its present content, so a request picks up what
    // the last accepted search stored.
    const auto value = [this](QString SearchValues::*field) {
        return ListValue::computed([this, field] { return values_.*field; });
    };
    // Takes the address of the member pointer, because setupUi has not yet created the edits when
    // the spec is built. The pointer is followed only when the value is asked for; capturing the
    // pointer itself would keep an unset one.
    const auto text = [](QLineEdit* const* edit) {
        return ListValue::computed([edit] { return (*edit)->text(); });
    };
    spec.call.values = {value(&SearchValues::hd).input(u"hdCode"),     value(&SearchValues::br).input(u"brCode"),
                        text(&advEdtPart01).input(u"userId"),          text(&advEdtPart02).input(u"userName"),
                        text(&advEdtPart03).input(u"stName"),          value(&SearchValues::status).input(u"status"),
                        value(&SearchValues::group).input(u"userGroup")};
    spec.call.dumpName = QStringLiteral("usr_list");
    // Every row carries the user's password: only the request is dumped.
    spec.call.noReplyDump = true;
    spec.call.noDataText = QStringLiteral("사용자 정보를 불러오는데 실패하였습니다.\r\n");
    spec.call.refusalCategory = kBoxInfo;
    spec.readRow = [this](const Row& row) { return listRow(WireRow(listWire(), row)); };
    spec.rowRule = {2, int(listWire().columns.size()), QStringLiteral("USR[btnUsrSearchClick]")};
    spec.grid.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                         ListColumn::text(QStringLiteral("지사명"), 100),
                         ListColumn::text(QStringLiteral("가맹점명"), 120),
                         ListColumn::text(QStringLiteral("사용자레벨"), 90),
                         ListColumn::text(QStringLiteral("아이디"), 90),
                         ListColumn::text(QStringLiteral("사용자명"), 90),
                         ListColumn::text(QStringLiteral("관리자단말기연락처"), 120),
                         ListColumn::text(QStringLiteral("상태"), 50),
                         ListColumn::text(QStringLiteral("등록일자"), 90),
                         ListColumn::text(QStringLiteral("퇴직일자"), 90),
                         ListColumn::text(QStringLiteral("사용자메모"), 200)};
    // The whole reply row is kept behind the visible columns, one raw column for each column of
    // the schema. replyRowOf depends on this count to rebuild the row.
    spec.grid.rawColumns = int(listWire().columns.size());
    spec.grid.rowColor = [](const QStringList& record) {
        const QString status = record.value(kStatusColumn);
        return status == QStringLiteral("정지") || status == QStringLiteral("종료") ? kStoppedRowColor : kVclNone;
    };
    spec.excelName = QStringLiteral("사용자리스트.xls");
    spec.editor = [this] { return editor(); };
    spec.editorRow = [this](int record) { return replyRowOf(record); };
    return spec;
}

QStringList Tfrm_USR::listRow(const WireRow& reply) {
    // The values must stand in the order of the columns declared in paneSpec. The number counts up
    // over the rows of one search, and btnUsrSearchClick sets it back to 0. The registration date
    // keeps its first ten characters, so "2024-03-15 10:20:30" shows as "2024-03-15".
    return {QString::number(++rowNumber_),
            reply[u"brName"],
            reply[u"stName"],
            reply[u"levelName"],
            reply[u"userId"],
            reply[u"userName"],
            FormatPhoneNumber(reply[u"tel"]),
            statusText(reply[u"status"]),
            reply[u"regDate"].left(10),
            leavingDateText(reply[u"leaveDate"]),
            reply[u"memo"]};
}

// Gives the reply fields back in schema order, unformatted, so that a WireRow over the same schema
// can read them by name.
QStringList Tfrm_USR::replyRowOf(int record) const {
    const ListGridModel* model = pane_->model();
    QStringList row;
    for (int c = 0; c < int(listWire().columns.size()); ++c)
        row.append(model->value(record, model->rawColumn(c)));
    return row;
}

void Tfrm_USR::proc_HdBrCombosReload() {
    FillHdBrCombos(cboUsrHdCode, cboUsrHdName, cboUsrBrCode, cboUsrBrName,
                   seesAllBranches(g_UserInfo.UserType) ? QStringLiteral("Y") : QStringLiteral("N"),
                   QStringLiteral("Y"));
}

void Tfrm_USR::proc_BranchRefresh() {
    lblBelong->setText(BranchSelectionText(g_SelBrNo));
    // The combos are reloaded before the search, since the search takes the distributor and branch
    // from their current texts.
    proc_HdBrCombosReload();
    btnUsrSearchClick();
}

void Tfrm_USR::btnUsrSearchClick() {
    SearchValues v;
    v.hd = g_UserInfo.HdCode;
    // The name shown is looked up in the branch table and the first match gives the code. Without
    // a match the user's own distributor stays in place.
    for (int i = 0; i < g_BranchCodes.size(); ++i)
        if (g_BranchList.at(i).HdName() == cboUsrHdName->currentText()) {
            v.hd = g_BranchList.at(i).HdCode();
            break;
        }
    // "전체" leaves the branch code empty. Any other name starts from the user's own branch and is
    // replaced by the first branch in the table with that name.
    if (cboUsrBrName->currentText() != kAll) {
        v.br = g_UserInfo.BrCode;
        for (int i = 0; i < g_BranchCodes.size(); ++i)
            if (g_BranchList.at(i).BrName() == cboUsrBrName->currentText()) {
                v.br = g_BranchList.at(i).BrCode();
                break;
            }
    }
    static const char* statuses[] = {"", "Y", "S", "E"};
    // Position 0 sends an empty status, and 1, 2 and 3 send Y, S and E. The clamp also turns -1, a
    // combo without a selection, into position 0.
    v.status = QString::fromLatin1(statuses[qBound(0, cboUsrUse->currentIndex(), 3)]);
    v.group = cboUsrLevel->currentIndex() > 0 ? QString::number(cboUsrLevel->currentIndex()) : QString();
    // Refused before values_ is replaced, so the values of the previous search stay as they were.
    if (v.hd.isEmpty()) {
        ShowMessageBox(QStringLiteral("총판정보를 선택해야 합니다.\r\n"), kBoxError);
        return;
    }
    // Both are set before the search starts: the request reads values_, and listRow counts from
    // rowNumber_.
    values_ = v;
    rowNumber_ = 0;
    pane_->runSearch();
}

void Tfrm_USR::advEdtPart01Enter() {
    for (QLineEdit* edit : {advEdtPart01, advEdtPart02, advEdtPart03})
        edit->clear();
}

bool Tfrm_USR::eventFilter(QObject* watched, QEvent* event) {
    // Focus entering one of the three edits empties all of them, the entered one included, so text
    // typed in one is gone once another is entered. The event is still passed on, and the edit
    // gets its focus as usual.
    if (event->type() == QEvent::FocusIn &&
        (watched == advEdtPart01 || watched == advEdtPart02 || watched == advEdtPart03))
        advEdtPart01Enter();
    return ListWindow::eventFilter(watched, event);
}

Tfrm_USR10* Tfrm_USR::editor() {
    // The result of new is not needed, because the constructor sets frm_USR10 itself. This window
    // is the owner.
    if (!frm_USR10)
        new Tfrm_USR10(this);
    return frm_USR10;
}

void Tfrm_USR::btnUsrInfoClick() {
    // The store part is put away first; loadUser shows it again when the loaded user has a store
    // level.
    editor()->showStorePart(false);
    pane_->openEditor(pane_->grid()->currentRecord());
}

void Tfrm_USR::cxMngUserListCellDblClick() { pane_->editCurrent(); }

void Tfrm_USR::btnUsrAuthSetClick() {
    // Made once and then reused. The dialog gets the address of rightsBuffer, so the copied rights
    // text is held by this window.
    if (!rights_)
        rights_ = new Tfrm_USR11(this, &rightsBuffer);
    const int record = pane_->grid()->currentRecord();
    if (record < 0)
        return;
    const QStringList fields = replyRowOf(record);
    const WireRow row(listWire(), fields);
    const int level = UserLevel(row[u"level"], 20);
    // Levels 20 to 22 are store users, who get a message and no rights dialog.
    if (level >= 20 && level <= 22) {
        ShowMessageBox(QStringLiteral("가맹점 사용자는 권한설정을 하지 않습니다."), kBoxInfo);
        return;
    }
    rights_->openFor(row[u"userId"], row[u"levelName"], row[u"level"]);
}

void Tfrm_USR::btnUsrExcelSaveClick() { pane_->exportXls(); }

void Tfrm_USR::showEvent(QShowEvent* event) {
    ListWindow::showEvent(event);
    // Decided again at each show, so the two buttons follow the menu rights held at that moment.
    btnUsrExcelSave->setVisible(menuRight(menuPositionOf(50103)));
    btnUsrAuthSet->setVisible(menuRight(menuPositionOf(50201)));
}

void Tfrm_USR::closeEvent(QCloseEvent* event) {
    // The window and its rights buffer stay for the run; closing only puts it aside.
    event->ignore();
    if (frm_USR10)
        frm_USR10->close();
    // Inside an MDI area the parent is the QMdiSubWindow, and that frame is minimised. Without one
    // the window hides itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMinimized();
    else
        hide();
}

void Tfrm_USR::branchSelectionRefresh() { proc_BranchRefresh(); }

void Tfrm_USR::reloadAfterResync() { proc_HdBrCombosReload(); }
