// The windows that act on a key's release, after the real start-up and before any order window
// was made: a key typed in the field (pressed and released there) runs the field's handler; the
// release of a key whose press went to another field (which moved the focus on as it was
// pressed) does not. The main window's Ctrl+Tab switch, which waits for Ctrl's release, still
// switches.
#include "admin/bulk_settings_panel.h"
#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmp011.h"
#include "admin/tfrm_cmpn15.h"
#include "admin/tfrm_cmpn18.h"
#include "customers/tfrm_cut.h"
#include "customers/tfrm_sel07.h"
#include "goods/tfrm_gds11.h"
#include "core/master/region_data.h"
#include "core/ui/list_grid.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"
#include "riders/tfrm_wor.h"
#include "tests/road/toolbar_windows.h"
#include "tests/support/program_start_test.h"
#include "tests/support/recording_sender.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <functional>
#include <memory>

namespace {

// The field a road's key goes to, and what its release handler changes.
struct RoadField {
    // Stays null when open could not reach its window or find a row to act on; the test then stops
    // with the text of the boxes shown.
    QWidget* field = nullptr;
    // Read once before and once after a key release, and only compared for equality, so a count, a
    // cell's text or a search word serves alike. It must look at the live state on each call, not
    // at a copy taken when the road was opened.
    std::function<QString()> effect;
};

// One row of the table the first test walks: its name for the failure message, the key to send,
// and how to reach the field.
struct Road {
    const char* name;
    // Qt::Key_Right stands where a handler should run without the key editing the text: it only
    // moves a cursor, so a changed effect comes from the release handler.
    Qt::Key key;
    // Run inside the test's loop, so each window is made just before its own keys are sent, and
    // not while the table is built.
    std::function<RoadField()> open;
};

// Starts the program once per test and puts a recorder in front of its requests, so that a search
// can be noticed by the request it sends.
class KeyReleaseRoads : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        // The tests click the company, rider, customer and user buttons, so the account has to be
        // one the toolbar offers all four.
        startAs(QStringLiteral("sys71"));
        ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
        // Put in place only after the start-up, so the recorder starts with none of the start-up's
        // requests. It is handed the sender in force until then.
        recorder = std::make_unique<RecordingSender>(requestSender());
        setRequestSender(recorder.get());
    }
    void TearDown() override {
        // These windows were made with frm_Main as their parent and are owned here too. They go
        // while it still exists, since a Qt parent deletes its children and the pointers here
        // would then delete them a second time.
        windows.clear();
        // The address road adds a row to this global table, which would otherwise stay for the
        // next test.
        g_AreaTable.clear();
        // The global sender must stop pointing at the recorder before the fixture, and the
        // recorder with it, is destroyed.
        setRequestSender(dm);
        ProgramStartTest::TearDown();
    }

    // A window of the program's own, made as its opener makes it and kept for the test.
    template <class Window> Window* made() {
        auto* window = new Window(frm_Main);
        windows.emplace_back(window);
        window->show();
        return window;
    }
    // Presses a toolbar button as the user would and returns the window shown, or null when there
    // is no such button. The window is not added to the list above, so the fixture does not delete
    // it.
    QWidget* toolbarWindow(const char* button, const char* className) {
        auto* b = frm_Main->findChild<QAbstractButton*>(QLatin1String(button));
        if (!b)
            return nullptr;
        b->click();
        return shownToolbarWindow(className);
    }
    QString sent() const { return QString::number(recorder->requests.size()); }
    // How often a list was filled: each listing fills it anew, whatever it held.
    static std::function<QString()> fillsOf(QAbstractItemModel* model) {
        // Shared by the three connections and the returned reader, so the count outlives this
        // call. One filling may raise several of the signals; that does no harm, as the test only
        // asks whether the number moved.
        auto fills = std::make_shared<int>(0);
        const auto count = [fills] { ++*fills; };
        QObject::connect(model, &QAbstractItemModel::modelReset, count);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, count);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
        return [fills] { return QString::number(*fills); };
    }
    RoadField searchOnEnter(QLineEdit* edit) {
        // Any request sent through the recorder moves this count, so it is read right before and
        // right after the release.
        return {edit, [this] { return sent(); }};
    }

    std::unique_ptr<RecordingSender> recorder;
    std::vector<std::unique_ptr<QWidget>> windows;
};

