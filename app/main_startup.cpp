// The main window's creation and first showing: the start-up of the program.
#include "core/files/daily_log.h"
#include "core/session/program_end.h"
#include "core/ui/idle_steps.h"
#include "core/ui/mdi_child.h"
#include "core/ui/web_browser.h"
#include "core/ui/window_registry.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"
#include "core/files/machine_routines.h"
#include "app/post_login.h"
#include "app/web_window.h"
#include "core/session/code_lists.h"
#include "core/session/hosts.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "app/message_poll.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "core/files/photo_uploader.h"
#include "core/session/recent_calls.h"
#include "core/settings/startup_settings.h"
#include "core/text/text_routines.h"
#include "core/ui/tfrm_flash.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/widget_routines.h"
#include "devices/barcode_scanners.h"
#include "app/tfrm_main.h"
#include "core/session/user_info.h"
#include "core/ui/board_frame_host.h"
#include "core/ui/order_history_viewer.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon30.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kInfo = kBoxInfo;


// The history viewer's column order from INI section ConfHis: key "0", "1" ... name the
// column at each position when the section has one key per column; otherwise it is erased.
void restoreHistoryColumns(OrderHistoryViewer* viewer) {
    if (!viewer || !g_IniFile)
        return;
    const QString section = QStringLiteral("ConfHis");
    const IniReading reading(*g_IniFile);
    GridModel* model = &viewer->historyRows();
    QHeaderView* header = viewer->historyGrid().horizontalHeader();
    const int columns = model->columnCount();
    if (g_IniFile->ReadSection(section).size() != columns) {
        g_IniFile->EraseSection(section);
        return;
    }
    for (int position = 0; position < columns; ++position) {
        const QString name = g_IniFile->ReadString(section, QString::number(position), QString());
        const int column = model->columnIndex(name);
        if (column < 0)
            continue;
        header->moveSection(header->visualIndex(column), position);
    }
}

void centreOver(QWidget* window, const QWidget* over, int width, int height) {
    window->resize(width, height);
    const QRect r = over->frameGeometry();
    window->move(r.x() + (r.width() - width) / 2, r.y() + (r.height() - height) / 2);
}

} // namespace

void Tfrm_Main::FormCreate() {
    try {
        // The window covers the screen's width and the work area's height at the top left
        // corner, placed by its frame so that its title bar stays on the screen, and shows
        // maximised. Its frame is not known yet, so the size is the inside's: restored from
        // maximised, it is fitted with its frame (changeEvent).
        if (QScreen* screen = QApplication::primaryScreen()) {
            const QRect work = screen->availableGeometry();
            move(work.left(), work.top());
            resize(screen->geometry().width(), work.height());
            setWindowState(windowState() | Qt::WindowMaximized);
        }
        StartedOnce = false;
        g_MessageEnabled = true;
        // Every later step relies on the INI object and the shared lists, so they come before
        // anything that may fail.
        if (!g_IniFile)
            g_IniFile = new IniFile(g_IniPath);
        ClearMasterData();
        g_MenuOkList.clear();
        g_MenuNoList.clear();
        g_FavoriteList.clear();
        prepareFolders();
        frmFlash = new TfrmFlash(this);
        frmFlash3 = new TfrmFlash3(this);
        photoUploader = new PhotoUploader(this);
        setMainPhotoUploader(photoUploader);
        createAuxiliaryWindows();
        qApp->setProperty("helpFile", g_HelpPath + QStringLiteral("QMLXHELP.hlp"));
        loadFavorites();
        SetLeftMenuGrid();
        proc_MenuVersion(1);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[FormCreate]:") + QString::fromUtf8(e.what()), kInfo);
    }
}

// Folders are made with their parents; one that cannot be made is reported and the rest
// are still made.
void Tfrm_Main::prepareFolders() {
    const QStringList folders = {g_ProgramPath + QStringLiteral("LOG"),
                                 g_ImagePath + QStringLiteral("WORKER"),
                                 g_ImagePath + QStringLiteral("STORE"), g_ImagePath + QStringLiteral("GOODS"),
                                 g_ProgramPath + QStringLiteral("map")};
    for (const QString& folder : folders)
        if (!QDir().mkpath(folder))
            ShowMessageBox(QStringLiteral("frmMain[FormCreate]:") + folder, kInfo);
}

void Tfrm_Main::createAuxiliaryWindows() {
    auto* viewer = dynamic_cast<OrderHistoryViewer*>(createFeatureWindow(QStringLiteral("Tfrm_JON07"), this));
    createFeatureWindow(QStringLiteral("Tfrm_JON02"), this);
    if (CallerIdHost* callerId = host<CallerIdHost>())
        callerId->purgeLog();
    if (viewer) {
        viewer->viewerWindow().setWindowFlag(Qt::WindowStaysOnTopHint);
        centreOver(&viewer->viewerWindow(), this, 625, 207);
        restoreHistoryColumns(viewer);
    }
}

