#include "orders/board/tfrm_jon03.h"
#include "core/ui/sound_player.h"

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
#include "orders/board/board_model.h"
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
#include <stdexcept>

QPointer<Tfrm_JON03> frm_JON03;

namespace {

const QString kSlotsExhausted =
    QStringLiteral("접수창 최대 생성수를 초과하였습니다. 접수창을 닫고 사용하세요~ @_@");

constexpr int kOrderPanelWidth = 504;
constexpr int kOrderPanelMargin = 9;
constexpr int kOrderWindowWidth = 497;
constexpr int kPopupOverlap = 18;
constexpr int kPopupTop = 115;
constexpr int kEditMenuRight = 8; // menu code 020101: open an order window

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

    // The tab bar sits above the docked order windows; it holds no tab at start.
    cxTabControl1 = new QTabBar(pnlJon00);
    cxTabControl1->setObjectName(QStringLiteral("cxTabControl1"));
    qobject_cast<QVBoxLayout*>(pnlJon00->layout())->insertWidget(0, cxTabControl1);
    connect(cxTabControl1, &QTabBar::currentChanged, this, [this] { cxTabControl1Change(); });

    tmr_dis = makeTimer(this, "tmr_dis", 1300, false);
    tmr_dis_check = makeTimer(this, "tmr_dis_check", 1000, false);
    tmr_search = makeTimer(this, "tmr_search", 300, true);
    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    cxStyle15.font = sg_counsel->font();
    cxStyle1.font = sg_counsel->font();

    setupGrid();
    connect(rb_Search, &QPushButton::clicked, this, &Tfrm_JON03::rb_SearchClick);
    for (QLineEdit* edit : searchEdits()) {
        connect(edit, &QLineEdit::returnPressed, this, &Tfrm_JON03::rb_SearchClick);
    }
    setupFilters();
    setupRefresh();
    setupLegend();
    connect(ed_Condition, &QLineEdit::returnPressed, this, &Tfrm_JON03::rb_SearchClick);
    boardState.businessDate = boardBusinessDate(Clock::now());
    connect(rb_Accept, &QPushButton::clicked, this, &Tfrm_JON03::rb_AcceptClick);
    connect(ButtonOrderListExcelSave, &QPushButton::clicked, this, &Tfrm_JON03::ButtonOrderListExcelSaveClick);
    frm_JON03 = this;
    connectSession();
}

// One row height, never sized to contents; the header sorts through the board's own rule.
void Tfrm_JON03::setupGrid() {
    boardModel = new BoardModel(this);
    sg_counsel->setModel(boardModel);
    paintRowColours(sg_counsel);
    sg_counsel->setSortingEnabled(false);
    sg_counsel->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_counsel->setWordWrap(false);
    QHeaderView* rows = sg_counsel->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(sg_counsel->fontMetrics().height() + 6);
    rows->hide();
    QHeaderView* header = sg_counsel->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    const auto& columns = boardModel->columns();
    for (int c = 0; c < columns.size(); ++c) {
        header->resizeSection(c, columns.at(c).width);
        header->setSectionHidden(c, !columns.at(c).visible);
    }
    connect(sg_counsel, &QTableView::clicked, this,
            [this](const QModelIndex& index) { sg_counselCellClick(index, false, QCursor::pos()); });
    sg_counsel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg_counsel, &QTableView::customContextMenuRequested, this, [this](const QPoint& pos) {
        sg_counselCellClick(sg_counsel->indexAt(pos), true, sg_counsel->viewport()->mapToGlobal(pos));
    });
    sg_counsel->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionClicked, this, &Tfrm_JON03::sg_counselColumnHeaderClick);
    connect(header, &QHeaderView::sectionMoved, this, [this] { proc_SaveGridLayout(); });
    connect(header, &QHeaderView::sectionResized, this, [this] { proc_SaveGridLayout(); });
}

