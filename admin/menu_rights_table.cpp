/*
 * Keeps a user's menu rights as rows whose right is '1' or '0', filled from menu-list replies and
 * then overlaid by stored rights text. Rows are matched by the six-digit code, and its first four
 * digits tie a sub-menu's items to its head. apply takes heads and items as the text gives them;
 * change is the path that keeps the two in step, through followHead.
 */
#include "admin/menu_rights_table.h"

#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/wire/wire_row.h"

void MenuRightsTable::appendReplyRow(const QStringList& columns, const QString& level) {
    const WireRow menu(procSchema(u"SP_SYS_0201_V_20131028"), columns);
    MenuRightRow row;
    row.mainName = menu[u"mainMenuName"];
    row.subName = menu[u"subMenuName"];
    row.menuName = menu[u"menuName"];
    row.code = menu[u"mainCode"] + menu[u"subCode"] + menu[u"itemCode"];
    row.description = menu[u"description"];
    const QString flag = func_UserTypeFlag(menu[u"defaultFlags"], level);
    // Anything but "1", an empty flag included, counts as no right.
    row.right = flag == QLatin1String("1") ? QLatin1Char('1') : QLatin1Char('0');
    rows_.append(std::move(row));
}

int MenuRightsTable::find(const QString& code) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).code == code)
            return i;
    return -1;
}

QString MenuRightsTable::rightsText() const {
    QString text;
    QString previous;
    for (const MenuRightRow& row : rows_) {
        // Codes 050100 and 050200 with right 1 give "0501001,0502001"; a following 060100 is
        // joined with "/" because its first two digits differ.
        if (!text.isEmpty())
            text += row.code.left(2) == previous.left(2) ? QLatin1Char(',') : QLatin1Char('/');
        text += row.code + row.right;
        previous = row.code;
    }
    return text;
}

bool MenuRightsTable::mayHoldMasterRights(const QString& level) {
    const int n = UserLevel(level, 10);
    return n == 32 || n == 42;
}

bool MenuRightsTable::isMasterRight(const QString& code) {
    return code == QLatin1String("050200") || code == QLatin1String("050201");
}

void MenuRightsTable::apply(const QString& rightsText, const QString& masterRuleLevel) {
    const bool masterRule = !masterRuleLevel.isEmpty() && !mayHoldMasterRights(masterRuleLevel);
    forEachRightsEntry(rightsText, [&](const QString& entry) {
        // Six digits of code need a seventh character, the right, so shorter entries are skipped.
        if (entry.size() <= 6)
            return;
        const int row = find(entry.left(6));
        if (row < 0)
            return;
        QChar right = entry.at(6);
        if (masterRule && isMasterRight(entry.left(6)))
            right = QLatin1Char('0');
        rows_[row].right = right;
    });
}

QString MenuRightsTable::change(int row, bool on, const QString& level) {
    if (row < 0 || row >= rows_.size())
        return {};
    // A refusal also clears the right and returns before the head is touched.
    if (!mayHoldMasterRights(level) && isMasterRight(rows_.at(row).code)) {
        rows_[row].right = QLatin1Char('0');
        return kMasterRightsOnly;
    }
    rows_[row].right = on ? QLatin1Char('1') : QLatin1Char('0');
    followHead(row);
    return {};
}

void MenuRightsTable::followHead(int row) {
    const MenuRightRow& changed = rows_.at(row);
    const QString sub = changed.code.left(4);
    if (changed.isHead()) {
        for (MenuRightRow& r : rows_)
            if (r.code.left(4) == sub)
                r.right = changed.right;
        return;
    }
    // An item change turns the head on only when each item of the sub-menu is on.
    int head = -1;
    bool all = true;
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i).code.left(4) != sub)
            continue;
        if (rows_.at(i).isHead())
            head = i;
        else if (rows_.at(i).right != QLatin1Char('1'))
            all = false;
    }
    if (head >= 0)
        rows_[head].right = all ? QLatin1Char('1') : QLatin1Char('0');
}
