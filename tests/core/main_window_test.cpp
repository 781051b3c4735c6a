#include "admin/tfrm_usr.h"
#include "customers/tfrm_cut.h"
#include "core/session/branch_selector.h"
#include "core/session/clock.h"
#include "core/session/hosts.h"
#include "core/session/program_end.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "core/files/log.h"
#include "core/session/login.h"
#include "core/session/main_lists.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "app/program_entry.h"
#include "core/session/recent_calls.h"
#include "core/session/session.h"
#include "core/link/server_link.h"
#include "core/ui/tfrm_login.h"
#include "app/tfrm_main.h"
#include "core/ui/tfrm_one.h"
#include "core/ui/tfrm_web.h"
#include "core/ui/window_registry.h"
#include "core/session/user_info.h"
#include "goods/tfrm_gds.h"
#include "orders/board/status_panels.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "platform/secret_store.h"
#include "demo/server/db.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/program_start_test.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ProgramStartTest {
protected:
    void TearDown() override {
        ProgramStartTest::TearDown();
        Clock::setFixed(QDateTime());
    }

    QMdiSubWindow* subWindowOf(QWidget* widget) const {
        for (QMdiSubWindow* sub : frm_Main->mdiArea->subWindowList())
            if (sub->widget() == widget)
                return sub;
        return nullptr;
    }

};

struct LevelCase {
    const char* id;
    bool store;
};

// The start-up's steps as the user sees them, each noted the first time it happens: the
// showing of its windows, their first drawing, the region load behind its window, and the web
// window's creation.
class StartUpSteps : public QObject {
public:
    StartUpSteps() { qApp->installEventFilter(this); }
    ~StartUpSteps() override { qApp->removeEventFilter(this); }
    QStringList steps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (frm_WEB)
            note(QStringLiteral("web window"));
        if (event->type() == QEvent::Timer && watched->objectName() == QLatin1String("tmr_Initialization"))
            note(QStringLiteral("region load"));
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        static const char* const windows[] = {"Tfrm_login", "Tfrm_Initialization", "Tfrm_progress", "Tfrm_Main"};
        for (const char* name : windows) {
            if (event->type() == QEvent::Show && widget->isWindow() && widget->inherits(name))
                note(QLatin1String(name) + QStringLiteral(" shown"));
            if (event->type() == QEvent::Paint && widget->window()->inherits(name) && onScreen(widget->window()))
                note(QLatin1String(name) + QStringLiteral(" drawn"));
        }
        return false;
    }

private:
    static bool onScreen(const QWidget* window) {
        return window->windowHandle() && window->windowHandle()->isExposed();
    }
    void note(const QString& step) {
        if (!steps.contains(step))
            steps << step;
    }
};

// The desk on smaller screens than the 1600 pixels the forms were drawn for: at each size the
// board stays inside the main window's area, the order panel stands inside the board at its
// right edge, and the order window, when taller than the board, scrolls in the panel so its
// save buttons can be reached. The panel follows the main window as it is resized, back and
// forth.
TEST_F(MainWindowTest, TheBoardAndTheOrderPanelStayInsideTheMainWindowAtEverySize) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_TRUE(frm_JON03);
    frm_Main->showNormal();
    frm_JON03->rb_AcceptClick();
    ASSERT_EQ(frm_JON03->cxTabControl1->count(), 1) << boxes.shownText().toStdString();
    auto* window = qobject_cast<TfrmJON01*>(frm_JON03->stkOrderWin->currentWidget());
    ASSERT_TRUE(window);
    auto* scroller = frm_JON03->findChild<QScrollArea*>(QStringLiteral("scrOrderWin"));
    ASSERT_TRUE(scroller);
    for (const QSize size : {QSize(1024, 700), QSize(1366, 740), QSize(1600, 1000), QSize(1024, 700)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        frm_Main->resize(size);
        QTest::qWait(50);
        ASSERT_EQ(frm_Main->size(), size) << "the main window cannot be made this small";
        const QWidget* area = frm_Main->mdiArea->viewport();
        const QRect board(frm_JON03->mapTo(area, QPoint(0, 0)), frm_JON03->size());
        EXPECT_TRUE(area->rect().contains(board)) << "the board reaches past the main window";
        const QRect panel = frm_JON03->pnlJon000->geometry();
        EXPECT_TRUE(frm_JON03->pnlJon000->isVisible());
        EXPECT_TRUE(frm_JON03->rect().contains(panel)) << "the order panel reaches past the board";
        EXPECT_GE(panel.right(), frm_JON03->width() - 20) << "the order panel left the board's right edge";
        scroller->ensureWidgetVisible(window->pnlBtnBottom);
        const QRect buttons(window->pnlBtnBottom->mapTo(scroller->viewport(), QPoint(0, 0)),
                            window->pnlBtnBottom->size());
        EXPECT_TRUE(scroller->viewport()->rect().contains(buttons)) << "the save buttons cannot be reached"
            << " buttons " << buttons.x() << "," << buttons.y() << " " << buttons.width() << "x" << buttons.height()
            << " viewport " << scroller->viewport()->width() << "x" << scroller->viewport()->height()
            << " window " << window->width() << "x" << window->height() << " panel " << panel.height();
    }
}