void Tfrm_JON03::connectSession() {
    connect(&session(), &Session::linkLost, this, &Tfrm_JON03::stopTimers);
    connect(&session(), &Session::mainMalformedReply, this, [this] { cb_UpDate->setCurrentIndex(0); });
    connect(&session(), &Session::masterDataReloaded, this, [this](int step) {
        if (step == Session::kGoodsStep)
            GoodsChangeStamp.clear();
    });
}

void Tfrm_JON03::createOrderSlots(int first, int last) { ::createOrderSlots(first, last); }

void Tfrm_JON03::layoutOrderWindows(const ServiceButtonsLayout& layout) { OrderServiceLayout = layout; }

QString Tfrm_JON03::storeNameLabel() const { return lbStoreName->text(); }

void Tfrm_JON03::setStoreNameLabel(const QString& text) { lbStoreName->setText(text); }

void Tfrm_JON03::showBoardServices(bool orderAgency, bool deliveryAgency) {
    showServiceBoxes(orderAgency, deliveryAgency);
}

void Tfrm_JON03::fillCityCombo(const QStringList& items) {
    cb_City->clear();
    cb_City->addItems(items);
    cb_City->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

// A store user's board offers the services the user's stores take, each shown and checked.
void Tfrm_JON03::showServiceBoxes(bool orderAgency, bool deliveryAgency) {
    for (auto [box, offered] :
         {std::pair{chkOrderGamang, orderAgency}, std::pair{chkDeliveryGamang, deliveryAgency}}) {
        if (!offered)
            continue;
        box->show();
        box->setChecked(true);
    }
}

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
        for (const char* className : {"Tfrm_COM01", "Tfrm_SMS01"})
            if (QWidget* companion = featureWindow(QLatin1String(className)))
                companion->close();
        if (frm_JON30) {
            if (g_IniFile) {
                const QRect place = frm_JON30->geometry();
                for (const auto& [key, value] :
                     {std::pair{"TOP", place.y()}, std::pair{"LEFT", place.x()}, std::pair{"WIDTH", place.width()},
                      std::pair{"HEIGHT", place.height()}, std::pair{"SP1", g_StartupSettings.jon30Sp1}})
                    g_IniFile->WriteInteger(QStringLiteral("FRMJON30"), QLatin1String(key), value);
            }
            frm_JON30->close();
        }
        for (size_t slot = 0; slot < OrderWin.size(); ++slot) {
            if (OrderWin[slot])
                OrderWin[slot]->close();
            if (CustPopup[slot])
                CustPopup[slot]->close();
        }
    } catch (const std::exception&) {
        // Nothing stops the program's end.
    }
    event->accept();
}

int Tfrm_JON03::freeSlot() const {
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        const auto& window = OrderWin[size_t(slot)];
        if (window && window->windowTitle().isEmpty())
            return slot;
    }
    return -1;
}

QString Tfrm_JON03::slotCaption(int slot, const QString& state) const {
    if (state == QStringLiteral("수정"))
        return state;
    if (state.isEmpty() || state == QStringLiteral("추가접수"))
        return QStringLiteral("신규-") + QString::number(slot);
    return QLatin1Char('C') + QString::number(slot) + QLatin1Char('-') + state;
}

void Tfrm_JON03::Proc_JoinFromView(int serviceKind, const QString& state, const QString& dialledNo) {
    Q_UNUSED(dialledNo); // a call on a store's number picks the store once the window has its combos
    if (!menuRight(kEditMenuRight) && !g_UserInfo.storeUser())
        return;
    QString caption;
    try {
        if (MainWindowHost* main = host<MainWindowHost>())
            main->orderBoardButtons(true);
        rb_Accept->setEnabled(false);
        rb_Accept->hide();
        rb_Search->hide();
        showOrderPanels();
        const int slot = freeSlot();
        if (slot < 0) {
            ShowMessageBox(kSlotsExhausted, QStringLiteral("QMLXI"));
            rb_Accept->setEnabled(true);
            return;
        }
        caption = slotCaption(slot, state);
        dockOrderWindow(slot, caption);
        addOrderTab(caption);
        showCustomerPopup(slot, serviceKind, caption);
        OrderWin[size_t(slot)]->show();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[Proc_JoinFromView]:State=") + caption + QLatin1Char(':') +
                           QString::fromLocal8Bit(e.what()),
                       QStringLiteral("QMLXE"));
    }
}