void Tfrm_Main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!statusPanelsFixed_) {
        statusPanelsFixed_ = true;
        fixStatusPanelHeights();
    }
    FormShow();
}

// The size the window is restored to was set before a window manager framed it, so with its
// frame it reached past the work area's bottom and right. Restored from maximised, it is fitted
// when the window manager first gives it its restored size; a size the user chose that fits
// stays as it is, and later sizes are the user's or the program's.
void Tfrm_Main::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMaximized())
        maximisedSize_ = size();
    // The program's own restore and the window manager's word on it each come as a change of
    // state; the second (normal to normal) must not forget the fit the first asked for.
    if (windowState() != Qt::WindowNoState)
        restoreFitPending_ = false;
    else if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized)
        restoreFitPending_ = true;
    // A window manager may have given the restored size before it said the window is restored.
    fitRestoredFrame();
}

void Tfrm_Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (isMaximized())
        maximisedSize_ = size();
    // A size the program itself sets is meant as it is.
    if (!event->spontaneous())
        restoreFitPending_ = false;
    fitRestoredFrame();
}

void Tfrm_Main::fitRestoredFrame() {
    QScreen* screen = this->screen();
    // Until the window manager has restored it, the window keeps its maximised size.
    if (!restoreFitPending_ || !screen || windowState() != Qt::WindowNoState || size() == maximisedSize_)
        return;
    restoreFitPending_ = false;
    const QRect work = screen->availableGeometry();
    // As the window was first placed: the screen's width and the work area's height, frame included.
    const QRect wanted(work.topLeft(), QSize(screen->geometry().width(), work.height()));
    // By size: where the window manager puts it is its own affair, and the first position
    // reported after the restore may still be the maximised one.
    const QSize framed = frameGeometry().size();
    if (framed.width() <= wanted.width() && framed.height() <= wanted.height())
        return;
    fitFrameInto(wanted, kRestoredFrameRefits);
}

// The frame's sides may still be partly unknown when the restored size comes (a title bar
// without its borders), so the fit is looked at again once the window manager has framed it.
void Tfrm_Main::fitFrameInto(const QRect& wanted, int refitsLeft) {
    const QRect inner = geometry(), outer = frameGeometry();
    if (outer.width() <= wanted.width() && outer.height() <= wanted.height())
        return;
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    setGeometry(wanted.marginsRemoved(frame));
    if (refitsLeft > 0)
        QTimer::singleShot(kRestoredFrameWaitMs, this, [this, wanted, refitsLeft] {
            if (windowState() == Qt::WindowNoState)
                fitFrameInto(wanted, refitsLeft - 1);
        });
}

void Tfrm_Main::FormShow() {
    if (g_ServerMode == QLatin1String("TEST_SERVER")) {
        ShowMessageBox(QStringLiteral("테스트서버에 접속하셨습니다."), kInfo);
        PanelTestMessage->setVisible(true);
        PanelTestMessage->raise();
    }
    if (StartedOnce)
        return;
    StartedOnce = true;
    try {
        // A start-up that failed on its way (its box is shown) still gets the notice and the
        // poll; only a start-up without a user ends here.
        const bool initialised = Proc_Initialization();
        if (!initialised && (programEnding() || g_UserInfo.UserId.isEmpty()))
            return;
        if (initialised)
            proc_CallListBusinessDay();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("frmMain[FormShow]:") + QString::fromUtf8(e.what()));
    }
    try {
        if (!g_UserInfo.storeUser())
            startWebStep(&startNoticePage);
        proc_BrCombosReload();
        tmrMsg->start(kMessagePollMs);
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("frmMain[FormShow]:") + QString::fromUtf8(e.what()));
    }
}

// The browser engine's start holds the event loop: it comes after the main window's first
// frame, in two steps (the engine's libraries, then the page), each once the user has left the
// window alone a moment, so a first click or key is answered at once.
void Tfrm_Main::startWebStep(void (*step)()) {
    new IdleSteps(this, {&PrepareWebBrowser, step});
}

void Tfrm_Main::proc_UserInfoClear() {
    g_UserInfo.UserId.clear();
    g_UserInfo.Password.clear();
    g_UserInfo.ReplyCol3.clear();
    g_UserInfo.HdCode.clear();
    g_UserInfo.BrCode.clear();
    g_UserInfo.CallCenterCode.clear();
    g_UserInfo.UserType.clear();
    g_UserInfo.LocalIp.clear();
    g_UserInfo.RegionCode.clear();
}

bool Tfrm_Main::proc_LoginFlow() {
    proc_UserInfoClear();
    const bool cancelled = runLoginWindow(this) == Tfrm_login::kCancelled;
    if (g_UserInfo.UserId.isEmpty())
        return false;
    if (cancelled) {
        EndProgram();
        return false;
    }
    BoardFrameHost* board = host<BoardFrameHost>();
    if (board && !board->createFirstOrderWindows())
        ShowMessageBox(QStringLiteral("JON01 생성 실패"), kInfo);
    if (CallerIdHost* callerId = host<CallerIdHost>())
        callerId->loadConfig();
    return true;
}

