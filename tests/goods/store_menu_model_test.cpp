// The store menu's editing model without widgets: the group view rebuilt from the full list,
// the group edits with their refusals, the moves of the three lists, "<<" and ">>", and the
// batches the apply sends.
#include "goods/store_menu_model.h"
#include "goods/store_menu_requests.h"
#include "tests/support/request_text.h"

#include <gtest/gtest.h>

namespace {

// Groups 대표 (1), 세트 (2) and 음료 (5); goods "n" numbered 101.. with their group and order.
struct GoodsSpec {
    // All three are Latin-1 text, so a case can pass an order number that is not numeric, such as
    // "x", or a group number that no loaded group has, such as "999".
    const char* goodsNo;
    const char* groupNo;
    const char* orderNo;
};

// Builds a model the way a load does: groups first, then the full list in the order given. No
// group is shown yet, so a test calls showGroup before it reads or edits the group view. The tests
// also rely on changed() being false on the returned model.
StoreMenuModel menuOf(std::initializer_list<GoodsSpec> goods) {
    StoreMenuModel m;
    m.clearGroups();
    m.addLoadedGroup(QStringLiteral("대표"), QStringLiteral("1"));
    m.addLoadedGroup(QStringLiteral("세트"), QStringLiteral("2"));
    m.addLoadedGroup(QStringLiteral("음료"), QStringLiteral("5"));
    QList<MenuGoods> rows;
    for (const GoodsSpec& g : goods) {
        const QString group = QString::fromLatin1(g.groupNo);
        QString groupName = kMenuNoGroupName;
        // The goods carry both the number and the name of their group, so the name is looked up
        // here. A number without a loaded group, such as 999, keeps kMenuNoGroupName, which the
        // full list then shows as 미분류.
        for (const MenuGroup& mg : m.groups())
            if (QString::number(mg.number) == group)
                groupName = mg.name;
        // The values are positional. The group and order numbers go in as the spec's own text,
        // unconverted, so parsing them is left to the model.
        rows.append({false, QStringLiteral("상품") + QString::fromLatin1(g.goodsNo), groupName,
                     QString::fromLatin1(g.goodsNo), QStringLiteral("3000001"), QStringLiteral("5000"), group,
                     QString::fromLatin1(g.orderNo)});
    }
    m.setGoods(rows);
    return m;
}

// Reads the view as it stands, without rebuilding it; the result depends on the last showGroup or
// group edit.
QStringList viewGoods(const StoreMenuModel& m) {
    QStringList out;
    for (const MenuGroupGoods& g : m.groupGoods())
        out.append(g.goodsNo);
    return out;
}

QStringList groupNames(const StoreMenuModel& m) {
    QStringList out;
    for (const MenuGroup& g : m.groups())
        out.append(g.name);
    return out;
}

// goods number, group number, order number and group name of each full-list goods.
QStringList fullList(const StoreMenuModel& m) {
    // Goods 101 in group 2 with order 1 reads "101/2/1/세트". Number and name are both printed
    // because a group edit can change one and leave the other.
    QStringList out;
    for (const MenuGoods& g : m.goods())
        out.append(g.goodsNo + QLatin1Char('/') + g.groupNo + QLatin1Char('/') + g.orderNo + QLatin1Char('/') +
                   g.groupName);
    return out;
}

TEST(StoreMenuModelTest, GroupViewIsOrderedByOrderNumberWithEqualNumbersReversed) {
    struct Case {
        const char* what;
        StoreMenuModel model;
        int group;
        QStringList expected;
    };
    // The group is a row in the group list, not a group number: row 2 is 음료, whose number is 5,
    // and -1 stands for no focus. In the second case 101, 102 and 104 share order 1, so they come
    // out last loaded first, and 103 with order 2 follows them.
    const Case cases[] = {
        {"ordered by number", menuOf({{"101", "1", "3"}, {"102", "1", "1"}, {"103", "2", "1"}, {"104", "1", "2"}}), 0,
         {"102", "104", "101"}},
        {"equal numbers reversed",
         menuOf({{"101", "1", "1"}, {"102", "1", "1"}, {"103", "1", "2"}, {"104", "1", "1"}}), 0,
         {"104", "102", "101", "103"}},
        {"numbers compared as integers, text as 0",
         menuOf({{"101", "1", "10"}, {"102", "1", "9"}, {"103", "1", "x"}}), 0, {"103", "102", "101"}},
        {"a group without goods", menuOf({{"101", "1", "1"}}), 2, {}},
        {"no group focused", menuOf({{"101", "1", "1"}}), -1, {}},
    };
    for (const Case& c : cases) {
        // The cases are const and showGroup changes the model, so each case works on a copy.
        StoreMenuModel m = c.model;
        m.showGroup(c.group);
        EXPECT_EQ(viewGoods(m), c.expected) << c.what;
    }
}

TEST(StoreMenuModelTest, AddAndRenameRefuseEmptyReservedAndTakenNames) {
    struct Case {
        const char* what;
        bool rename;
        int focus;
        const char* text;
        QString refusal;
        QStringList groups;
        bool changed;
    };
    const QStringList loaded = {"대표", "세트", "음료"};
    // Names are compared and stored trimmed: " 전체 " is still reserved and " 사이드 " is added as 사이드.
    // A group's own current name counts as taken too. A refusal leaves the changed flag alone,
    // except for a rename without a group, which is refused and still sets it.
    const Case cases[] = {
        {"add empty", false, 0, "   ", kMenuGroupNameEmpty, loaded, false},
        {"add 전체", false, 0, " 전체 ", kMenuGroupNameReserved, loaded, false},
        {"add 미분류", false, 0, "미분류", kMenuGroupNameReserved, loaded, false},
        {"add a taken name", false, 0, "세트", kMenuGroupNameTaken, loaded, false},
        {"add", false, -1, " 사이드 ", QString(), {"대표", "세트", "음료", "사이드"}, true},
        {"rename to another group's name", true, 0, "세트", kMenuGroupNameTaken, loaded, false},
        {"rename to its own name", true, 1, "세트", kMenuGroupNameTaken, loaded, false},
        {"rename without a group", true, -1, "사이드", kMenuRenameWithoutGroup, loaded, true},
        {"rename", true, 1, "세트메뉴", QString(), {"대표", "세트메뉴", "음료"}, true},
    };
    for (const Case& c : cases) {
        // A fresh model for each case keeps the groups and the changed flag of one edit out of the
        // next.
        StoreMenuModel m = menuOf({{"101", "2", "1"}, {"102", "1", "1"}, {"103", "2", "2"}});
        const QString text = QString::fromUtf8(c.text);
        // Both edits return the refusal text, and an empty string means the edit was done. The
        // focus matters to the rename alone.
        EXPECT_EQ(c.rename ? m.renameGroup(c.focus, text) : m.addGroup(text), c.refusal) << c.what;
        EXPECT_EQ(groupNames(m), c.groups) << c.what;
        EXPECT_EQ(m.changed(), c.changed) << c.what;
    }

    StoreMenuModel m = menuOf({{"101", "2", "1"}, {"102", "1", "1"}, {"103", "2", "2"}});
    ASSERT_TRUE(m.addGroup(QStringLiteral("사이드")).isEmpty());
    // A new number is the highest one plus 1, not the number of groups plus 1: with 1, 2 and 5
    // loaded it is 6, where counting would give 4.
    EXPECT_EQ(m.groups().constLast().number, 6) << "the highest number was 5";
    EXPECT_EQ(m.highestGroupNumber(), 6);
    // Row 1 is the group numbered 2. Its number stays, so 101 and 103 still belong to it and only
    // their group name has to follow.
    ASSERT_TRUE(m.renameGroup(1, QStringLiteral("세트메뉴")).isEmpty());
    EXPECT_EQ(fullList(m), (QStringList{"101/2/1/세트메뉴", "102/1/1/대표", "103/2/2/세트메뉴"}))
        << "the rename reaches the group's goods in the full list";
}

TEST(StoreMenuModelTest, DeleteNamesTheGoodsUngroupedButKeepsTheirNumbers) {
    StoreMenuModel m = menuOf({{"101", "2", "1"}, {"102", "1", "1"}, {"103", "2", "2"}});
    EXPECT_EQ(m.deleteGroup(-1), kMenuDeleteWithoutGroup);
    // Unlike a rename without a group, a refused delete does not set the flag.
    EXPECT_FALSE(m.changed());
    EXPECT_TRUE(m.deleteGroup(1).isEmpty());
    EXPECT_TRUE(m.changed());
    EXPECT_EQ(groupNames(m), (QStringList{"대표", "음료"}));
    EXPECT_EQ(fullList(m), (QStringList{"101/2/1/미분류", "102/1/1/대표", "103/2/2/미분류"}));
    // ">>" is what gives goods the number 999 and the order 0.
    EXPECT_EQ(m.goodsEntries(), (QStringList{"101,2,1,", "102,1,1,", "103,2,2,"}));
}

TEST(StoreMenuModelTest, MovesSwapNeighboursAndNothingAtTheEnds) {
    enum List { Groups, Goods, GroupGoods };
    struct Case {
        const char* what;
        List list;
        int row;
        int by;
        bool moved;
        QStringList after;   // the list's keys in order
    };
    // Row and step are list positions, and a step of -1 is up. The view of 대표 starts as 103, 101,
    // because their orders are 2 and 5, so moving its row 0 down gives 101, 103.
    const Case cases[] = {
        {"first group up", Groups, 0, -1, false, {"대표", "세트", "음료"}},
        {"last group down", Groups, 2, 1, false, {"대표", "세트", "음료"}},
        {"no group", Groups, -1, 1, false, {"대표", "세트", "음료"}},
        {"group down", Groups, 0, 1, true, {"세트", "대표", "음료"}},
        {"first goods up", Goods, 0, -1, false, {"101", "102", "103"}},
        {"last goods down", Goods, 2, 1, false, {"101", "102", "103"}},
        {"goods up", Goods, 2, -1, true, {"101", "103", "102"}},
        {"first group goods up", GroupGoods, 0, -1, false, {"103", "101"}},
        {"last group goods down", GroupGoods, 1, 1, false, {"103", "101"}},
        {"group goods down", GroupGoods, 0, 1, true, {"101", "103"}},
    };
    for (const Case& c : cases) {
        StoreMenuModel m = menuOf({{"101", "1", "5"}, {"102", "2", "1"}, {"103", "1", "2"}});
        // The group goods moves work on the view, so it has to be filled first. Showing a group
        // does not count as a change, or the refused moves below would find the flag set.
        m.showGroup(0);
        const bool moved = c.list == Groups  ? m.moveGroup(c.row, c.by)
                           : c.list == Goods ? m.moveGoods(c.row, c.by)
                                             : m.moveGroupGoods(c.row, c.by);
        EXPECT_EQ(moved, c.moved) << c.what;
        EXPECT_EQ(m.changed(), c.moved) << c.what << ": a move that could not move leaves the flag";
        QStringList keys;
        if (c.list == Groups) {
            keys = groupNames(m);
        } else if (c.list == GroupGoods) {
            keys = viewGoods(m);
        } else {
            for (const MenuGoods& g : m.goods())
                keys.append(g.goodsNo);
        }
        EXPECT_EQ(keys, c.after) << c.what;
    }
}

TEST(StoreMenuModelTest, GroupGoodsMoveWritesBothPositionsIntoTheFullList) {
    // The view of 대표 is 103 (order 2) then 101 (order 5): positions, not the old numbers,
    // become the new order numbers.
    StoreMenuModel m = menuOf({{"101", "1", "5"}, {"102", "2", "1"}, {"103", "1", "2"}});
    m.showGroup(0);
    // 101 goes from view row 1 to row 0 and gets order 1, and 103 gets order 2. 102 belongs to
    // another group and keeps its order.
    ASSERT_TRUE(m.moveGroupGoods(1, -1));
    EXPECT_EQ(fullList(m), (QStringList{"101/1/1/대표", "102/2/1/세트", "103/1/2/대표"}));
    // Rebuilding from the full list proves that the order was written there and not just swapped
    // in the view.
    m.showGroup(0);
    EXPECT_EQ(viewGoods(m), (QStringList{"101", "103"})) << "the rebuilt view keeps the moved order";
}

TEST(StoreMenuModelTest, IntoGroupAppendsCheckedGoodsWithTheNextOrderNumbers) {
    StoreMenuModel m = menuOf({{"101", "1", "1"}, {"102", "999", "0"}, {"103", "2", "1"}, {"104", "999", "0"}});
    EXPECT_EQ(m.intoGroup(-1), kMenuIntoWithoutGroup);
    m.showGroup(0);
    // The three checked rows cover the three situations: 101 is already in the group, 102 has no
    // group and 103 belongs to 세트. 104 stays unchecked and must not change.
    for (int row : {0, 1, 2})
        m.setGoodsChecked(row, true);
    EXPECT_TRUE(m.intoGroup(0).isEmpty());
    // 101 is not added a second time. The group held one goods, so 102 and 103 take orders 2 and
    // 3, and 103 leaves its old group.
    EXPECT_EQ(viewGoods(m), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(fullList(m), (QStringList{"101/1/1/대표", "102/1/2/대표", "103/1/3/대표", "104/999/0/미분류"}));
    QList<bool> checks;
    for (const MenuGoods& g : m.goods())
        checks.append(g.checked);
    EXPECT_EQ(checks, (QList<bool>{true, false, false, false})) << "a goods already in the group stays checked";
    EXPECT_TRUE(m.changed());

    // Nothing is checked here, so no goods move, yet the call succeeds.
    StoreMenuModel untouched = menuOf({{"101", "1", "1"}});
    untouched.showGroup(0);
    EXPECT_TRUE(untouched.intoGroup(0).isEmpty());
    EXPECT_TRUE(untouched.changed()) << "set in every case";
}

TEST(StoreMenuModelTest, OutOfGroupUngroupsCheckedGoodsAndRenumbersTheRest) {
    StoreMenuModel m = menuOf({{"101", "1", "1"}, {"102", "1", "2"}, {"103", "1", "3"}, {"104", "1", "4"}});
    EXPECT_EQ(m.outOfGroup(-1), kMenuOutWithoutGroup);
    m.showGroup(0);
    // These are rows of the group view, not of the full list. Here the two match, since the goods
    // were loaded in group order.
    m.setGroupGoodsChecked(0, true);
    m.setGroupGoodsChecked(2, true);
    EXPECT_TRUE(m.outOfGroup(0).isEmpty());
    EXPECT_EQ(viewGoods(m), (QStringList{"102", "104"}));
    // The goods taken out get group 999, order 0 and the name 미분류. Those left are numbered again
    // from 1 by position, so 102 goes from 2 to 1 and 104 from 4 to 2.
    EXPECT_EQ(fullList(m), (QStringList{"101/999/0/미분류", "102/1/1/대표", "103/999/0/미분류", "104/1/2/대표"}));
    EXPECT_TRUE(m.changed());
}

// The comma ends each field of the entries sent to the server, as in "1,그룹1,", so one inside a
// name would shift the fields after it. A name made of commas alone ends up empty.
TEST(StoreMenuModelTest, GroupNamesLoseEveryComma) {
    const std::pair<const char*, const char*> cases[] = {
        {"a,b", "ab"}, {",,", ""}, {"세트,메뉴,", "세트메뉴"}, {"음료", "음료"}};
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(menuGroupNameText(QString::fromUtf8(text)), QString::fromUtf8(kept)) << text;
}

TEST(StoreMenuRequestsTest, GroupsAndGoodsGoInBatchesOfTwoHundred) {
    struct Case {
        int count;
        QList<int> entriesPerBatch;
    };
    // An empty list still makes one call, with no entries in it. 401 entries split into 200, 200
    // and 1.
    const Case cases[] = {{0, {0}}, {200, {200}}, {201, {200, 1}}, {401, {200, 200, 1}}};
    for (const Case& c : cases) {
        QStringList groups;
        QStringList goods;
        for (int i = 1; i <= c.count; ++i) {
            // A group entry has two fields and a goods entry three, each closed by a comma, the
            // last one included. The checks below count entries by their commas.
            groups.append(QStringLiteral("%1,그룹%1,").arg(i));
            goods.append(QStringLiteral("%1,1,%2,").arg(5000 + i).arg(i));
        }
        const QList<ProcCall> groupCalls =
            menuGroupStageCalls(QStringLiteral("3000001"), {true, false}, groups, QStringLiteral("store22"));
        const QList<ProcCall> goodsCalls = menuGoodsStageCalls(QStringLiteral("3000001"), goods, QStringLiteral("store22"));
        // These have to be ASSERTs: the loops below index entriesPerBatch by batch, which would
        // run past its end if there were more calls than expected.
        ASSERT_EQ(groupCalls.size(), c.entriesPerBatch.size()) << c.count;
        ASSERT_EQ(goodsCalls.size(), c.entriesPerBatch.size()) << c.count;
        QString sentGroups;
        for (int i = 0; i < groupCalls.size(); ++i) {
            const QString request = groupCalls.at(i).requestText();
            const QStringList v = requestValues(request);
            EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0367_PUT_ST_GOODS_TEMP"));
            EXPECT_EQ(placeholdersOf(request), 11);
            // The second value tells the two stages apart, "1" for groups and "2" for goods. The
            // two flags arrive as "Y" and "N", and the fifth value is "Y" in the first group batch
            // alone; goods batches send "N" there even in the first.
            EXPECT_EQ(v.mid(0, 5), (QStringList{"3000001", "1", "Y", "N", i == 0 ? "Y" : "N"})) << c.count;
            // A full batch of 200 groups has 400 commas, and the single entry left over from 201
            // has 2.
            EXPECT_EQ(v.value(5).count(QLatin1Char(',')), 2 * c.entriesPerBatch.at(i)) << c.count << " batch " << i;
            EXPECT_EQ(v.value(6), QStringLiteral("store22"));
            sentGroups += v.value(5);
        }
        // Joined again, the batches must equal the whole list, so no entry is lost, repeated,
        // reordered or cut at a batch border.
        EXPECT_EQ(sentGroups, groups.join(QString()));
        for (int i = 0; i < goodsCalls.size(); ++i) {
            const QStringList v = requestValues(goodsCalls.at(i).requestText());
            EXPECT_EQ(v.mid(0, 5), (QStringList{"3000001", "2", "", "", "N"})) << c.count << " batch " << i;
            EXPECT_EQ(v.value(5).count(QLatin1Char(',')), 3 * c.entriesPerBatch.at(i)) << c.count << " batch " << i;
        }
    }
    const QString apply = menuApplyCall(QStringLiteral("3000001")).requestText();
    EXPECT_EQ(procOf(apply), QStringLiteral("SP_CSC_0368_PUT_ST_GOODS_SEQ"));
    EXPECT_EQ(placeholdersOf(apply), 5);
    EXPECT_EQ(requestValues(apply).value(0), QStringLiteral("3000001"));
}

} // namespace