TEST_F(MainWindowTest, StartUpFollowsTheLevelAndRightsOfTheUser) {
    const LevelCase cases[] = {{"store20", true}, {"counsel10", false}};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.id);
        startAs(QString::fromLatin1(c.id));
        Tfrm_Main* main = frm_Main;
        EXPECT_TRUE(g_MessageEnabled);
        EXPECT_EQ(ended, 0);
        for (const ShownBox& b : boxes.shown())
            ADD_FAILURE() << b.message.toStdString();
        EXPECT_EQ(main->windowTitle(), QStringLiteral("벨모르 Ver 1.1406.001"));
        // The message poll the start-up leaves running asks every 20 s.
        EXPECT_TRUE(main->tmrMsg->isActive());
        EXPECT_EQ(main->tmrMsg->interval(), 20000);
        // The board shown maximised, the master data downloaded.
        ASSERT_TRUE(frm_JON03);
        QMdiSubWindow* board = subWindowOf(frm_JON03);
        ASSERT_TRUE(board);
        // The board in front in the MDI area for a store user; other levels see the notice page
        // last, in the web window among the main window's children, in front of the board.
        QMdiSubWindow* active = frm_Main->mdiArea->activeSubWindow();
        ASSERT_TRUE(active);
        EXPECT_TRUE(active->isMaximized());
        ASSERT_TRUE(frm_WEB);
        EXPECT_FALSE(frm_WEB->isWindow());
        EXPECT_EQ(active, c.store ? board : subWindowOf(frm_WEB));
        EXPECT_EQ(frm_WEB->isVisible(), !c.store);
        // The sale screen stands open behind them.
        QMdiSubWindow* sale = subWindowOf(featureWindow(QStringLiteral("TfrmSel01")));
        ASSERT_TRUE(sale);
        EXPECT_TRUE(sale->isVisible());
        EXPECT_NE(active, sale);
        EXPECT_GT(g_BranchCodes.size(), 0);
        EXPECT_EQ(frm_JON03->ButtonOrderListExcelSave->isVisibleTo(frm_JON03), menuRight(11));

        // Toolbar by level.
        EXPECT_EQ(main->toolbarButtonShown(main->btnMainUser), !c.store);
        EXPECT_EQ(main->btnMainCompany->isEnabled(), !c.store);
        EXPECT_EQ(main->toolbarButtonShown(main->btnMainWorker), !c.store);
        EXPECT_EQ(main->toolbarButtonShown(main->ButtonMainLoan),
                  c.store ? g_StoreCardServiceFlag == QLatin1String("Y") : menuRight(96));

        // Side panels by level and rights.
        EXPECT_EQ(main->sidePanelShown(Tfrm_Main::kPanelBranch), !c.store);
        EXPECT_EQ(main->sidePanelShown(Tfrm_Main::kPanelRiders), !c.store);
        EXPECT_EQ(main->sidePanelShown(Tfrm_Main::kPanelBulkSettings), !c.store);
        EXPECT_EQ(main->sidePanelShown(Tfrm_Main::kPanelBranchCalls), !c.store && menuRight(93));
        EXPECT_EQ(main->sidePanelShown(Tfrm_Main::kPanelStoreCalls), menuRight(94));
        EXPECT_FALSE(main->sidePanelShown(Tfrm_Main::kPanelTransfers));
        EXPECT_FALSE(main->sidePanelShown(Tfrm_Main::kPanelSharedCalls));
        EXPECT_TRUE(main->sidePanelShown(Tfrm_Main::kPanelReceivedCalls));

        // Status bar: the server's store and charge information over the user panels.
        if (menuRight(15)) {
            EXPECT_EQ(main->statusPanelText(3), QString::fromLatin1(c.id));
            EXPECT_TRUE(main->statusPanelText(1).startsWith(QStringLiteral("캐쉬:")));
            // The store owner's telephone reads as a telephone number.
            if (c.store)
                EXPECT_TRUE(QRegularExpression(QStringLiteral("\\((0\\d{1,2}-\\d{3,4}-\\d{4})\\)$"))
                            .match(main->statusPanelText(2))
                            .hasMatch())
                << main->statusPanelText(2).toStdString();
            EXPECT_EQ(main->statusPanelText(8), QStringLiteral("Ver : 1.1406.001"));
            if (c.store) {
                // The demo store runs no extra delay and a surcharge of 15.
                EXPECT_EQ(main->statusPanelText(5), QStringLiteral("추가지연시간:0분"));
                EXPECT_EQ(main->statusPanelText(6), QStringLiteral("할증추가요금:15원"));
                EXPECT_TRUE(main->statusPanel(5)->styleSheet().contains(QStringLiteral("rgb(65,65,65)")));
                EXPECT_TRUE(main->statusPanel(6)->styleSheet().contains(QStringLiteral("rgb(255,152,0)")));
            } else {
                EXPECT_EQ(main->statusPanelText(5), g_UserInfo.HdCode);
                EXPECT_EQ(main->statusPanelText(6), g_UserInfo.BrCode);
            }
        } else {
            EXPECT_EQ(main->statusPanelText(6), QString::fromLatin1(c.id));
        }
        // Closing the page in front gives the board back, not the sale screen standing behind it.
        if (active != board) {
            active->close();
            QCoreApplication::processEvents();
            EXPECT_EQ(frm_Main->mdiArea->activeSubWindow(), board);
        }
        // A second showing starts nothing again.
        main->hide();
        main->show();
        EXPECT_EQ(g_UserInfo.UserId, QString::fromLatin1(c.id));
        TearDown();
        setEndProgramHandler([this] { ++ended; });
    }
}

