// The board's filter bar alone, offscreen with a fixed clock: the search values it builds for
// each kind of user, what it refuses to search with, and when it asks for a search.
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "orders/board/board_filter_bar.h"
#include "tests/support/acting_user.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the filter bar without the board window around it: a test builds a bar for one acting
// user, changes its widgets and then reads what searchValues returns, either the values or a
// refusal text. The acting user lives in the global g_UserInfo, which freshBar sets and the tests
// pass on to searchValues, so a bar belongs to the user set last. Signals are counted by spies,
// since no search is carried out here. The expected status sets are compared as text, so the order
// of the codes and the closing comma count.
const QString kAllStatuses = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
const QString kNoStatus = QStringLiteral("하나 이상의 상태를 체크해야 합니다.");
const QString kNoStoreKind = QStringLiteral("주문대행, 배달대행 중\r\n하나는 반드시 선택해야 합니다.");
const QString kNoKind = QStringLiteral("주문, 배달, 퀵, 주문->배달 중\r\n하나는 반드시 선택해야 합니다.");

class BoardFilterBarTest : public ::testing::Test {
protected:
    // The fixed hour gives the date range 20240310 to 20240311 that the tests expect. The selected
    // branch gets codes other than the user's own H1 and B1, so that a mix-up of the two pairs
    // shows.
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(14, 0)));
        selected.HdCode = QStringLiteral("H2");
        selected.BrCode = QStringLiteral("B2");
    }
    // A null date-time is handed over so that the fixed hour does not stay behind for tests that
    // run later in the same program.
    void TearDown() override { Clock::setFixed(QDateTime()); }

    // A bar as the board's start leaves it for the user: a store user's stores take both
    // services.
    std::unique_ptr<BoardFilterBar> freshBar(UserKind kind) const {
        // The user comes first because storeUser() is read from g_UserInfo just below, and its
        // answer decides the filters, the layout and which service boxes are shown.
        actAs(kind, {.id = QStringLiteral("u1"), .distributor = QStringLiteral("H1"), .branch = QStringLiteral("B1"),
                     .store = QStringLiteral("S1"), .callCenter = QStringLiteral("C1")});
        auto bar = std::make_unique<BoardFilterBar>();
        const bool store = g_UserInfo.storeUser();
        bar->resetFilters(store);
        bar->layoutForUser(store);
        if (store)
            bar->showServiceBoxes(true, true);
        return bar;
    }

    TSEL_BRNO selected;
};

// The loops run over these kinds and ask storeUser() which of two expected columns applies, so a
// table needs no column per kind.
const UserKind kKinds[] = {UserKind::Counsellor, UserKind::Store, UserKind::Branch, UserKind::Distributor,
                           UserKind::System};

