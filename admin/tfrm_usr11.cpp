/*
 * Shows one user's menu rights as a tree grouped by main menu and lets an operator switch, copy,
 * apply and save them. openFor first loads the menu list into table_ and then lays the user's
 * saved rights over those rows; the menu load clears table_, so the two must keep that order.
 * table_ holds the data and the model mirrors it: rebuildView recreates the tree when the rows
 * change, refreshRights rewrites only the right cells when just the flags do. Copy and apply pass
 * the rights through the owner's buffer, and edits reach the server only with the save.
 */
#include "admin/tfrm_usr11.h"

#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace {

// The header labels and the cells list in rebuildView use this same order; a column added here has
// to be added in both.
enum ViewColumn { SubMenu, MenuName, Right, Description, ViewColumns };
const QColor kHeadRowColor(255, 221, 221);
// Kept on the SubMenu cell: the row's index in table_.rows(), while Qt::UserRole itself holds the
// menu code.
constexpr int kTableRowRole = Qt::UserRole + 1;

QString rightText(QChar right) { return right == QLatin1Char('1') ? QStringLiteral("O") : QStringLiteral("X"); }

// What the three requests share: a page that does not parse or is refused ends the request.
ProcCall rightsCall(ProcCall call, const QString& dump) {
    call.dump(dump).stopAtBadPage().refusalPrefix(QString());
    return call;
}

ProcCall rightsCall(const QString& proc, const QString& dump) {
    ProcCall call(proc);
    call.dump(dump).stopAtBadPage().refusalPrefix(QString());
    return call;
}

} // namespace

Tfrm_USR11::Tfrm_USR11(QWidget* owner, QString* rightsBuffer)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), rightsBuffer_(rightsBuffer) {
    setupUi(this);
    model_ = new QStandardItemModel(this);
    cxgMemberPer->setModel(model_);
    cxgMemberPer->header()->setSectionsMovable(false);
    cxgMemberPer->setSortingEnabled(false);
    connect(cxgMemberPer, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        // Main menu rows have no valid parent, so a click on them, or on a column other than the
        // right, changes nothing.
        if (index.column() != Right || !index.parent().isValid())
            return;
        // index.row() counts within the group, so it cannot address table_: the first menu of a
        // second group has row 0 there, yet is row 5 of the table when the first group holds the
        // five rows before it.
        const int row = index.siblingAtColumn(SubMenu).data(kTableRowRole).toInt();
        cxgMemberPerColumn4PropertiesEditValueChanged(row, table_.rows().at(row).right != QLatin1Char('1'));
    });
    connect(btnUsrAuthCopy, &QPushButton::clicked, this, &Tfrm_USR11::btnUsrAuthCopyClick);
    connect(btnUsrAuthApply, &QPushButton::clicked, this, &Tfrm_USR11::btnUsrAuthApplyClick);
    connect(btnUsrAuthSave, &QPushButton::clicked, this, &Tfrm_USR11::btnUsrAuthSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::hide);
}

// Without an owner's buffer a static string stands in, shared by all dialogs made that way, so
// callers need no null check.
QString& Tfrm_USR11::buffer() {
    static QString none;
    return rightsBuffer_ ? *rightsBuffer_ : none;
}

void Tfrm_USR11::openFor(const QString& userId, const QString& levelName, const QString& level) {
    edtUsrId->setText(userId);
    edtLevelName->setText(levelName);
    edtLevelCode->setText(level);
    level_ = level;
    proc_MenuListLoad(level);
    proc_UserAuthLoad(userId);
    if (QWidget* owner = parentWidget()) {
        // Centres the dialog on its owner: an owner centre of (800, 500) and a size of 600 by 400
        // give (500, 300).
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void Tfrm_USR11::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The buffer can hold rights copied in an earlier opening, so the button's state is set anew
    // at each show.
    btnUsrAuthApply->setEnabled(!buffer().isEmpty());
}

void Tfrm_USR11::proc_MenuListLoad(const QString& level) {
    // The old rows go first, from table and tree alike, so every early return below leaves an
    // empty list instead of another user's menus.
    table_.clear();
    rebuildView();
    const int n = UserLevel(level, 20);
    if (n >= 20 && n <= 22) {
        ShowMessageBox(QStringLiteral("가맹점 사용자는 권한을 설정하지 않습니다."), kBoxInfo);
        return;
    }
    const ProcResult r = RunProc(rightsCall(QStringLiteral("SP_SYS_0201_V_20131028"), QStringLiteral("user_menu_list"))
                                     .set(u"editionCode", g_EditionCode));
    if (!r.sent)
        return;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("메뉴리스트 정보가 없거나 가져오는데 실패하였습니다.\r\n"), kBoxError);
        return;
    }
    for (const Row& row : r.rows)
        if (row.size() > 1)
            table_.appendReplyRow(row, level);
    rebuildView();
}