// The start-up keeps its order with no fixed waits between its steps: the login, the download
// and the region windows one after the other, the region load once its window is drawn, and
// the browser engine (the notice page, a store user's web login) only after the main window
// with its board has drawn its first frame.
TEST_F(MainWindowTest, StartUpStepsComeInOrderAndTheWebPageAfterTheFirstFrame) {
    const LevelCase cases[] = {{"store20", true}, {"counsel10", false}};
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.id);
        StartUpSteps seen;
        startAs(QString::fromLatin1(c.id));
        ASSERT_TRUE(frm_WEB);
        EXPECT_EQ(frm_WEB->isVisible(), !c.store);
        const QStringList inOrder = {QStringLiteral("Tfrm_Main shown"),
                                     QStringLiteral("Tfrm_login shown"),
                                     QStringLiteral("Tfrm_Initialization shown"),
                                     QStringLiteral("Tfrm_progress shown"),
                                     QStringLiteral("Tfrm_progress drawn"),
                                     QStringLiteral("region load"),
                                     QStringLiteral("Tfrm_Main drawn"),
                                     QStringLiteral("web window")};
        QStringList got;
        for (const QString& step : seen.steps)
            if (inOrder.contains(step))
                got << step;
        EXPECT_EQ(got, inOrder) << seen.steps.join(QStringLiteral(", ")).toStdString();
        TearDown();
        setEndProgramHandler([this] { ++ended; });
    }
}