// Runs each setup for each kind of user and compares the complete set of search values. Apart from
// the service kinds, what a setup yields does not depend on the user's kind.
TEST_F(BoardFilterBarTest, BuildsTheSearchValuesForEveryKindOfUser) {
    using Setup = std::function<void(BoardFilterBar&)>;
    const struct {
        const char* what;
        Setup setup;
        QString statusSet, storeKinds, otherKinds, searchKind, searchText;
        bool ownerCardCredit;
    } cases[] = {
        {"as started", [](BoardFilterBar&) {}, kAllStatuses, "1,4,2,", "1,2,3,4,", "", "", false},
        {"the first search edit with text wins over the condition",
         [](BoardFilterBar& b) {
             // Two search edits and the condition are filled at once. The result is kind "5" with
             // the blanks around the name removed, so the later edit and the condition are
             // ignored.
             b.advEdtPart05->setText(QStringLiteral(" 김 "));
             b.advEdtPart06->setText(QStringLiteral("0101"));
             b.ed_Condition->setText(QStringLiteral("123"));
         },
         kAllStatuses, "1,4,2,", "1,2,3,4,", "5", "김", false},
        {"the condition by its entry",
         [](BoardFilterBar& b) {
             // The search kind follows the chosen entry: index 2 gives "11" here, and index 1
             // gives "10" in the last test of this class.
             b.cb_Search->setCurrentIndex(2);
             b.ed_Condition->setText(QStringLiteral(" 01012 "));
         },
         kAllStatuses, "1,4,2,", "1,2,3,4,", "11", "01012", false},
        {"본인, 카드 and 외상",
         [](BoardFilterBar& b) {
             // 본인 sends the user's id as owner, and the two payment boxes send "Y" in place of
             // "N".
             b.cb_Owner->setChecked(true);
             b.cb_Card->setChecked(true);
             b.ComboPayLater->setChecked(true);
         },
         kAllStatuses, "1,4,2,", "1,2,3,4,", "", "", true},
        {"some toggles and some kinds",
         [](BoardFilterBar& b) {
             // On a new bar all toggles are down, so the first click on 전체 raises them and the
             // next two clicks put single ones down again. The codes come out in the order of
             // kAllStatuses. For a store, unticking chkOrderGamang takes both 1 and 4 out of
             // "1,4,2,"; for the others CheckBox1 and CheckBox3 take out 1 and 3.
             b.cb_AA->click();
             b.cb_07->click();
             b.cb_02->click();
             b.chkOrderGamang->setChecked(false);
             b.CheckBox1->setChecked(false);
             b.CheckBox3->setChecked(false);
         },
         "2,17,6,", "2,", "2,4,", "", "", false},
    };
    for (UserKind kind : kKinds) {
        for (const auto& c : cases) {
            // A new bar per case keeps one setup from adding to the one before.
            auto bar = freshBar(kind);
            c.setup(*bar);
            const BoardFilterBar::Search search = bar->searchValues(g_UserInfo, selected);
            const OrderSearchValues& v = search.values;
            const QString where = QStringLiteral("%1, level %2").arg(QString::fromUtf8(c.what), g_UserInfo.UserType);
            EXPECT_TRUE(search.refusal.isEmpty()) << where.toStdString();
            EXPECT_EQ(v.statusSet, c.statusSet) << where.toStdString();
            EXPECT_EQ(v.kindList, g_UserInfo.storeUser() ? c.storeKinds : c.otherKinds) << where.toStdString();
            EXPECT_EQ(v.searchKind, c.searchKind) << where.toStdString();
            EXPECT_EQ(v.searchText, c.searchText) << where.toStdString();
            EXPECT_EQ(v.owner, c.ownerCardCredit ? QStringLiteral("u1") : QString()) << where.toStdString();
            EXPECT_EQ(v.cardFlag, c.ownerCardCredit ? QStringLiteral("Y") : QStringLiteral("N")) << where.toStdString();
            EXPECT_EQ(v.creditFlag, c.ownerCardCredit ? QStringLiteral("Y") : QStringLiteral("N"))
                << where.toStdString();
            EXPECT_EQ(v.startDate, QStringLiteral("20240310")) << where.toStdString();
            // The range ends on the day after the business day, so a search for today spans two
            // dates.
            EXPECT_EQ(v.endDate, QStringLiteral("20240311")) << where.toStdString();
            // The user's own codes and the selected branch's go with every search; the
            // change stamp is the board's.
            const QStringList codes = {v.level, v.hdCode, v.brCode, v.column10Code, v.stCode, v.userId, v.selHdCode,
                                       v.selBrCode, v.changeStamp};
            EXPECT_EQ(codes, (QStringList{g_UserInfo.UserType, "H1", "B1", "C1", "S1", "u1", "H2", "B2", ""}))
                << where.toStdString();
        }
    }
}

