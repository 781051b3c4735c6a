// Window and grid exports of libutilbox.so on the host's own widgets.
#include "tests/utilbox/utilbox_library.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableWidget>

namespace {

using ColNum = int32_t (*)(QWidget*, const char*);
using Sort = void (*)(QWidget*, int32_t, int32_t, bool);
using Exist = bool (*)(const char*, QWidget*);
using WinHandle = QWidget* (*)(const char*, QListWidget*);
using AllWindows = void (*)(QAbstractItemModel*);
using WindowsProc = void (*)(QWidget*, QAbstractItemModel*);
using SysColor = int32_t (*)(int32_t, int32_t);

class WindowExportsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib.loaded()); }
    UtilboxLibrary lib;
};

// A grid of captions in row 0 and one text per row in column 1, the row's tag in column 0.
void fill(QTableWidget& grid, const QStringList& names) {
    grid.setColumnCount(2);
    // One row more than the names, for the captions. On a second fill this also drops rows left
    // over from a longer list.
    grid.setRowCount(int(names.size()) + 1);
    // The table owns its items and deletes the one it replaces, so the same grid can be filled
    // again and again.
    grid.setItem(0, 0, new QTableWidgetItem("번호"));
    grid.setItem(0, 1, new QTableWidgetItem("상호▲"));
    for (int i = 0; i < names.size(); ++i) {
        grid.setItem(i + 1, 0, new QTableWidgetItem(QString::number(i + 1)));
        grid.setItem(i + 1, 1, new QTableWidgetItem(names[i]));
    }
}

// A cell without an item gives an empty string, so the result has one entry per row and positions
// match row numbers.
QStringList column(const QTableWidget& grid, int c) {
    QStringList out;
    for (int r = 0; r < grid.rowCount(); ++r)
        out.append(grid.item(r, c) ? grid.item(r, c)->text() : QString());
    return out;
}

// The header cell reads "상호▲" but is found as "상호"; asking with the mark finds nothing. An unknown
// caption, a widget that is not a grid and a null widget all answer -1.
TEST_F(WindowExportsTest, ColumnByCaptionWithoutSortMarks) {
    QTableWidget grid;
    fill(grid, {"a"});
    const auto colNum = lib.fn<ColNum>("GetColNum");
    EXPECT_EQ(colNum(&grid, bytes("상호")), 1);
    EXPECT_EQ(colNum(&grid, bytes("번호")), 0);
    EXPECT_EQ(colNum(&grid, bytes("상호▲")), -1);
    EXPECT_EQ(colNum(&grid, bytes("없음")), -1);
    QListWidget notAGrid;
    EXPECT_EQ(colNum(&notAGrid, bytes("상호")), -1);
    EXPECT_EQ(colNum(nullptr, bytes("상호")), -1);
}

// The arguments after the grid are the column, the first row to sort and whether to sort
// descending. A start row of 1 keeps the captions in place.
TEST_F(WindowExportsTest, SortGridAscendingDescendingAndFromRowZero) {
    const auto sort = lib.fn<Sort>("SortGrid");
    const QStringList names = {"나", "b", "가", "a", "B"};
    QTableWidget grid;

    fill(grid, names);
    sort(&grid, 1, 1, false);
    // Byte order of CP949: ASCII upper, lower, then Hangul.
    EXPECT_EQ(column(grid, 1), QStringList({"상호▲", "B", "a", "b", "가", "나"}));
    // The tags before the sort are 나 1, b 2, 가 3, a 4 and B 5, so the sorted texts B, a, b, 가, 나
    // must carry 5, 4, 2, 3, 1.
    EXPECT_EQ(column(grid, 0), QStringList({"번호", "5", "4", "2", "3", "1"})); // whole rows moved

    fill(grid, names);
    sort(&grid, 1, 1, true);
    EXPECT_EQ(column(grid, 1), QStringList({"상호▲", "나", "가", "b", "a", "B"}));

    // From row 0 the caption row takes part too; descending reverses all rows after the sort.
    fill(grid, names);
    // Ascending, the caption "상호▲" would come last, after 나. Reversed, it lands in row 0 again, so
    // the result equals that of the sort from row 1.
    sort(&grid, 1, 0, true);
    EXPECT_EQ(column(grid, 1), QStringList({"상호▲", "나", "가", "b", "a", "B"}));
    fill(grid, {"z", "상"});
    // Here the caption does leave row 0: "상" is a prefix of "상호▲" and sorts before it, and the
    // ASCII "z" comes before both.
    sort(&grid, 1, 0, false);
    EXPECT_EQ(column(grid, 1), QStringList({"z", "상", "상호▲"}));

    // Duplicates, and arguments out of range change nothing.
    fill(grid, {"b", "a", "b", "a", "a"});
    sort(&grid, 1, 1, false);
    EXPECT_EQ(column(grid, 1), QStringList({"상호▲", "a", "a", "a", "b", "b"}));
    const QStringList before = column(grid, 1);
    sort(&grid, 5, 1, false);
    sort(&grid, 1, -1, true);
    sort(nullptr, 1, 1, true);
    EXPECT_EQ(column(grid, 1), before);
    // Override cursors apply to the whole application, so one left set by any of the sorts above
    // would still be found here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The name is matched whole and without regard to case, and a match is both restored and
// activated. Either the main window or the MDI area itself can be passed; a null widget or one
// without an area answers false.
TEST_F(WindowExportsTest, ExistFromFindsAndRestoresAChildInAnyCase) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    auto addChild = [area](const QString& name) {
        auto* form = new QWidget;
        // The name goes on the inner form, not on the QMdiSubWindow around it, while the state
        // checks below use the sub-window.
        form->setObjectName(name);
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->show();
        return sub;
    };
    QMdiSubWindow* org = addChild("Tfrm_CMPN04");
    QMdiSubWindow* users = addChild("TfrmUSR01");
    main.show();
    // The wanted child starts minimized and another one is active, so the checks fail unless the
    // call changes both.
    org->showMinimized();
    area->setActiveSubWindow(users);
    ASSERT_TRUE(org->isMinimized());

    const auto exist = lib.fn<Exist>("ExistFrom");
    EXPECT_TRUE(exist("tfrm_cmpn04", &main));
    EXPECT_FALSE(org->isMinimized());
    EXPECT_EQ(area->activeSubWindow(), org);
    EXPECT_TRUE(exist("TFRMUSR01", area));
    EXPECT_EQ(area->activeSubWindow(), users);
    EXPECT_FALSE(exist("Tfrm_CMPN0", &main));
    EXPECT_FALSE(exist("Tfrm_CMPN04", nullptr));
    QWidget noArea;
    EXPECT_FALSE(exist("Tfrm_CMPN04", &noArea));
}