// The notice page's engine holds the event loop while it starts: it waits until the user has
// left the drawn main window alone, so the first click is answered at once, and comes in two
// steps (the engine's libraries, then the page) with the user's input handled between them.
TEST_F(MainWindowTest, TheNoticePageWaitsUntilTheUserLeavesTheWindowAlone) {
    startAs(QStringLiteral("counsel10"), QStringLiteral("demo1234"), false);
    ASSERT_TRUE(frm_Main && frm_JON03);
    QPointer<IdleSteps> steps = pendingIdleSteps(frm_Main);
    ASSERT_TRUE(steps) << "the notice page started with the main window";
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps->idleTimer()->isActive(); }, 10000))
        << "the main window was not drawn";
    EXPECT_FALSE(frm_WEB);

    // The user's first click, on 주문: answered while the page waits.
    frm_Main->proc_OrderBoardButtons(false);
    QTest::mouseClick(frm_Main->btnMainOrder, Qt::LeftButton);
    EXPECT_EQ(frm_Main->mdiArea->activeSubWindow(), subWindowOf(frm_JON03));
    EXPECT_GT(frm_Main->cxBtnSearch->maximumWidth(), 0);
    EXPECT_FALSE(frm_WEB);
    ASSERT_TRUE(steps);
    EXPECT_TRUE(steps->idleTimer()->isActive());

    // Left alone: first the engine's libraries, then the page in front.
    steps->tmrIdleTimer();
    EXPECT_FALSE(frm_WEB);
    ASSERT_TRUE(steps);
    EXPECT_TRUE(steps->idleTimer()->isActive());
    steps->tmrIdleTimer();
    ASSERT_TRUE(frm_WEB);
    EXPECT_TRUE(frm_WEB->isVisible());
    EXPECT_EQ(frm_Main->mdiArea->activeSubWindow(), subWindowOf(frm_WEB));
    EXPECT_FALSE(pendingIdleSteps(frm_Main));
}

TEST_F(MainWindowTest, CancelledLoginEndsTheProgramBeforeAnyDownload) {
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(frm_login);
        frm_login->done(Tfrm_login::kCancelled);
    });
    createProgramForms();
    frm_Main->show();
    EXPECT_GE(ended, 1);
    EXPECT_TRUE(g_BranchCodes.isEmpty());
}

TEST_F(MainWindowTest, SecondToolbarClickBringsTheOpenWindowToTheFront) {
    startAs(QStringLiteral("sys70"));
    Tfrm_Main* main = frm_Main;
    const QList<QToolButton*> buttons = {
        main->btnMainCompany,  main->btnMainWorker,     main->btnMainUser,
        main->btnMainCustomer, main->btnMainGoods,      main->btnMainSales,
        main->btnMainLocalSet, main->btnMainStatistics, main->ButtonMainLoan};
    for (QToolButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        button->click();
        QMdiSubWindow* first = main->mdiArea->activeSubWindow();
        ASSERT_TRUE(first);
        const int children = int(main->mdiArea->subWindowList().size());
        main->btnMainOrder->click(); // the board comes to the front
        EXPECT_EQ(main->mdiArea->activeSubWindow(), subWindowOf(frm_JON03));
        button->click();
        EXPECT_EQ(main->mdiArea->activeSubWindow(), first);
        EXPECT_EQ(main->mdiArea->subWindowList().size(), children);
    }
    // A closed window is opened anew by the next click.
    main->btnMainCustomer->click();
    QPointer<QWidget> customers = frm_CUT.data();
    subWindowOf(customers)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(customers);
    EXPECT_FALSE(frm_CUT);
    main->btnMainCustomer->click();
    EXPECT_TRUE(frm_CUT);

    // The user window keeps its rights buffer for the run: closing only minimises it.
    main->btnMainUser->click();
    QPointer<QWidget> user = frm_USR.data();
    frm_USR->rightsBuffer = QStringLiteral("0501001");
    subWindowOf(user)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(user);
    EXPECT_TRUE(subWindowOf(user)->isMinimized());
    main->btnMainUser->click();
    EXPECT_EQ(frm_USR.data(), user.data());
    EXPECT_EQ(frm_USR->rightsBuffer, QStringLiteral("0501001"));
}