TEST_F(BoardFilterBarTest, RefusesWithoutAStatusOrAServiceKindOfTheUsersBoxes) {
    const struct {
        const char* what;
        std::function<void(BoardFilterBar&)> setup;
        QString storeRefusal, otherRefusal;
    } cases[] = {
        {"every toggle up", [](BoardFilterBar& b) { b.cb_AA->click(); }, kNoStatus, kNoStatus},
        {"no service kind",
         [](BoardFilterBar& b) {
             // setChecked is used because a click on the last ticked box is answered by ticking it
             // again, and the state without a service kind would not be reached that way.
             for (QCheckBox* box : {b.chkOrderGamang, b.chkDeliveryGamang, b.CheckBox1, b.CheckBox2, b.CheckBox3,
                                    b.CheckBox4})
                 box->setChecked(false);
         },
         kNoStoreKind, kNoKind},
        // The other kind's boxes count for nothing.
        {"only the other kind's boxes",
         [](BoardFilterBar& b) {
             // For a store the two Gamang boxes are cleared and the four others ticked, and for
             // the other kinds the reverse. The refusal must come all the same, with the text for
             // the user's own boxes.
             const bool store = g_UserInfo.storeUser();
             for (QCheckBox* box : {b.chkOrderGamang, b.chkDeliveryGamang})
                 box->setChecked(!store);
             for (QCheckBox* box : {b.CheckBox1, b.CheckBox2, b.CheckBox3, b.CheckBox4})
                 box->setChecked(store);
         },
         kNoStoreKind, kNoKind},
    };
    for (UserKind kind : kKinds) {
        for (const auto& c : cases) {
            auto bar = freshBar(kind);
            c.setup(*bar);
            EXPECT_EQ(bar->searchValues(g_UserInfo, selected).refusal,
                      g_UserInfo.storeUser() ? c.storeRefusal : c.otherRefusal)
                << c.what << " level " << g_UserInfo.UserType.toStdString();
        }
    }
}

// Goes through the same table the bar's toggles are listed in. With all others up, the status set
// has to equal the codes of the one toggle that is down, so a wrong name or code in the table
// fails on its own entry.
TEST_F(BoardFilterBarTest, EachToggleAddsTheCodesItIsListedWith) {
    auto bar = freshBar(UserKind::Branch);
    for (const StatusToggle& toggle : statusToggles()) {
        bar->cb_AA->click();   // all up
        ASSERT_FALSE(bar->cb_01->isChecked());
        // The button is found by its object name, so the names in the table and those given to the
        // widgets have to agree.
        auto* button = bar->findChild<QAbstractButton*>(QString::fromLatin1(toggle.name));
        ASSERT_TRUE(button) << toggle.name;
        button->click();
        EXPECT_EQ(bar->searchValues(g_UserInfo, selected).values.statusSet, QString::fromLatin1(toggle.codes))
            << toggle.name;
        bar->cb_AA->click();   // 전체 was up with one toggle down: all down again
    }
}

TEST_F(BoardFilterBarTest, AsksForTheSearchFromItsEditsAndButtonAndForManualRefreshFromAPastPreset) {
    auto bar = freshBar(UserKind::Counsellor);
    QSignalSpy searches(bar.get(), &BoardFilterBar::searchRequested);
    QSignalSpy manual(bar.get(), &BoardFilterBar::manualRefreshNeeded);
    // Return in each search edit, Return in the condition and the button ask once each. The total
    // of 10 therefore also holds searchEdits() to eight edits; adding one means changing this
    // number.
    for (QLineEdit* edit : bar->searchEdits())
        QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(bar->ed_Condition, Qt::Key_Return);
    bar->btnJon03Search->click();
    EXPECT_EQ(searches.count(), 10);

    bar->pop_dateClick(0);   // today keeps the timed refresh
    EXPECT_EQ(manual.count(), 0);
    // Yesterday's preset moves the start date and asks for manual refresh through a signal,
    // because the countdown belongs to the board and not to the bar.
    bar->pop_dateClick(1);
    EXPECT_EQ(manual.count(), 1);
    EXPECT_EQ(bar->de_stDate->date(), QDate(2024, 3, 9));
    bar->setConditionSearch(1, QStringLiteral("2403100001"));
    EXPECT_EQ(bar->searchValues(g_UserInfo, selected).values.searchKind, QStringLiteral("10"));
}

} // namespace