TEST_F(WindowExportsTest, TopLevelWindowsByTitle) {
    QWidget orders;
    orders.setWindowTitle("주문접수");
    QWidget notice;
    notice.setWindowTitle("공지");
    QWidget hidden;
    hidden.setWindowTitle("숨김");
    QWidget untitled;
    QWidget longTitle;
    // 300 characters, to show that titles are cut to 255 in the list.
    longTitle.setWindowTitle(QString(300, QLatin1Char('x')));
    for (QWidget* w : {&orders, &notice, &untitled, &longTitle})
        w->show();
    // Shown and then hidden again, so this window has a title and has been on screen but is not
    // visible when the list is made.
    hidden.show();
    hidden.hide();
    orders.showMinimized();

    QStandardItemModel model;
    lib.fn<AllWindows>("GetAllWindows")(&model);
    QStringList titles;
    for (int r = 0; r < model.rowCount(); ++r)
        titles.append(model.index(r, 0).data().toString());
    EXPECT_TRUE(titles.contains("주문접수"));
    EXPECT_TRUE(titles.contains("공지"));
    EXPECT_FALSE(titles.contains("숨김"));
    EXPECT_TRUE(titles.contains(QString(255, QLatin1Char('x'))));
    // The three are orders (listed although minimized), notice and longTitle; the untitled and the
    // hidden window are left out. Any other visible titled top-level window in the process would
    // break this count.
    EXPECT_EQ(titles.size(), 3);

    QStandardItemModel one;
    lib.fn<WindowsProc>("GetAllWindowsProc")(&notice, &one);
    ASSERT_EQ(one.rowCount(), 1);
    // The row carries the window's address in Qt::UserRole. The call for the hidden window below
    // adds nothing, so the count stays at 1.
    EXPECT_EQ(one.item(0)->data(Qt::UserRole).value<quintptr>(), quintptr(&notice));
    lib.fn<WindowsProc>("GetAllWindowsProc")(&hidden, &one);
    EXPECT_EQ(one.rowCount(), 1);

    QListWidget listBox;
    listBox.addItem("stale");
    ASSERT_TRUE(orders.isMinimized());
    const auto handle = lib.fn<WinHandle>("GetAllWinHandle");
    // The list is refilled, not extended: "stale" is gone and the three titles remain. The window
    // whose full title matches is restored and returned. A partial title gives null, and so does a
    // null list, even for a title that exists.
    EXPECT_EQ(handle(bytes("주문접수"), &listBox), &orders);
    EXPECT_FALSE(orders.isMinimized());
    EXPECT_EQ(listBox.count(), 3);
    EXPECT_EQ(handle(bytes("주문"), &listBox), nullptr);
    EXPECT_EQ(handle(bytes("공지"), nullptr), nullptr);
}

// Colours carry red in the lowest byte, so 0x0000FF is red and 0x00FF00 is green. The palette
// belongs to the whole application, so it is put back at the end; the checks are all non-fatal, so
// that line is reached even when one fails.
TEST_F(WindowExportsTest, SetWindowsColorBoundsAndPaletteRoles) {
    const QPalette original = QApplication::palette();
    const auto set = lib.fn<SysColor>("SetWindowsColor");
    // These elements report 1 although the palette stays as it was, unlike element 25 below, which
    // answers 0.
    for (int element : {0, 27, -1, 100}) {
        EXPECT_EQ(set(element, 0x0000FF), 1) << element;
        EXPECT_EQ(QApplication::palette(), original) << element;
    }
    EXPECT_EQ(set(5, 0x0000FF), 1); // window: red
    EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(set(24, 0x00FF00), 1); // tool tip background: green
    EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::ToolTipBase), QColor(0, 255, 0));
    // With the top bit set, the low byte names another element instead of a colour: 5 is the
    // window, made red above, so the highlight becomes red too.
    EXPECT_EQ(set(13, int32_t(0x80000005)), 1); // highlight takes the (now red) window colour
    EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Highlight), QColor(255, 0, 0));
    EXPECT_EQ(set(25, 0x0000FF), 0); // no such element
    EXPECT_EQ(set(5, 0x1FFFFFFF), -20);
    EXPECT_EQ(set(5, 0x20000000), -20);
    QApplication::setPalette(original);
}

} // namespace