// The board lives for the run: the user's close of its window only puts it aside, with its
// refresh choice as it was, and 주문 brings it back; only the program's end closes it.
TEST_F(MainWindowTest, TheBoardClosedByTheUserIsPutAsideAndTheOrderButtonBringsItBack) {
    startAs(QStringLiteral("store20"));
    Tfrm_Main* main = frm_Main;
    main->btnMainOrder->click();
    QPointer<Tfrm_JON03> board = frm_JON03;
    ASSERT_TRUE(board);
    QMdiSubWindow* sub = subWindowOf(board);
    ASSERT_TRUE(sub);
    board->cb_UpDate->setCurrentIndex(2);

    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(board);
    ASSERT_EQ(subWindowOf(board), sub);
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_EQ(board->cb_UpDate->currentIndex(), 2) << "the board's end did not run";

    main->btnMainGoods->click();
    main->btnMainOrder->click();
    EXPECT_EQ(main->mdiArea->activeSubWindow(), sub);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(board->isVisible());

    // The close sequence's own close of the children ends the board.
    emit session().programClosing();
    main->mdiArea->closeAllSubWindows();
    EXPECT_EQ(board->cb_UpDate->currentIndex(), 0) << "the board's end ran: refresh back to 수동";
}

TEST_F(MainWindowTest, BranchClickSetsTheSelectionAndRefreshesTheActiveWindow) {
    startAs(QStringLiteral("counsel10"));
    Tfrm_Main* main = frm_Main;
    main->pnl_Set();
    GridModel* rows = main->brListModel;
    ASSERT_GT(rows->recordCount(), 2);
    EXPECT_EQ(rows->record(0).value(kSelHdName), QStringLiteral(" 전체"));
    EXPECT_EQ(rows->record(0).value(kSelName), QStringLiteral("전체보기"));
    EXPECT_EQ(rows->record(1).value(kSelName),
              rows->record(1).value(kSelHdName) + QStringLiteral(" 전체보기"));

    main->btnMainUser->click();
    ASSERT_TRUE(frm_USR);
    int branchRow = -1;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->record(rows->recordOfRow(r)).value(kSelBrCode) == QLatin1String("20002"))
            branchRow = r;
    ASSERT_GE(branchRow, 0);

    // A right click changes nothing.
    main->cxGridBrListCellClick(branchRow, Qt::RightButton);
    EXPECT_TRUE(g_SelBrNo.BrCode.isEmpty());

    main->cxGridBrListCellClick(branchRow);
    EXPECT_EQ(g_SelBrNo.BrCode, QStringLiteral("20002"));
    EXPECT_EQ(g_SelBrNo.HdCode, QStringLiteral("10001"));
    EXPECT_TRUE(g_SelBrNo.StCode.isEmpty());
    EXPECT_TRUE(frm_USR->lblBelong->text().contains(QStringLiteral("서초지사")));
    auto* storeCalls = qobject_cast<StoreCallPanel*>(main->sidePanelContent(Tfrm_Main::kPanelStoreCalls));
    ASSERT_TRUE(storeCalls);
    EXPECT_EQ(storeCalls->cboStCallBrCode->currentText(), QStringLiteral("20002"));
    EXPECT_EQ(main->cboStAllChangeBrCode->currentText(), QStringLiteral("20002"));
    EXPECT_EQ(main->cboStAllChangeBrName->currentText(), QStringLiteral("서초지사"));

    // A distributor row selects the distributor only; the bulk-settings combos go to "전체".
    main->cxGridBrListCellClick(1);
    EXPECT_EQ(g_SelBrNo.HdCode, QStringLiteral("10001"));
    EXPECT_TRUE(g_SelBrNo.BrCode.isEmpty());
    EXPECT_EQ(main->cboStAllChangeBrCode->currentText(), QStringLiteral("전체"));
    EXPECT_EQ(storeCalls->cboStCallBrCode->currentText(), QStringLiteral("20002"));
    EXPECT_EQ(main->cxGridBrListColumn5GetCellHint(branchRow),
              QStringLiteral("서초지사 연락처 : 02-585-0102"));
}

