#include "orders/board/tfrm_jon03.h"
#include "platform/sound_player.h"

#include "core/session/clock.h"
#include "core/session/program_end.h"
#include "core/settings/ini_copies.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/master/region_data.h"
#include "core/session/session.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/ui/grid_view.h"
#include "core/ui/tfrm_progress.h"
#include "core/ui/window_registry.h"
#include "core/session/user_info.h"
#include "orders/board/board_action_link.h"
#include "orders/board/board_frame_link.h"
#include "orders/board/board_model.h"
#include "orders/board/call_hand_over.h"
#include "orders/board/tfrm_com01.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon30.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <stdexcept>

QPointer<Tfrm_JON03> frm_JON03;

namespace {


QTimer* makeTimer(QObject* owner, const char* name, int intervalMs, bool singleShot) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}


} // namespace

void HintController::hideHint() {
    QToolTip::hideText();
}

Tfrm_JON03::Tfrm_JON03(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    setTag(this, kBoardTag);
    actionLink_ = std::make_unique<BoardActionLink>(*this);
    actions_ = std::make_unique<BoardActions>(*actionLink_);
    frameLink_ = std::make_unique<BoardFrameLink>(*this);

    // The tab bar sits above the docked order windows; it holds no tab at start.
    cxTabControl1 = new QTabBar(pnlJon00);
    cxTabControl1->setObjectName(QStringLiteral("cxTabControl1"));
    qobject_cast<QVBoxLayout*>(pnlJon00->layout())->insertWidget(0, cxTabControl1);
    connect(cxTabControl1, &QTabBar::currentChanged, this, [this] { tabs_.cxTabControl1Change(); });

    tmr_dis = makeTimer(this, "tmr_dis", 1300, false);
    tmr_dis_check = makeTimer(this, "tmr_dis_check", 1000, false);
    tmr_search = makeTimer(this, "tmr_search", 300, true);
    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));

    setupGrid();
    setupCounselPopup();
    setupSearchButtons();
    setupRefresh();
    setupLegend();
    boardState.businessDate = boardBusinessDate(Clock::now());
    connect(rb_Accept, &QPushButton::clicked, this, &Tfrm_JON03::rb_AcceptClick);
    connect(cxButton9, &QPushButton::clicked, this, &Tfrm_JON03::pm_EditClick);
    connect(ButtonOrderListExcelSave, &QPushButton::clicked, this, &Tfrm_JON03::ButtonOrderListExcelSaveClick);
    callHandOver_ = std::make_unique<CallHandOver>(*this);
    frm_JON03 = this;
    connectSession();
    createCompanions();
}

Tfrm_JON03::~Tfrm_JON03() = default;

// The windows the order windows and the board's actions open, made with the board and owned
// by it. Without one of them the board cannot work, so the first that cannot be made stops
// the rest and asks for a restart; the goods detail alone may be missing.
void Tfrm_JON03::createCompanions() {
    struct Companion {
        const char* className;
        const char* code; // in the message; none for the goods detail
    };
    const Companion companions[] = {{"TfrmJON014", "JON014"}, {"TfrmJON015", nullptr}, {"TfrmJON016", "JON016"},
                                    {"TfrmJON017", "JON017"}, {"TfrmJON012", "JON012"}, {"Tfrm_JON15", "JON015"},
                                    {"Tfrm_SMS01", "SMS01"}};
    for (const Companion& companion : companions) {
        QWidget* made = nullptr;
        try {
            made = createFeatureWindow(QLatin1String(companion.className), this);
        } catch (const std::exception&) {
        }
        if (made) {
            made->hide();
            continue;
        }
        if (!companion.code)
            continue;
        ShowMessageBox(QStringLiteral("JON03[FormCreate] %1 생성오류\r\n프로그램을 다시 실행해주세요.")
                           .arg(QLatin1String(companion.code)),
                       QStringLiteral("QMLXI"));
        return;
    }
}

