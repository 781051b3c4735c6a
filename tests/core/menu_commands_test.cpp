// Short menu codes and the toolbar's drop-down menus, against the real main window with a
// window class and commands that only this test registers.
#include "app/tfrm_main.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/ui/window_registry.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A feature window with three pages; the last one a rights rule hides.
class TfrmFAKE : public QWidget {
public:
    explicit TfrmFAKE(QWidget* owner);
    // Answers with the object name because menu commands name their page that way.
    QString currentPage() const { return pages->currentWidget()->objectName(); }

    QTabWidget* pages;
};

// Turns null by itself when the window is destroyed, so one test cannot leave a dangling pointer
// to the next. A null value also means that no such window is open.
QPointer<TfrmFAKE> frmFAKE;

TfrmFAKE::TfrmFAKE(QWidget* owner) : QWidget(owner) {
    frmFAKE = this;
    setWindowTitle(QStringLiteral("FAKE"));
    pages = new QTabWidget(this);
    for (const char* name : {"tabFakeFirst", "tabFakeSecond", "tabFakeHidden"}) {
        // Made without a parent; addTab hands it over to the tab widget, which then deletes it.
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        pages->addTab(page, QLatin1String(name));
    }
    // The page still exists and can be found by name, so a command that skips the visibility check
    // would reach it.
    pages->setTabVisible(2, false);
}

const QString kWindowCode = QStringLiteral("9901");
const QString kRoutineCode = QStringLiteral("9902");
const QString kHiddenPageCode = QStringLiteral("9903");

class MenuCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        WindowRegistry& registry = windowRegistry();
        // The registry is a program-wide object changed in place, hence the copy in
        // programRegistry and its return in TearDown.
        registry.add(mdiWindowClass("TfrmFAKE", frmFAKE, 0, FeatureWindowClass::Key::Reference, QString()));
        registry.addMenuCommand({.code = kWindowCode,
                                 .caption = QStringLiteral("두번째 화면"),
                                 .className = QStringLiteral("TfrmFAKE"),
                                 .page = QStringLiteral("tabFakeSecond"),
                                 .toolbarButton = QStringLiteral("btnMainWorker")});
        registry.addMenuCommand({.code = kRoutineCode,
                                 .caption = QStringLiteral("기록"),
                                 .routine = [this] { ++runs; },
                                 .toolbarButton = QStringLiteral("btnMainWorker")});
        // Reached by its code only.
        registry.addMenuCommand({.code = kHiddenPageCode,
                                 .caption = QStringLiteral("숨은 화면"),
                                 .className = QStringLiteral("TfrmFAKE"),
                                 .page = QStringLiteral("tabFakeHidden")});
        // Created after the commands are registered, so that the drop-down menus of its toolbar
        // can include them.
        main = new Tfrm_Main();
        main->StartedOnce = true; // no start-up, no login
        main->show();
    }
    void TearDown() override {
        // The window goes first, while the commands behind its menus are still registered. Copying
        // the registry back then drops the routine that holds a pointer to this fixture, which
        // must not outlive the test.
        delete main;
        windowRegistry() = programRegistry;
        // Checked here for all tests of the fixture: no command, known or unknown, may raise a
        // message box.
        EXPECT_TRUE(boxes.shown().isEmpty());
    }

    int children() const { return int(main->mdiArea->subWindowList().size()); }
    QWidget* activeWindow() const {
        QMdiSubWindow* active = main->mdiArea->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    // Copied while the fixture is being constructed, before SetUp adds anything. Taking the copy
    // later would carry the test's commands into the restored registry.
    const WindowRegistry programRegistry = windowRegistry();
    ProgramHome home;
    BoxResponder boxes;
    Tfrm_Main* main = nullptr;
    int runs = 0;
};