TEST_F(MainWindowTest, AStoreUsersRestButtonGivesWayToTheOpenButtonOnceTheServerTookIt) {
    startAs(QStringLiteral("store20"));
    Tfrm_Main* main = frm_Main;
    EXPECT_TRUE(main->btnBusiness->isHidden());
    EXPECT_FALSE(main->btnRest->isHidden());
    main->btnRest->click();
    EXPECT_TRUE(main->btnRest->isHidden()) << qPrintable(boxes.shownText());
    EXPECT_FALSE(main->btnBusiness->isHidden());
    Db db;
    db.open(server.dbPath());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT dlv_open_yn FROM stores WHERE st_code = '3000001'")), QStringLiteral("N"));
    main->btnBusiness->click();
    EXPECT_FALSE(main->btnRest->isHidden());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT dlv_open_yn FROM stores WHERE st_code = '3000001'")), QStringLiteral("Y"));
}

TEST_F(MainWindowTest, ResyncDownloadsAgainAndReloadsOnlyOpenWindows) {
    startAs(QStringLiteral("sys70"));
    Tfrm_Main* main = frm_Main;
    main->btnMainGoods->click();
    ASSERT_TRUE(frmGDS);
    main->btnMainCustomer->click();
    subWindowOf(frm_CUT)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frm_CUT);

    frmGDS->ComboStoreArrayBrCode->clear();
    ClearBranchTable();
    ASSERT_TRUE(g_BranchCodes.isEmpty());
    main->btnMainSetInit->click();
    EXPECT_TRUE(main->isVisible());
    EXPECT_GT(g_BranchCodes.size(), 0);
    EXPECT_EQ(frmGDS->ComboStoreArrayBrCode->count(), g_BranchCodes.size());
    EXPECT_FALSE(frm_CUT);
}