bool Tfrm_Main::createGuarded(const QString& className, const QString& failureText) {
    try {
        if (createFeatureWindow(className, this))
            return true;
    } catch (const std::exception& e) {
        WriteDailyLog(failureText + QString::fromUtf8(e.what()));
    }
    ShowMessageBox(failureText, kInfo);
    return false;
}

bool Tfrm_Main::Proc_Initialization() {
    try {
        IniFile ini(g_IniPath);
        StartupSettings& s = g_StartupSettings;
        {
            const IniReading reading(ini);
            readStartupSettings(ini, s);
            // The scanners' ports take their names and speeds from the settings just read.
            if (!findChild<BarcodeScanners*>(QString(), Qt::FindDirectChildrenOnly))
                new BarcodeScanners(mdiArea, this);
            LoadMessagePollSettings(ini);
            requestMapAreas();
            if (BoardFrameHost* board = host<BoardFrameHost>())
                board->setHintPause(s.hintSeconds * 1000);
            writeDefaultAcceptColours(ini);
        }

        if (!proc_LoginFlow()) {
            EndProgram();
            return false;
        }
        if (!g_UserInfo.UserId.isEmpty())
            proc_DownloadRun(QStringLiteral("1111111111"));
        proc_UserPermission();
        // The region loader is the board's action.
        if (BoardFrameHost* board = host<BoardFrameHost>())
            board->loadRegions();
        tmr_InitializationTimer();

        readAlarmSettings(IniFile(g_IniPath), g_UserInfo.UserType, s);
        if (g_UserInfo.storeUser())
            startWebStep(&proc_WebLogin);

        // The sale screen stands open behind the order board from now on.
        if (QWidget* sale = createFeatureWindow(QStringLiteral("TfrmSel01"), this))
            mdiChildOf(mdiArea, sale)->show();
        if (BoardFrameHost* board = host<BoardFrameHost>()) {
            board->applyUserLayout();
            showOrderBoard();
            board->startForUser(menuRight(11));
        }
        if (auto* menu = qobject_cast<QWidget*>(createFeatureWindow(QStringLiteral("Tfrm_JON30"), this))) {
            menu->setWindowFlag(Qt::WindowStaysOnTopHint);
            menu->setGeometry(s.jon30Left, s.jon30Top, s.jon30Width, s.jon30Height);
            menu->hide();
        }
        proc_GoodsKindLoad();
        proc_GoodsDetailKindLoad();
        BoardFrameHost* board = host<BoardFrameHost>();
        if (!g_UserInfo.storeUser() && board)
            board->buildGoodsMenu();
        createStandingWindows();

        static const char* const guarded[4][2] = {
            {"Tfrm_WOR17", "[FormCreate] WOR17 생성오류\r\n프로그램을 다시 실행해주세요."},
            {"TfrmWOR19", "[FormCreate] WOR19 생성오류\r\n프로그램을 다시 실행해주세요."},
            {"Tfrm_MSG01", "frmMain[Proc_Initialization] MSG01 생성오류\r\n프로그램을 다시 실행해주세요."},
            {"Tfrm_MSG02", "frmMain[Proc_Initialization] MSG02 생성오류\r\n프로그램을 다시 실행해주세요."}};
        for (const auto& [className, failure] : guarded)
            if (!createGuarded(QLatin1String(className), QString::fromUtf8(failure)))
                return true;

        if (g_UserInfo.storeUser()) {
            setToolbarButtonVisible(btnMainWorker, false);
            setToolbarButtonVisible(btnMainCompany, false);
        }
        cxLabel1->setText(g_UserInfo.BranchUserFlag != QLatin1String("0")
                              ? g_UserInfo.VBankName + QLatin1Char(' ') +
                                    FormatAccountNo(g_UserInfo.VAccountNoBr)
                              : QStringLiteral("농협 ") + FormatAccountNo(g_UserInfo.VAccountNo));
        return true;
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[Proc_Initialization]:") + QString::fromUtf8(e.what()), kInfo);
    }
    return false;
}

void Tfrm_Main::createStandingWindows() {
    for (const char* className :
         {"Tfrm_JON10", "Tfrm_Jon32", "TfrmJON33", "TfrmJON019", "Tfrm_COM02",
          "Tfrm_SMS06", "Tfrm_PRT"})
        createFeatureWindow(QLatin1String(className), this);
    if (QWidget* printer = featureWindow(QStringLiteral("Tfrm_PRT"))) {
        printer->setWindowFlag(Qt::WindowStaysOnTopHint);
        const QRect screen =
            QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect();
        printer->setGeometry(screen.width() / 2 - 474, screen.height() / 2 - 172, 948, 345);
        printer->hide();
    }
}