TEST_F(MenuCommandTest, NamedToolbarButtonDropsDownItsCommands) {
    QToolButton* worker = main->btnMainWorker;
    EXPECT_EQ(worker->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_TRUE(worker->menu());
    const QList<QAction*> items = worker->menu()->actions();
    // Three commands are registered but only two name this button. The hidden-page command has no
    // button, so it must not show up here.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("두번째 화면"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("기록"));

    // Buttons that no command names stay plain (CID연결 drops down the caller-ID commands, 설정
    // the settings pages, 고객 the SMS commands).
    for (QToolButton* button :
         {main->btnMainNotice, main->btnMainOrder, main->btnMainCompany, main->btnMainUser,
          main->btnMainGoods, main->btnMainSales,
          main->btnMainStatistics, main->btnMainRemote, main->btnMainSetInit, main->ButtonMainLoan}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->menu());
        EXPECT_NE(button->popupMode(), QToolButton::MenuButtonPopup);
    }

    items.at(0)->trigger();
    ASSERT_TRUE(frmFAKE);
    EXPECT_EQ(activeWindow(), frmFAKE.data());
    EXPECT_TRUE(main->mdiArea->activeSubWindow()->isMaximized());
    EXPECT_EQ(frmFAKE->currentPage(), QStringLiteral("tabFakeSecond"));
    EXPECT_EQ(runs, 0);

    items.at(1)->trigger();
    EXPECT_EQ(runs, 1);
    // Still the one window from the first item: a command with a routine runs it and opens
    // nothing.
    EXPECT_EQ(children(), 1);
}

TEST_F(MenuCommandTest, CodeOpensOrRaisesItsWindowAndPage) {
    main->Proc_Menu_Click(kWindowCode);
    ASSERT_TRUE(frmFAKE);
    // A plain pointer kept for identity. If the window were closed and made anew, frmFAKE would
    // point at another object and the later comparison would fail.
    TfrmFAKE* first = frmFAKE;
    EXPECT_EQ(frmFAKE->currentPage(), QStringLiteral("tabFakeSecond"));

    // The open window comes to the front again with the page, never a second one.
    frmFAKE->pages->setCurrentIndex(0);
    QMdiSubWindow* other = main->mdiArea->addSubWindow(new QWidget);
    other->show();
    main->mdiArea->setActiveSubWindow(other);
    // Confirms that the other window is really in front; otherwise the next click could pass
    // without raising anything.
    ASSERT_NE(activeWindow(), first);
    main->Proc_Menu_Click(kWindowCode);
    EXPECT_EQ(frmFAKE.data(), first);
    EXPECT_EQ(activeWindow(), first);
    EXPECT_EQ(frmFAKE->currentPage(), QStringLiteral("tabFakeSecond"));
    // The fake window and the blank one added above, so the second click made no third.
    EXPECT_EQ(children(), 2);

    // A page the user's rights hide is not brought forward.
    main->Proc_Menu_Click(kHiddenPageCode);
    EXPECT_EQ(frmFAKE->currentPage(), QStringLiteral("tabFakeSecond"));

    main->Proc_Menu_Click(kRoutineCode);
    main->Proc_Menu_Click(kRoutineCode);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(activeWindow(), first);
}

TEST_F(MenuCommandTest, UnknownCodeChangesNothing) {
    main->Proc_Menu_Click(kWindowCode);
    ASSERT_TRUE(frmFAKE);
    frmFAKE->pages->setCurrentIndex(0);
    // Shrinks the search button to width 0. Opening the order area would widen it again, so the
    // width reveals an unknown code that falls through to an area.
    main->proc_OrderBoardButtons(false);
    // A code of the right length that nobody registered, one that is too short, and an empty one.
    for (const QString& code : {QStringLiteral("9999"), QStringLiteral("99"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        main->Proc_Menu_Click(code);
        EXPECT_EQ(children(), 1);
        EXPECT_EQ(activeWindow(), frmFAKE.data());
        EXPECT_EQ(frmFAKE->currentPage(), QStringLiteral("tabFakeFirst"));
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(main->cxBtnSearch->maximumWidth(), 0);
    }
}

// A code that no command registers still opens its area's window as the toolbar does: the
// order area's button shows the board's buttons again.
TEST_F(MenuCommandTest, UnregisteredSixDigitCodeOpensItsArea) {
    main->proc_OrderBoardButtons(false);
    // Fixes the starting point, so that a width above 0 afterwards can only come from the click.
    ASSERT_EQ(main->cxBtnSearch->maximumWidth(), 0);
    main->Proc_Menu_Click(QStringLiteral("020100"));
    EXPECT_GT(main->cxBtnSearch->maximumWidth(), 0);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(frmFAKE);
}

} // namespace