TEST_F(KeyReleaseRoads, ARoadActsOnItsOwnKeyAndNotOnTheReleaseOfAKeyPressedElsewhere) {
    const Road roads[] = {
        {"050 numbers: Enter searches", Qt::Key_Return,
         [this] { return searchOnEnter(made<Tfrm_CMPN15>()->edt050Tel); }},
        {"stores to copy to: Enter lists the stores", Qt::Key_Return,
         [this] {
             auto* window = made<Tfrm_CMPN18>();
             return RoadField{window->edtCopyStoreNameSearch, fillsOf(window->targetModel())};
         }},
        {"bulk store settings: Enter searches", Qt::Key_Return,
         [this] { return searchOnEnter(frm_Main->bulkPanel->AdvEdit1); }},
        {"store lookup: Enter searches the name typed", Qt::Key_Return,
         [this] {
             // The text is in place before any key is sent, so the release has a name to search
             // for. The effect joins the mode and the text, and a change in either shows.
             auto* window = made<TfrmJON019>();
             window->advEdtPart01->setText(QStringLiteral("강남"));
             return RoadField{window->advEdtPart01, [window] { return window->SearchMode + window->SearchText; }};
         }},
        {"dong window: the lot number typed lists its places", Qt::Key_1,
         [this] {
             auto* window = made<Tfrm_JON30>();
             return RoadField{window->AdvEdit1, fillsOf(window->detailModel())};
         }},
        {"address pick: the dong typed lists the dongs", Qt::Key_Right,
         [this] {
             // The area table the start-up reads from the region file, with the dong typed.
             g_AreaTable.province.append(QStringLiteral("서울특별시"));
             // The lists run in parallel: one entry is added to each, so that a single index names
             // one area throughout.
             g_AreaTable.district.append(QStringLiteral("강남구"));
             g_AreaTable.dongOrRoad.append(QStringLiteral("역삼동"));
             g_AreaTable.areaCode.append(QStringLiteral("1168010100"));
             g_AreaTable.kind.append(QStringLiteral("1"));
             g_AreaTable.searchKey.append(QStringLiteral("서울특별시강남구역삼동"));
             auto* window = made<Tfrm_CMP011>();
             window->edtDong->setText(QStringLiteral("역삼"));
             QTableWidget* dongs = window->cxViewAddr;
             return RoadField{window->edtDong, [dongs] { return QString::number(dongs->rowCount()); }};
         }},
        {"customer list: Enter searches", Qt::Key_Return,
         [this] { return searchOnEnter(made<Tfrm_Jon32>()->advEdtPart01); }},
        {"riders' search box: Enter searches", Qt::Key_Return,
         [this] {
             auto* window = qobject_cast<Tfrm_WOR*>(toolbarWindow("btnMainWorker", "Tfrm_WOR"));
             return window ? searchOnEnter(window->advEdtPart01) : RoadField{};
         }},
        {"customers' grid: Enter opens the row", Qt::Key_Return,
         [this] {
             auto* window = qobject_cast<Tfrm_CUT*>(toolbarWindow("btnMainCustomer", "Tfrm_CUT"));
             if (!window)
                 return RoadField{};
             // Fills the grid first, because Enter needs a selected row to open; with no record
             // the road gives up and the test reports it.
             window->btnStoreCusSearchClick();
             ListGrid* grid = window->customerGrid();
             if (grid->model()->recordCount() == 0 || !grid->selectRecord(0))
                 return RoadField{};
             auto opened = std::make_shared<int>(0);
             // Drops every receiver of the signal, so that Enter only raises the counter connected
             // next and does not open the row as well.
             QObject::disconnect(grid, &ListGrid::activated, nullptr, nullptr);
             QObject::connect(grid, &ListGrid::activated, [opened](int) { ++*opened; });
             return RoadField{grid->view(), [opened] { return QString::number(*opened); }};
         }},
        {"share ratio: the other side follows", Qt::Key_Right,
         [this] {
             auto* window = qobject_cast<TfrmCMP*>(toolbarWindow("btnMainCompany", "TfrmCMP"));
             if (!window)
                 return RoadField{};
             // Keeps setText from announcing the 30, so nothing follows it yet. The blocker ends
             // with this lambda, and the field's signals work again by the time the keys arrive.
             const QSignalBlocker quiet(window->edtFromRate);
             window->edtFromRate->setText(QStringLiteral("30"));
             // Starts blank, so the first release that is taken shows as a change from an empty
             // text.
             window->edtToRate->clear();
             QLineEdit* to = window->edtToRate;
             return RoadField{window->edtFromRate, [to] { return to->text(); }};
         }},
        {"goods stock: the count after follows", Qt::Key_Right,
         [this] {
             auto* window = made<Tfrm_GDS11>();
             window->edtStockCnt->setText(QStringLiteral("5"));
             const QSignalBlocker quiet(window->edtStockInput);
             window->edtStockInput->setText(QStringLiteral("3"));
             window->edtStockAfter->clear();
             QLineEdit* after = window->edtStockAfter;
             return RoadField{window->edtStockInput, [after] { return after->text(); }};
         }},
        {"cash count: the totals follow", Qt::Key_Right,
         [this] {
             auto* window = made<TfrmSEL07>();
             QTableWidget* grid = window->cxCashCount;
             // Holds back the grid's own change signals while the 3 is entered in column 2,
             // leaving column 3 of that row to be changed by the key's release.
             const QSignalBlocker quiet(grid);
             grid->item(0, 2)->setText(QStringLiteral("3"));
             return RoadField{grid, [grid] { return grid->item(0, 3)->text(); }};
         }},
    };
    // The field that moved the focus on as the key went down.
    QLineEdit origin;
    origin.setObjectName(QStringLiteral("origin"));
    origin.show();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const RoadField at = road.open();
        ASSERT_TRUE(at.field) << boxes.shownText().toStdString();
        // QTest hands an event to the widget it is given, wherever the focus is, so the press can
        // go to origin and its release to the road's field.
        QTest::keyPress(&origin, road.key);
        const QString beforeCarried = at.effect();
        QTest::keyRelease(at.field, road.key);
        EXPECT_EQ(at.effect(), beforeCarried) << "the release of a key pressed elsewhere was taken";
        // The full press and release comes second and shows that the handler is live; without it,
        // a handler that never ran would pass the check above.
        QTest::keyPress(at.field, road.key);
        // Taken after the press, so that what the press itself does, such as typing the 1 into the
        // lot number, is not credited to the release.
        const QString beforeTyped = at.effect();
        QTest::keyRelease(at.field, road.key);
        EXPECT_NE(at.effect(), beforeTyped) << "the key typed in the field was not taken";
    }
}