void Tfrm_USR11::proc_UserAuthLoad(const QString& userId) {
    if (userId.isEmpty()) {
        ShowMessageBox(QStringLiteral("사용자가 없습니다."), kBoxInfo);
        return;
    }
    const ProcResult r = RunProc(
        rightsCall(ProcCall(QStringLiteral("SP_SYS_0213_GET_USR_AUTH")).set(u"userId", userId),
                   QStringLiteral("user_auth_list")));
    if (!r.sent)
        return;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("사용자 권한 정보가 없거나 가져오는데 실패하였습니다.\r\n"), kBoxError);
        return;
    }
    // The row's whole text is one rights text, however many fields it split into.
    for (const Row& row : r.rows)
        table_.apply(row.join(kFieldSep));
    refreshRights();
}

void Tfrm_USR11::cxgMemberPerColumn4PropertiesEditValueChanged(int row, bool on) {
    if (row < 0 || row >= table_.rows().size())
        return;
    // The view is refreshed whether or not change() refuses, so it shows what table_ holds; the
    // refusal is told afterwards.
    const QString refusal = table_.change(row, on, level_);
    refreshRights();
    if (!refusal.isEmpty())
        ShowMessageBox(refusal, kBoxInfo);
}

void Tfrm_USR11::btnUsrAuthCopyClick() {
    buffer() = table_.rightsText();
    btnUsrAuthApply->setEnabled(true);
}

void Tfrm_USR11::btnUsrAuthApplyClick() {
    if (buffer().isEmpty()) {
        btnUsrAuthApply->setEnabled(false);
        ShowMessageBox(QStringLiteral("저장된 권한이 삭제되거나, 잘못되었습니다.\r\n다시 복사 후 적용해주세요."), kBoxInfo);
        return;
    }
    // A master's rights copied to another user leave the user administration's rights behind.
    table_.apply(buffer(), level_);
    refreshRights();
}

void Tfrm_USR11::btnUsrAuthSaveClick() {
    const QString id = edtUsrId->text().trimmed();
    if (id.isEmpty()) {
        ShowMessageBox(QStringLiteral("사용자가 없습니다."), kBoxInfo);
        return;
    }
    const ProcResult r = RunProc(rightsCall(QStringLiteral("SP_SYS_0202_MOD_CS_MENU_AUTH"), QStringLiteral("user_auth_save"))
                                     .set(u"userId", id)
                                     .set(u"menuVer", g_UserInfo.MenuVer)
                                     .set(u"rightsText", table_.rightsText()));
    if (!r.sent)
        return;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("사용자 권한 정보를 저장하는데 실패하였습니다.\r\n"), kBoxError);
        return;
    }
    if (r.ok)
        for (int page = 0; page < r.pages; ++page)
            ShowMessageBox(QStringLiteral("정상적으로 저장하였습니다."), kBoxInfo);
}

QModelIndex Tfrm_USR11::rightIndex(int row) const { return QModelIndex(rightCells_.value(row)); }

void Tfrm_USR11::rebuildView() {
    model_->clear();
    model_->setHorizontalHeaderLabels(
        {QStringLiteral("서브메뉴"), QStringLiteral("메뉴명"), QStringLiteral("사용유무"), QStringLiteral("설명")});
    rightCells_.clear();
    QHash<QString, QStandardItem*> groups;
    const QList<MenuRightRow>& rows = table_.rows();
    for (int i = 0; i < rows.size(); ++i) {
        const MenuRightRow& r = rows.at(i);
        // group is a reference into the hash, so assigning it below stores the new item for later
        // rows of the same main menu, even if they are not adjacent.
        QStandardItem*& group = groups[r.mainName];
        if (!group) {
            group = new QStandardItem(r.mainName);
            group->setEditable(false);
            model_->appendRow(group);
        }
        QList<QStandardItem*> cells{new QStandardItem(r.subName), new QStandardItem(r.menuName),
                                    new QStandardItem(rightText(r.right)), new QStandardItem(r.description)};
        cells.at(SubMenu)->setData(i, kTableRowRole);
        cells.at(SubMenu)->setData(r.code, Qt::UserRole);
        for (QStandardItem* cell : cells) {
            cell->setEditable(false);
            if (r.isHead())
                cell->setBackground(kHeadRowColor);
        }
        group->appendRow(cells);
        // An item has a valid index only once it is in the model, so this must follow both
        // appendRow calls.
        rightCells_.append(cells.at(Right)->index());
    }
    for (int g = 0; g < model_->rowCount(); ++g)
        cxgMemberPer->setFirstColumnSpanned(g, QModelIndex(), true);
    cxgMemberPer->expandAll();
    // The names are what a right is chosen by: their columns show them whole.
    for (const int column : {SubMenu, MenuName}) {
        // Widths only grow: a column at 120 whose names need 90 goes back to 120, one whose names
        // need 160 stays at 160.
        const int was = cxgMemberPer->columnWidth(column);
        cxgMemberPer->resizeColumnToContents(column);
        if (cxgMemberPer->columnWidth(column) < was)
            cxgMemberPer->setColumnWidth(column, was);
    }
}

void Tfrm_USR11::refreshRights() {
    const QList<MenuRightRow>& rows = table_.rows();
    for (int i = 0; i < rows.size() && i < rightCells_.size(); ++i)
        model_->setData(rightCells_.at(i), rightText(rows.at(i).right));
}