// The grid and its model are the view's; the frame takes its clicks, and its double clicks
// and the pointer leaving through the frame's filter.
void Tfrm_JON03::setupGrid() {
    boardModel = &sg_counsel->boardModel();
    connect(sg_counsel, &BoardView::cellClicked, this, &Tfrm_JON03::sg_counselCellClick);
    sg_counsel->viewport()->installEventFilter(this);
}

void Tfrm_JON03::connectSession() {
    connect(&session(), &Session::linkLost, this, &Tfrm_JON03::stopTimers);
    connect(&session(), &Session::loggingOut, this, &Tfrm_JON03::stopTimers);
    connect(&session(), &Session::mainMalformedReply, this, [this] { cb_UpDate->setCurrentIndex(0); });
    connect(&session(), &Session::masterDataReloaded, this, [this](int step) {
        if (step == Session::kGoodsStep)
            storePanels_.GoodsChangeStamp.clear();
    });
}

QString Tfrm_JON03::storeNameLabel() const { return lbStoreName->text(); }

void Tfrm_JON03::setStoreNameLabel(const QString& text) { lbStoreName->setText(text); }

void Tfrm_JON03::showBoardServices(bool orderAgency, bool deliveryAgency) {
    filterBar->showServiceBoxes(orderAgency, deliveryAgency);
}

void Tfrm_JON03::fillCityCombo(const QStringList& items) { filterBar->fillCities(items); }

void Tfrm_JON03::stopTimers() {
    tmr_search->stop();
    tmr_dis->stop();
    tmr_dis_check->stop();
}

void Tfrm_JON03::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (riderPickCreated_)
        return;
    riderPickCreated_ = true;
    try {
        new Tfrm_COM01(this);
    } catch (const std::exception&) {
        ShowMessageBox(QStringLiteral("JON03[FormShow] COM01 생성오류\r\n프로그램을 다시 실행해주세요."),
                       QStringLiteral("QMLXI"));
    }
}

// The end of the program: the board's companions go with it, and the deliverable-dong
// window's place is kept for the next start.
void Tfrm_JON03::closeEvent(QCloseEvent* event) {
    cb_UpDate->setCurrentIndex(0);
    stopTimers();
    try {
        for (const char* className : {"Tfrm_COM01", "Tfrm_SMS01", "Tfrm_JON15"})
            if (QWidget* companion = featureWindow(QLatin1String(className)))
                companion->close();
        if (frm_JON30) {
            if (g_IniFile) {
                const QRect place = frm_JON30->geometry();
                // The user may have dragged the split between the dong grid and the detail list;
                // a window that never showed keeps the split it was given at start.
                const int upperGrid =
                    frm_JON30->windowHandle() ? frm_JON30->grd_dongView->height() : g_StartupSettings.jon30Sp1;
                for (const auto& [key, value] :
                     {std::pair{"TOP", place.y()}, std::pair{"LEFT", place.x()}, std::pair{"WIDTH", place.width()},
                      std::pair{"HEIGHT", place.height()}, std::pair{"SP1", upperGrid}})
                    g_IniFile->WriteInteger(QStringLiteral("FRMJON30"), QLatin1String(key), value);
            }
            frm_JON30->close();
        }
        for (const char* className : {"TfrmJON012", "TfrmJON014", "TfrmJON015", "TfrmJON016", "TfrmJON017"})
            if (QWidget* lookup = featureWindow(QLatin1String(className)))
                lookup->close();
        tabs_.closeAll();
    } catch (const std::exception&) {
        // Nothing stops the program's end.
    }
    event->accept();
}

void Tfrm_JON03::btn_ToStringGridClick() {
    runRegionLoader(this);
}

void Tfrm_JON03::proc_BoardPermission() {
    rb_Accept->setEnabled(false);
    if (MainWindowHost* main = host<MainWindowHost>())
        main->gridFontSize();
}

void Tfrm_JON03::branchSelectionRefresh() {
    rb_SearchClick();
}