void Tfrm_JON03::showOrderPanels() {
    pnlJon00->show();
    pnlJon000->setGeometry(width() - kOrderPanelWidth - kOrderPanelMargin, pnlJon000->y(), kOrderPanelWidth,
                           pnlJon000->height());
    pnlJon000->show();
    pnlJon000->raise();
}

void Tfrm_JON03::dockOrderWindow(int slot, const QString& caption) {
    TfrmJON01* window = OrderWin[size_t(slot)];
    window->setWindowTitle(caption);
    g_CurOrderWin = slot;
    setTag(window, slot);
    if (stkOrderWin->indexOf(window) < 0)
        stkOrderWin->addWidget(window);
    window->setFixedWidth(kOrderWindowWidth);
}

void Tfrm_JON03::addOrderTab(const QString& caption) {
    {
        const QSignalBlocker quiet(cxTabControl1);
        cxTabControl1->addTab(caption);
        cxTabControl1->setCurrentIndex(cxTabControl1->count() - 1);
    }
    cxTabControl1Change();
}

void Tfrm_JON03::showCustomerPopup(int slot, int serviceKind, const QString& caption) {
    TfrmJON011* popup = CustPopup[size_t(slot)];
    if (!popup)
        return;
    popup->setWindowTitle(caption);
    setTag(popup, slot);
    const QWidget* frame = window();
    const MainWindowHost* main = host<MainWindowHost>();
    const int sideWidth = main ? main->sidePanelTabWidth() : 0;
    popup->move(frame->x() + frame->width() - sideWidth - pnlJon00->width() - popup->width() + kPopupOverlap,
                frame->y() + kPopupTop);
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->show();
    if (serviceKind == 2)
        popup->btnCloseClick();
    g_PopupShown[size_t(slot)] = 1;
}

void Tfrm_JON03::cxTabControl1Change() {
    const int index = cxTabControl1->currentIndex();
    if (index < 0)
        return;
    const QString text = cxTabControl1->tabText(index);
    int slot = -1;
    for (int s = 0; s < kOrderSlotCount && slot < 0; ++s)
        if (OrderWin[size_t(s)] && OrderWin[size_t(s)]->windowTitle() == text)
            slot = s;
    if (slot < 0)
        return;
    if (stkOrderWin->indexOf(OrderWin[size_t(slot)]) >= 0)
        stkOrderWin->setCurrentWidget(OrderWin[size_t(slot)]);
    if (index < kOrderSlotCount)
        g_CurOrderWin = slot;
    for (int s = 0; s < kOrderSlotCount; ++s) {
        TfrmJON011* popup = CustPopup[size_t(s)];
        if (popup && popup->windowTitle() == text) {
            if (g_PopupShown[size_t(s)] == 1)
                popup->raise();
            break;
        }
    }
}

void Tfrm_JON03::rb_AcceptClick() {
    cxHintStyleController1.hideHint();
    rb_Accept->setEnabled(false);
    bool isNumber = false;
    const int kind = g_DefaultServiceKind.toInt(&isNumber);
    Proc_JoinFromView(isNumber ? kind : 2, QString(), QString());
    rb_Accept->setEnabled(true);
}

void Tfrm_JON03::pm_EditClick() {
    // Editing works on the selected row of the board's grid, which lists no orders yet.
}

void Tfrm_JON03::btn_ToStringGridClick() {
    runRegionLoader(this);
}

void Tfrm_JON03::proc_BoardPermission() {
    rb_Accept->setEnabled(false);
    if (MainWindowHost* main = host<MainWindowHost>())
        main->gridFontSize();
}

void Tfrm_JON03::proc_GoodsMenuPanels() {
    // The goods-menu window has no panels yet.
}

void Tfrm_JON03::proc_GoodsMenuItems() {
    // The goods-menu window has no panels yet.
}

void Tfrm_JON03::branchSelectionRefresh() {
    rb_SearchClick();
}
