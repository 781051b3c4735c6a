// The desk walk: each demo account logs in through the real start-up against the demo
// server, offscreen, and opens every toolbar window it is offered. For each window the walk
// checks whether the account is offered it, what the window shows (its caption and the
// pages the account may see) and that opening it raised no box.
#include "orders/board/tfrm_jon03.h"
#include "tests/road/toolbar_windows.h"
#include "tests/support/program_start_test.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>

namespace {

// What a window shows the account: its caption and, when it has pages, the captions of the
// pages the account may open; "-" for a window the toolbar does not offer.
using Shown = std::map<std::string, std::string>;

struct Walk {
    const char* id;
    Shown windows; // by toolbar button
};

void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.id; }

// The window's page control: the outermost one that fills a good part of it (a small tab
// set inside a panel is not the window's pages).
const QTabWidget* pageControl(const QWidget* window) {
    const QTabWidget* outer = nullptr;
    int depth = 1 << 30;
    const int area = window->width() * window->height();
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (tabs->width() * tabs->height() * 3 < area)
            continue;
        int d = 0;
        for (const QWidget* p = tabs; p && p != window; p = p->parentWidget())
            ++d;
        if (d < depth) {
            depth = d;
            outer = tabs;
        }
    }
    return outer;
}

std::string describe(const QWidget* window) {
    QString text = window->windowTitle();
    if (const QTabWidget* tabs = pageControl(window)) {
        QStringList pages;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                pages.append(tabs->tabText(i));
        text += QStringLiteral(": ") + pages.join(QLatin1Char('|'));
    }
    return text.toStdString();
}

class DeskWalk : public ProgramStartTest, public ::testing::WithParamInterface<Walk> {
};

TEST_P(DeskWalk, EveryToolbarWindowShowsWhatTheAccountMaySee) {
    const Walk& walk = GetParam();
    startAs(QString::fromLatin1(walk.id));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shownText(), QString()) << "the start-up";
    Shown seen;
    for (const ToolbarWindow& w : kToolbarWindows) {
        SCOPED_TRACE(w.button);
        auto* button = frm_Main->findChild<QAbstractButton*>(QLatin1String(w.button));
        ASSERT_TRUE(button);
        if (!frm_Main->toolbarButtonShown(button) || !button->isEnabled()) {
            seen[w.button] = "-";
            continue;
        }
        boxes.clear();
        button->click();
        const QWidget* window = shownToolbarWindow(w.className);
        seen[w.button] = window ? describe(window) : std::string("<nothing shown>");
        EXPECT_EQ(boxes.shownText(), QString()) << "opening " << seen[w.button];
    }
    // The board's own search, as the user's first press of 검색.
    boxes.clear();
    ASSERT_TRUE(frm_JON03);
    frm_Main->btnMainOrder->click();
    frm_JON03->rb_SearchClick();
    EXPECT_EQ(boxes.shownText(), QString()) << "the board's search";
    EXPECT_EQ(walk.windows.size(), std::size(kToolbarWindows)) << "every toolbar window has its line";
    std::string all;
    for (const auto& [button, text] : seen)
        all += "\n    {\"" + button + "\", \"" + text + "\"},";
    for (const auto& [button, expected] : walk.windows)
        EXPECT_EQ(seen[button], expected) << button << "; the walk saw:" << all;
}

// What every account above the store sees the same.
Shown withCommon(Shown own) {
    own.insert({{"btnMainNotice", "WEB"},
                {"btnMainOrder", "접수현황"},
                {"btnMainCustomer", "고객: 고객관리"},
                {"btnMainGoods", "상품: 상품관리|가맹점메뉴관리|상품출력관리"},
                {"btnMainStatistics", "통계: 일별통계|월별통계|시간대별통계|요일별통계"}});
    return own;
}

Shown aboveStore(const char* company, const char* sales, const char* loan) {
    return withCommon({{"btnMainCompany", company},
                       {"btnMainWorker", "기사: 기사관리|기사캐쉬내역|기사수익|기사출근표"},
                       {"btnMainUser", "사용자: 사용자관리"},
                       {"btnMainSales", sales},
                       {"btnMainLocalSet", "설정: 일반설정|메뉴설정|고객SMS설정|지사SMS설정|화면설정"},
                       {"ButtonMainLoan", loan}});
}

const char* const kAllCompanyPages = "회사: 지사관리|공유관리|가맹점관리|멀티가맹점관리";
const char* const kAllSalesPages = "매출: 지사캐쉬|가맹점캐쉬|카드매출내역";
const char* const kLoanList = "가맹점 대출: 대출내역";

// The store user has no organisation, rider or user window, sees its own sales and loan
// request, and no menu settings page.
const Shown kStore = withCommon({{"btnMainCompany", "-"},
                                 {"btnMainWorker", "-"},
                                 {"btnMainUser", "-"},
                                 {"btnMainSales", "매출: 가맹점매출|가맹점캐쉬|카드매출내역"},
                                 {"btnMainLocalSet", "설정: 일반설정|고객SMS설정|가맹점SMS설정|화면설정|CID설정"},
                                 {"ButtonMainLoan", "가맹점 대출: 대출신청|대출내역"}});

INSTANTIATE_TEST_SUITE_P(
    DemoAccounts, DeskWalk,
    ::testing::Values(
        // The counsellor's rights leave out the loans, the card sales and every organisation
        // page but the stores.
        Walk{"counsel10", aboveStore("회사: 가맹점관리", "매출: 지사캐쉬|가맹점캐쉬", "-")},
        Walk{"store20", kStore},
        // A branch shares no calls and maps no multi-stores.
        Walk{"branch30", aboveStore("회사: 지사관리|가맹점관리", kAllSalesPages, kLoanList)},
        Walk{"dist40", aboveStore(kAllCompanyPages, kAllSalesPages, kLoanList)},
        Walk{"sys71", aboveStore(kAllCompanyPages, kAllSalesPages, kLoanList)},
        Walk{"velmoradmin1", aboveStore(kAllCompanyPages, kAllSalesPages, kLoanList)}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.id); });

} // namespace