TEST_F(MainWindowTest, ReceivedCallsPanelShowsTheBusinessDaysCalls) {
    g_IniFile = new IniFile(g_IniPath);
    new Tfrm_Main();
    QDir().mkpath(g_LogFolder);
    auto writeAt = [](const QString& when, const QString& message) {
        Clock::setFixed(QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        WriteLog(message, g_CidMonthLogPath, 1);
    };
    writeAt(QStringLiteral("2024-03-10 08:59:59"), QStringLiteral("0212345678 01011110000 1"));
    writeAt(QStringLiteral("2024-03-10 09:00:00"), QStringLiteral("0212345678 01022220000 2"));
    writeAt(QStringLiteral("2024-03-10 13:30:00"), QStringLiteral("0215880000 01033330000 1"));
    Clock::setFixed(
        QDateTime::fromString(QStringLiteral("2024-03-10 15:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    ClearRecentLog();
    ASSERT_TRUE(proc_CallListBusinessDay());
    frm_Main->AdvTPTabTabLeftClick(Tfrm_Main::kPanelReceivedCalls);
    GridModel* calls = frm_Main->cidUseModel;
    ASSERT_EQ(calls->rowCount(), 2);
    // Newest first; the first entry of the table (the 09:00 call) is focused.
    EXPECT_EQ(calls->data(calls->index(0, 0)).toString(), QStringLiteral("2024-03-10 13:30:00"));
    EXPECT_EQ(calls->data(calls->index(1, 1)).toString(), QStringLiteral("010-2222-0000"));
    EXPECT_EQ(calls->data(calls->index(1, 2)).toString(), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(calls->data(calls->index(1, 3)).toString(), QStringLiteral("2"));
    EXPECT_EQ(frm_Main->cxGridCidUseList->currentIndex().row(), 1);
}

struct BoardPanelCase {
    int index;
    const char* page;
    const char* grid;
    QStringList captions;
};

QStringList headerCaptions(const QTableView* grid) {
    QStringList captions;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            captions.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    return captions;
}

// The call-status grids' captions: the counts of both, then the store grid's own columns.
QStringList callCaptions(const QString& nameCaption, const QStringList& storeColumns) {
    return QStringList{QStringLiteral("순번"), QStringLiteral("서비스종류"), nameCaption, QStringLiteral("총건수"),
                       QStringLiteral("접수"), QStringLiteral("배차"), QStringLiteral("픽업"), QStringLiteral("완료"),
                       QStringLiteral("강제"), QStringLiteral("대기"), QStringLiteral("예약"), QStringLiteral("취소"),
                       QStringLiteral("문의"), QStringLiteral("취소율")} +
           storeColumns;
}

TEST_F(MainWindowTest, BoardStatusPanelsAreTheBoardsWidgetsOnTheirPages) {
    // Before nine the business day is still the day before.
    Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(8, 30)));
    g_IniFile = new IniFile(g_IniPath);
    new Tfrm_Main();
    const BoardPanelCase cases[] = {
        {Tfrm_Main::kPanelRiders,
         "advTPTPna2",
         "tvWkConnect",
         {QStringLiteral("소속지사"), QStringLiteral("기사명"), QStringLiteral("기사사번"), QStringLiteral("위치"),
          QStringLiteral("단말기"), QStringLiteral("연락처"), QStringLiteral("출퇴근"), QStringLiteral("운행"),
          QStringLiteral("완료건수"), QStringLiteral("배차건수"), QStringLiteral("픽업건수"),
          QStringLiteral("기사캐쉬")}},
        {Tfrm_Main::kPanelBranchCalls,
         "advTPTPna3",
         "cxSgBrOrder",
         callCaptions(QStringLiteral("지사명"), {})},
        {Tfrm_Main::kPanelStoreCalls,
         "advTPTPna6",
         "cxSgStOrder",
         callCaptions(QStringLiteral("가맹점명"),
                      {QStringLiteral("월관리건수"), QStringLiteral("실적건수"), QStringLiteral("하루제한건수")})},
    };
    for (const BoardPanelCase& c : cases) {
        SCOPED_TRACE(c.grid);
        QWidget* content = frm_Main->sidePanelContent(c.index);
        ASSERT_TRUE(content);
        EXPECT_TRUE(dynamic_cast<SidePanelContent*>(content));
        EXPECT_EQ(content->parentWidget(), frm_Main->sidePanelStack->widget(c.index));
        EXPECT_EQ(content->parentWidget()->objectName(), QLatin1String(c.page));
        EXPECT_EQ(frm_Main->AdvTPTab->tabText(c.index),
                  frm_Main->sidePanels[size_t(c.index)].caption->text());
        const auto* grid = content->findChild<QTableView*>(QLatin1String(c.grid));
        ASSERT_TRUE(grid);
        EXPECT_EQ(headerCaptions(grid), c.captions);
    }
    auto* riders = qobject_cast<RiderStatusPanel*>(frm_Main->sidePanelContent(Tfrm_Main::kPanelRiders));
    auto* branchCalls =
        qobject_cast<BranchCallPanel*>(frm_Main->sidePanelContent(Tfrm_Main::kPanelBranchCalls));
    auto* storeCalls = qobject_cast<StoreCallPanel*>(frm_Main->sidePanelContent(Tfrm_Main::kPanelStoreCalls));
    ASSERT_TRUE(riders && branchCalls && storeCalls);
    EXPECT_EQ(riders->tvWkConnect->model(), riders->riderModel);
    // The main window's creation starts every panel's date at the business day.
    const QDate businessDay(2024, 3, 9);
    EXPECT_EQ(branchCalls->cxBrDate->date(), businessDay);
    EXPECT_EQ(storeCalls->cxStDate->date(), businessDay);
    EXPECT_EQ(frm_Main->cxDateEdit2->date(), businessDay);
}

// The board's rider panel, counting what reaches its loading.
class CountingRiderPanel : public RiderStatusPanel {
public:
    using RiderStatusPanel::RiderStatusPanel;
    void loadPanel() override {
        ++loads;
        RiderStatusPanel::loadPanel();
    }
    int loads = 0;
};

// Gives the program's registry back when the test ends.
struct RegistryRestore {
    WindowRegistry saved = windowRegistry();
    ~RegistryRestore() { windowRegistry() = saved; }
};

// A refresh rewrites the status bar's panels, mostly with what they showed (the request empties
// panel 4, the store charge writes the level there again): the bar is not drawn again for it
// and keeps its height, and a text that does change is drawn in its own panel.
TEST_F(MainWindowTest, ARefreshDrawsNoStatusBarAndANewPanelTextIsDrawnInItsPanel) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_TRUE(frm_JON03);
    Tfrm_Main* main = frm_Main;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    QTest::qWait(200);
    class Paints : public QObject {
    public:
        QHash<QObject*, int> count;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++count[watched];
            return false;
        }
    } paints;
    QStatusBar* bar = main->sbar_Message;
    bar->installEventFilter(&paints);
    for (int i = 0; i <= 10; ++i)
        main->statusPanel(i)->installEventFilter(&paints);
    const int height = bar->height();

    frm_JON03->rb_SearchClick();
    QTest::qWait(200);
    EXPECT_EQ(paints.count.value(bar), 0) << "the refresh drew the whole status bar again";
    EXPECT_EQ(bar->height(), height);
    EXPECT_EQ(main->statusPanel(4)->text(), QStringLiteral("10")) << "the store charge writes the level again";

    const QString changed = QStringLiteral("조회 처리 중...");
    main->setStatusText(1, changed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count.value(main->statusPanel(1)) > 0; }, 2000));
    EXPECT_EQ(main->statusPanel(1)->text(), changed);
    EXPECT_EQ(paints.count.value(bar), 0);
    EXPECT_EQ(bar->height(), height);
    bar->removeEventFilter(&paints);
    for (int i = 0; i <= 10; ++i)
        main->statusPanel(i)->removeEventFilter(&paints);
}

