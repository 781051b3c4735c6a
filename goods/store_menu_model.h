#pragma once
// One store's menu as the page "가맹점메뉴관리" edits it: the full goods list, which carries
// each goods' group number, group name and order number and is what the apply sends; the
// named groups in their order; and the goods of the focused group, a view rebuilt from the
// full list. Every edit is local until the apply; each one sets the unsaved-changes flag.
#include <QList>
#include <QString>
#include <QStringList>

inline const QString kMenuAllGroupName = QStringLiteral("전체");
inline const QString kMenuNoGroupName = QStringLiteral("미분류");
inline constexpr int kMenuAllGroupNumber = 0;
inline constexpr int kMenuNoGroupNumber = 999;

inline const QString kMenuGroupNameEmpty = QStringLiteral("그룹명을 입력하세요");
inline const QString kMenuGroupNameReserved = QStringLiteral("전체, 미분류라는 그룹명은 등록/수정을 할 수 없습니다.");
inline const QString kMenuGroupNameTaken = QStringLiteral("이미 등록된 그룹명입니다.");
inline const QString kMenuRenameWithoutGroup = QStringLiteral("수정할 그룹을 선택해 주세요.");
inline const QString kMenuDeleteWithoutGroup = QStringLiteral("삭제 할 그룹을 선택하세요.");
inline const QString kMenuIntoWithoutGroup = QStringLiteral("상품을 이동할 그룹을 선택하세요");
inline const QString kMenuOutWithoutGroup = QStringLiteral("상품을 삭제할 그룹을 선택하세요");

// A goods of the full list.
struct MenuGoods {
    bool checked = false;
    QString name;
    QString groupName;
    QString goodsNo;
    QString storeCode;
    QString price;       // as the server sent it
    QString groupNo;     // compared as text
    QString orderNo;     // the order within its group
};

struct MenuGroup {
    QString name;
    int number = 0;
};

// A goods of the focused group's view.
struct MenuGroupGoods {
    bool checked = false;
    QString name;
    QString price;
    QString orderNo;
    QString goodsNo;
};

// The group name as the name box keeps it: a name travels inside the comma-separated group
// batch, so it can never carry a comma.
QString menuGroupNameText(const QString& text);

class StoreMenuModel {
public:
    // Loading: the groups emptied with the highest number back to 0, then each group row.
    void clearGroups();
    void addLoadedGroup(const QString& name, const QString& numberText);
    void setGoods(QList<MenuGoods> goods);

    const QList<MenuGroup>& groups() const { return groups_; }
    const QList<MenuGoods>& goods() const { return goods_; }
    const QList<MenuGroupGoods>& groupGoods() const { return groupGoods_; }
    int highestGroupNumber() const { return highest_; }
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    void setGoodsChecked(int row, bool checked);
    void setGroupGoodsChecked(int row, bool checked);

    // The view of a group (-1: none, the view empty): the full list walked from its last row
    // to its first, each goods of the group inserted before the first row with a larger order
    // number, so goods with equal order numbers come in the reverse of their full-list order.
    void showGroup(int group);

    // Each returns the refusal to show, empty when the edit was made.
    QString addGroup(const QString& text);
    QString renameGroup(int group, const QString& text);
    QString deleteGroup(int group);
    // "<<": the checked full-list goods not yet in the view, appended with the next order
    // numbers; those already in stay checked.
    QString intoGroup(int group);
    // ">>": the checked goods of the view to "미분류" (999, order 0), the rest renumbered from 1.
    QString outOfGroup(int group);

    // "▲" (by -1) and "▼" (by +1): the row swapped with its neighbour; false (and the flag
    // untouched) at either end or without a row.
    bool moveGroup(int row, int by);
    bool moveGoods(int row, int by);
    // Also writes the two goods' new positions into the full list first.
    bool moveGroupGoods(int row, int by);

    // What the apply sends: "number,name," per group and "goods,group,order," per goods.
    QStringList groupEntries() const;
    QStringList goodsEntries() const;

private:
    QString nameRefusal(const QString& name) const;
    int goodsRow(const QString& goodsNo) const;
    template <class T> bool swapRows(QList<T>& rows, int row, int by);

    QList<MenuGroup> groups_;
    QList<MenuGoods> goods_;
    QList<MenuGroupGoods> groupGoods_;
    int highest_ = 0;
    bool changed_ = false;
};
