#include "orders/board/tfrm_jon03.h"
#include "platform/sound_player.h"

#include "core/session/clock.h"
#include "core/session/program_end.h"
#include "core/settings/ini_copies.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/session.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/ui/grid_view.h"
#include "core/ui/window_registry.h"
#include "core/session/user_info.h"
#include "orders/board/board_action_link.h"
#include "orders/board/board_frame_link.h"
#include "orders/board/board_order_link.h"
#include "orders/board/board_popup.h"
#include "orders/board/board_refresh.h"
#include "orders/board/board_search_buttons.h"
#include "orders/board/board_setup.h"
#include "orders/board/board_start_link.h"
#include "orders/board/settings_board.h"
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
#include <QScrollArea>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QWindow>
#include <stdexcept>

QPointer<Tfrm_JON03> frm_JON03;

namespace {

// A bar wider than the board scrolls sideways instead of making the board, and with it the
// main window's area, wider than the screen: the board keeps to the main window's size.
QScrollArea* scrollSideways(QWidget* bar, QLayout* layout) {
    auto* scroller = new QScrollArea(bar->parentWidget());
    scroller->setObjectName(bar->objectName() + QStringLiteral("Scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->replaceWidget(bar, scroller);
    scroller->setWidget(bar);
    return scroller;
}

// As tall as the bar, and the scroll bar beneath it while the bar is wider than the board.
void fitSidewaysScroller(QScrollArea* scroller) {
    const QSize bar = scroller->widget()->minimumSizeHint();
    const int scrollBar =
        bar.width() > scroller->width() ? scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    scroller->setFixedHeight(qMax(bar.height(), scroller->widget()->sizeHint().height()) + scrollBar);
}

// The windows the order windows and the board's actions open, made with the board and owned
// by it. Without one of them the board cannot work, so the first that cannot be made stops
// the rest and asks for a restart; the goods detail alone may be missing.
void createCompanions(QWidget* board) {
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
            made = createFeatureWindow(QLatin1String(companion.className), board);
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
    orderLink_ = std::make_unique<BoardOrderLink>(*this);
    startLink_ = std::make_unique<BoardStartLink>(*this);
    settingsLink_ = std::make_unique<SettingsBoardLink>(*this);

    // The tab bar sits above the docked order windows; it holds no tab at start.
    cxTabControl1 = new QTabBar(pnlJon00);
    cxTabControl1->setObjectName(QStringLiteral("cxTabControl1"));
    qobject_cast<QVBoxLayout*>(pnlJon00->layout())->insertWidget(0, cxTabControl1);
    connect(cxTabControl1, &QTabBar::currentChanged, this, [this] { tabs_.cxTabControl1Change(); });
    for (QWidget* bar : {static_cast<QWidget*>(pnlTop1), static_cast<QWidget*>(filterBar)})
        barScrollers_.push_back(scrollSideways(bar, layMain));
    // A window taller than the board scrolls in the panel rather than losing its bottom.
    auto* windowScroller = new QScrollArea(pnlJon00);
    windowScroller->setObjectName(QStringLiteral("scrOrderWin"));
    windowScroller->setFrameShape(QFrame::NoFrame);
    windowScroller->setWidgetResizable(true);
    pnlJon00->layout()->replaceWidget(stkOrderWin, windowScroller);
    windowScroller->setWidget(stkOrderWin);

    refresh_ = new TimedRefresh({*cb_UpDate, *cxCEdt, *rb_Search, *pnlJon00, *filterBar}, this);
    connect(refresh_, &TimedRefresh::searchDue, this, &Tfrm_JON03::proc_OrderSearch);
    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));

    // The grid and its model are the view's; the frame takes its clicks, and its double clicks
    // and the pointer leaving through the frame's filter.
    boardModel = &sg_counsel->boardModel();
    connect(sg_counsel, &BoardView::cellClicked, this, &Tfrm_JON03::sg_counselCellClick);
    sg_counsel->viewport()->installEventFilter(this);

    popup_ = std::make_unique<BoardPopup>(*this);
    searchButtons_ = new BoardSearchButtons(*rb_Search, *rb_Accept, *filterBar, this);
    connect(searchButtons_, &BoardSearchButtons::searchClicked, this, &Tfrm_JON03::rb_SearchClick);
    connect(searchButtons_, &BoardSearchButtons::resetSearchClicked, this, &Tfrm_JON03::pmm_searchClick);
    setup_ = std::make_unique<BoardSetup>(*this);
    boardState.businessDate = boardBusinessDate(Clock::now());
    connect(rb_Accept, &QPushButton::clicked, this, &Tfrm_JON03::rb_AcceptClick);
    connect(cxButton9, &QPushButton::clicked, this, &Tfrm_JON03::pm_EditClick);
    connect(ButtonOrderListExcelSave, &QPushButton::clicked, this, &Tfrm_JON03::ButtonOrderListExcelSaveClick);
    callHandOver_ = std::make_unique<CallHandOver>(*this);
    frm_JON03 = this;
    connectSession();
    createCompanions(this);
}

Tfrm_JON03::~Tfrm_JON03() = default;

void Tfrm_JON03::connectSession() {
    connect(&session(), &Session::linkLost, refresh_, &TimedRefresh::stop);
    connect(&session(), &Session::loggingOut, refresh_, &TimedRefresh::stop);
    connect(&session(), &Session::mainMalformedReply, this, [this] { cb_UpDate->setCurrentIndex(0); });
    connect(&session(), &Session::masterDataReloaded, this, [this](int step) {
        if (step == Session::kGoodsStep)
            storePanels_.GoodsChangeStamp.clear();
    });
}

bool Tfrm_JON03::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched == sg_counsel->viewport())
        cxHintStyleController1.hideHint();
    if (event->type() == QEvent::MouseButtonDblClick && watched == sg_counsel->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            sg_counselCellDblClick(sg_counsel->indexAt(mouse->position().toPoint()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_JON03::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QScrollArea* scroller : barScrollers_)
        fitSidewaysScroller(scroller);
    tabs_.fitOrderPanel();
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
    refresh_->stop();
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

void Tfrm_JON03::branchSelectionRefresh() {
    rb_SearchClick();
}