TEST_F(MainWindowTest, RiderTabAndTheDownloadLoadTheBoardsRiderPanel) {
    RegistryRestore restore;
    windowRegistry().addSidePanel(
        {RiderStatusPanel::kPanelIndex, [](QWidget* page) { return new CountingRiderPanel(page); }});
    g_IniFile = new IniFile(g_IniPath);
    new Tfrm_Main();
    frm_Main->StartedOnce = true; // no start-up, no login
    frm_Main->show();
    auto* riders = dynamic_cast<CountingRiderPanel*>(frm_Main->sidePanelContent(Tfrm_Main::kPanelRiders));
    ASSERT_TRUE(riders);
    QTabBar* tabs = frm_Main->AdvTPTab;
    for (int i = 0; i < Tfrm_Main::kSidePanels; ++i)
        if (i != Tfrm_Main::kPanelRiders)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    EXPECT_EQ(riders->loads, 0);
    // The call-status tabs load their own panels: the store panel, without a branch table,
    // has no branch to ask for. What this test watches starts after.
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("선택된 지사가 없습니다."))) << boxes.shownText().toStdString();
    boxes.clear();

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Tfrm_Main::kPanelRiders).center());
    EXPECT_EQ(riders->loads, 1);
    EXPECT_EQ(frm_Main->openSidePanel(), int(Tfrm_Main::kPanelRiders));
    EXPECT_EQ(frm_Main->sidePanelStack->currentWidget()->objectName(), QStringLiteral("advTPTPna2"));

    // The download's rider step asks the main window for the same load.
    ASSERT_EQ(host<MainWindowHost>(), static_cast<MainWindowHost*>(frm_Main.data()));
    host<MainWindowHost>()->riderBoardLoad();
    EXPECT_EQ(riders->loads, 2);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
