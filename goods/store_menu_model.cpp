/*
 * Holds one store's menu while it is edited and produces the entries that are sent. The full goods
 * list is the master: showGroup copies one group's goods into the view, and the edits of the view
 * write their group and order numbers back to the full list by goods number. Groups keep their
 * number for life, while their order is their position in the list. The view belongs to the group
 * last shown, so showGroup has to run before goods are moved into or out of that group.
 */
#include "goods/store_menu_model.h"

#include <QSet>

namespace {

// Text that is no number counts as 0, so " 7 " gives 7, and an empty order number sorts before 1.
int orderOf(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString menuGroupNameText(const QString& text) { return QString(text).remove(QLatin1Char(',')); }

void StoreMenuModel::clearGroups() {
    groups_.clear();
    highest_ = 0;
}

// Groups stay in the order they are added. The highest number is tracked here because addGroup
// counts on from it.
void StoreMenuModel::addLoadedGroup(const QString& name, const QString& numberText) {
    const int number = orderOf(numberText);
    groups_.append({name, number});
    highest_ = qMax(highest_, number);
}

// The view holds copies of the old goods, so it is emptied with them; showGroup fills it again.
void StoreMenuModel::setGoods(QList<MenuGoods> goods) {
    goods_ = std::move(goods);
    groupGoods_.clear();
}

void StoreMenuModel::setGoodsChecked(int row, bool checked) {
    if (row >= 0 && row < goods_.size())
        goods_[row].checked = checked;
}

void StoreMenuModel::setGroupGoodsChecked(int row, bool checked) {
    if (row >= 0 && row < groupGoods_.size())
        groupGoods_[row].checked = checked;
}

void StoreMenuModel::showGroup(int group) {
    groupGoods_.clear();
    if (group < 0 || group >= groups_.size())
        return;
    // The group number is compared as text, so a goods with "7" belongs to group 7 and one with
    // "07" does not.
    const QString number = QString::number(groups_.at(group).number);
    for (qsizetype i = goods_.size() - 1; i >= 0; --i) {
        const MenuGoods& g = goods_.at(i);
        if (g.groupNo != number)
            continue;
        const int order = orderOf(g.orderNo);
        qsizetype at = 0;
        // With A order 1, B order 2 and C order 1 in the full list, C goes in first, B after it,
        // and A lands behind C because equal orders are passed over: C, A, B.
        while (at < groupGoods_.size() && orderOf(groupGoods_.at(at).orderNo) <= order)
            ++at;
        groupGoods_.insert(at, {false, g.name, g.price, g.orderNo, g.goodsNo});
    }
}

// Expects a trimmed name, as addGroup and renameGroup pass it. The comparison is exact, so names
// that differ in case are different groups.
QString StoreMenuModel::nameRefusal(const QString& name) const {
    if (name.isEmpty())
        return kMenuGroupNameEmpty;
    if (name == kMenuAllGroupName || name == kMenuNoGroupName)
        return kMenuGroupNameReserved;
    for (const MenuGroup& g : groups_)
        if (g.name == name)
            return kMenuGroupNameTaken;
    return {};
}

QString StoreMenuModel::addGroup(const QString& text) {
    const QString name = text.trimmed();
    if (QString refusal = nameRefusal(name); !refusal.isEmpty())
        return refusal;
    changed_ = true;
    // A number is not given twice until the groups are cleared: with 7 as the highest, the new
    // group gets 8, and if that one is deleted the next gets 9.
    groups_.append({name, ++highest_});
    return {};
}

QString StoreMenuModel::renameGroup(int group, const QString& text) {
    const QString name = text.trimmed();
    if (QString refusal = nameRefusal(name); !refusal.isEmpty())
        return refusal;
    changed_ = true;
    if (group < 0 || group >= groups_.size())
        return kMenuRenameWithoutGroup;
    groups_[group].name = name;
    const QString number = QString::number(groups_.at(group).number);
    // Each goods carries a copy of its group's name, so the copies are renamed with the group; the
    // number tells which goods belong to it.
    for (MenuGoods& g : goods_)
        if (g.groupNo == number)
            g.groupName = name;
    return {};
}

QString StoreMenuModel::deleteGroup(int group) {
    if (group < 0 || group >= groups_.size())
        return kMenuDeleteWithoutGroup;
    const QString number = QString::number(groups_.at(group).number);
    for (MenuGoods& g : goods_)
        if (g.groupNo == number)
            g.groupName = kMenuNoGroupName;
    groups_.removeAt(group);
    changed_ = true;
    return {};
}

int StoreMenuModel::goodsRow(const QString& goodsNo) const {
    for (int i = 0; i < goods_.size(); ++i)
        if (goods_.at(i).goodsNo == goodsNo)
            return i;
    return -1;
}

// Goods already present and the next order number are both taken from the view, so it must be
// showing this same group. With three goods in view, two newly checked ones get orders 4 and 5.
QString StoreMenuModel::intoGroup(int group) {
    if (group < 0 || group >= groups_.size())
        return kMenuIntoWithoutGroup;
    const MenuGroup& target = groups_.at(group);
    QSet<QString> inGroup;
    for (const MenuGroupGoods& g : std::as_const(groupGoods_))
        inGroup.insert(g.goodsNo);
    for (MenuGoods& g : goods_) {
        if (!g.checked || inGroup.contains(g.goodsNo))
            continue;
        const QString order = QString::number(groupGoods_.size() + 1);
        groupGoods_.append({false, g.name, g.price, order, g.goodsNo});
        // Noting the number at once keeps a second row with the same goods number from being added
        // in the same pass.
        inGroup.insert(g.goodsNo);
        g.checked = false;
        g.groupName = target.name;
        g.groupNo = QString::number(target.number);
        g.orderNo = order;
    }
    changed_ = true;
    return {};
}

QString StoreMenuModel::outOfGroup(int group) {
    if (group < 0 || group >= groups_.size())
        return kMenuOutWithoutGroup;
    // Walked from the end, because removing a row shifts the ones after it and those have been
    // visited already.
    for (qsizetype i = groupGoods_.size() - 1; i >= 0; --i) {
        if (!groupGoods_.at(i).checked)
            continue;
        const int row = goodsRow(groupGoods_.at(i).goodsNo);
        if (row < 0)
            continue;
        goods_[row].groupName = kMenuNoGroupName;
        goods_[row].groupNo = QString::number(kMenuNoGroupNumber);
        goods_[row].orderNo = QStringLiteral("0");
        groupGoods_.removeAt(i);
    }
    changed_ = true;
    // Closes the gaps: when B leaves A, B, C, D, the rest become A 1, C 2, D 3, in the view and in
    // the full list alike.
    for (int i = 0; i < groupGoods_.size(); ++i) {
        const QString order = QString::number(i + 1);
        groupGoods_[i].orderNo = order;
        if (const int row = goodsRow(groupGoods_.at(i).goodsNo); row >= 0)
            goods_[row].orderNo = order;
    }
    return {};
}

template <class T> bool StoreMenuModel::swapRows(QList<T>& rows, int row, int by) {
    const int other = row + by;
    if (row < 0 || row >= rows.size() || other < 0 || other >= rows.size())
        return false;
    rows.swapItemsAt(row, other);
    changed_ = true;
    return true;
}

// Just the position changes; the group keeps its number, and the new order shows in the order of
// groupEntries.
bool StoreMenuModel::moveGroup(int row, int by) { return swapRows(groups_, row, by); }

bool StoreMenuModel::moveGoods(int row, int by) { return swapRows(goods_, row, by); }

// The range is checked here as well because the full list is written before swapRows makes its own
// check. Moving row 2 up by one gives its goods order 2 and the goods it displaces order 3.
bool StoreMenuModel::moveGroupGoods(int row, int by) {
    const int other = row + by;
    if (row < 0 || row >= groupGoods_.size() || other < 0 || other >= groupGoods_.size())
        return false;
    if (const int moved = goodsRow(groupGoods_.at(row).goodsNo); moved >= 0)
        goods_[moved].orderNo = QString::number(other + 1);
    if (const int displaced = goodsRow(groupGoods_.at(other).goodsNo); displaced >= 0)
        goods_[displaced].orderNo = QString::number(row + 1);
    return swapRows(groupGoods_, row, by);
}

QStringList StoreMenuModel::groupEntries() const {
    QStringList entries;
    for (const MenuGroup& g : groups_)
        entries.append(QString::number(g.number) + QLatin1Char(',') + g.name + QLatin1Char(','));
    return entries;
}

// Each goods of the full list is sent, ungrouped ones too: goods 1001 at place 2 of group 3
// becomes "1001,3,2,".
QStringList StoreMenuModel::goodsEntries() const {
    QStringList entries;
    for (const MenuGoods& g : goods_)
        entries.append(g.goodsNo + QLatin1Char(',') + g.groupNo + QLatin1Char(',') + g.orderNo + QLatin1Char(','));
    return entries;
}