TEST_F(KeyReleaseRoads, CtrlTabSwitchesTheMainWindowsChildOnCtrlsRelease) {
    // Two children are opened so that there is another one to switch to.
    ASSERT_TRUE(toolbarWindow("btnMainCustomer", "Tfrm_CUT"));
    ASSERT_TRUE(toolbarWindow("btnMainUser", "Tfrm_USR"));
    QMdiArea* area = frm_Main->mdiArea;
    QMdiSubWindow* before = area->activeSubWindow();
    ASSERT_TRUE(before);
    // A widget only receives the focus once its window is the active one, so this comes before
    // setFocus.
    QApplication::setActiveWindow(frm_Main);
    auto* focus = before->findChild<QLineEdit*>();
    ASSERT_TRUE(focus);
    focus->setFocus();
    // Ctrl goes down, then Tab, which comes up while Ctrl is held.
    QTest::keyPress(focus, Qt::Key_Tab, Qt::ControlModifier);
    // Carries the Ctrl modifier, which tells the program that Ctrl is still down as Tab comes up.
    QKeyEvent tabUp(QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    QApplication::sendEvent(focus, &tabUp);
    EXPECT_EQ(area->activeSubWindow(), before) << "the switch waits for Ctrl's release";
    QTest::keyRelease(focus, Qt::Key_Control);
    // Checks only that another child became active, not which one.
    EXPECT_NE(area->activeSubWindow(), before);
}

} // namespace
