// The main window's side panels: the branch selector, the received calls and the panels
// whose contents other subsystems load.
#include "core/session/branch_selector.h"
#include "core/session/program_end.h"
#include "core/text/date_text.h"
#include "core/ui/window_registry.h"
#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"
#include "core/files/log.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/text/phone_text.h"
#include "app/tfrm_main.h"
#include "core/session/user_info.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

GridColumn textColumn(const QString& caption, bool visible = true) {
    GridColumn c = GridColumn::text(caption);
    c.visible = visible;
    return c;
}

GridColumn moneyColumn(const QString& caption) {
    return GridColumn::money(caption);
}

GridColumn boolColumn(const QString& caption) {
    GridColumn c = GridColumn::text(caption, 60);
    c.alignment = Qt::AlignCenter;
    return c;
}

// A column list: text except the currency and Boolean captions named.
QList<GridColumn> columnsOf(const QStringList& captions, const QStringList& money = {},
                            const QStringList& flags = {}) {
    QList<GridColumn> columns;
    for (const QString& caption : captions)
        columns.append(money.contains(caption)   ? moneyColumn(caption)
                       : flags.contains(caption) ? boolColumn(caption)
                                                 : textColumn(caption));
    return columns;
}

QStringList captionsOf(const GridModel* model) {
    QStringList captions;
    for (const GridColumn& c : model->columns())
        captions.append(c.caption);
    return captions;
}

// Every caption currency but the ones named.
QStringList allBut(const QStringList& captions, const QStringList& texts) {
    QStringList money;
    for (const QString& c : captions)
        if (!texts.contains(c))
            money.append(c);
    return money;
}

} // namespace

void Tfrm_Main::buildSidePanels() {
    AdvTPTab = new QTabBar(this);
    AdvTPTab->setObjectName(QStringLiteral("AdvTPTab"));
    AdvTPTab->setShape(QTabBar::RoundedWest);
    sidePanelStack = new QStackedWidget(this);
    sidePanelStack->setObjectName(QStringLiteral("sidePanelStack"));
    sidePanelStack->setFixedWidth(330);
    sidePanelStack->setVisible(false);

    static const char* const panels[kSidePanels][2] = {{"advTPTPna1", "지사선택"},
                                                       {"advTPTPna2", "기사현황"},
                                                       {"advTPTPna3", "지사콜현황"},
                                                       {"advTPTPna6", "가맹점콜현황"},
                                                       {"AdvToolPanel1", "계좌이체금조회"},
                                                       {"AdvToolPanel2", "공유콜현황"},
                                                       {"AdvToolPanel3", "접수정보 일괄설정"},
                                                       {"advPnlCidCall", "수신전화내역"}};
    auto grid = [](QWidget* page, QTableView*& view, GridModel*& model, const char* name,
                   QList<GridColumn> columns) {
        view = new QTableView(page);
        view->setObjectName(QLatin1String(name));
        model = new GridModel(std::move(columns), view);
        setupGridView(view, model);
        page->layout()->addWidget(view);
    };
    auto combo = [](QWidget* page, QComboBox*& member, const char* name, bool visible) {
        member = new QComboBox(page);
        member->setObjectName(QLatin1String(name));
        member->setVisible(visible);
        page->layout()->addWidget(member);
    };
    auto date = [](QWidget* page, QDateEdit*& member, const char* name) {
        member = new QDateEdit(page);
        member->setObjectName(QLatin1String(name));
        member->setCalendarPopup(true);
        page->layout()->addWidget(member);
    };
    for (int i = 0; i < kSidePanels; ++i) {
        SidePanel& panel = sidePanels[size_t(i)];
        panel.page = new QWidget(sidePanelStack);
        panel.page->setObjectName(QLatin1String(panels[i][0]));
        panel.page->setProperty("Tag", 0);
        auto* layout = new QVBoxLayout(panel.page);
        layout->setContentsMargins(2, 24, 2, 2);
        auto* title = new QLabel(QString::fromUtf8(panels[i][1]), panel.page);
        title->setGeometry(4, 4, 200, 18);
        if (const SidePanelClass* content = windowRegistry().sidePanel(i))
            layout->addWidget(content->create(panel.page));
        panel.lockImage = new QToolButton(panel.page);
        panel.lockImage->setObjectName(QStringLiteral("lockImage%1").arg(i));
        panel.lockImage->setText(QStringLiteral("○"));
        panel.lockImage->setCheckable(true);
        panel.closeImage = new QToolButton(panel.page);
        panel.closeImage->setObjectName(QStringLiteral("closeImage%1").arg(i));
        panel.closeImage->setText(QStringLiteral("×"));
        // Marker 0 while pinned open, marker 1 while not.
        connect(panel.lockImage, &QToolButton::clicked, this, [this, i](bool checked) {
            sidePanels[size_t(i)].locked = checked;
            sidePanels[size_t(i)].lockImage->setText(checked ? QStringLiteral("●") : QStringLiteral("○"));
        });
        connect(panel.closeImage, &QToolButton::clicked, this, [this, i] {
            SidePanel& p = sidePanels[size_t(i)];
            p.locked = false;
            p.lockImage->setChecked(false);
            p.lockImage->setText(QStringLiteral("○"));
            slidePanelClosed(i);
        });
        panel.page->installEventFilter(this);
        sidePanelStack->addWidget(panel.page);
        AdvTPTab->addTab(QString::fromUtf8(panels[i][1]));
    }
    QWidget* p = sidePanels[kPanelBranch].page;
    grid(p, cxGridBrList, brListModel, "cxGridBrList",
         {textColumn(QStringLiteral("본사코드"), false), textColumn(QStringLiteral("총판명"), false),
          textColumn(QStringLiteral("지사코드"), false), textColumn(QStringLiteral("IMG")),
          textColumn(QStringLiteral("매장명")), textColumn(QStringLiteral("매장연락처"), false),
          textColumn(QStringLiteral("좌표_X"), false), textColumn(QStringLiteral("좌표_Y"), false),
          textColumn(QStringLiteral("콜센터코드"))});
    cxGridBrList->horizontalHeader()->setVisible(false);
    cxGridBrList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridBrList->viewport()->installEventFilter(this);
    cxGridBrList->setMouseTracking(true);

    const QStringList riderCaptions = {QStringLiteral("기사명"),   QStringLiteral("상태"),
                                       QStringLiteral("완료건수"), QStringLiteral("배차건수"),
                                       QStringLiteral("픽업건수"), QStringLiteral("기사캐쉬"),
                                       QStringLiteral("잔액")};
    grid(sidePanels[kPanelRiders].page, tvWkConnect, riderModel, "tvWkConnect",
         columnsOf(riderCaptions,
                   {QStringLiteral("완료건수"), QStringLiteral("배차건수"), QStringLiteral("픽업건수"),
                    QStringLiteral("기사캐쉬"), QStringLiteral("잔액")}));

    date(sidePanels[kPanelBranchCalls].page, cxBrDate, "cxBrDate");
    const QStringList brCaptions = {QStringLiteral("서비스종류"), QStringLiteral("지사명"),
                                    QStringLiteral("접수"),       QStringLiteral("완료"),
                                    QStringLiteral("취소"),       QStringLiteral("취소율")};
    grid(sidePanels[kPanelBranchCalls].page, cxSgBrOrder, brOrderModel, "cxSgBrOrder",
         columnsOf(brCaptions, allBut(brCaptions, {QStringLiteral("서비스종류"), QStringLiteral("지사명"),
                                                   QStringLiteral("취소율")})));

    combo(sidePanels[kPanelStoreCalls].page, cboStCallBrName, "cboStCallBrName", true);
    combo(sidePanels[kPanelStoreCalls].page, cboStCallBrCode, "cboStCallBrCode", false);
    connect(cboStCallBrName, &QComboBox::currentIndexChanged, cboStCallBrCode, &QComboBox::setCurrentIndex);
    date(sidePanels[kPanelStoreCalls].page, cxStDate, "cxStDate");
    const QStringList stCaptions = {QStringLiteral("서비스종류"), QStringLiteral("가맹점명"),
                                    QStringLiteral("접수"),       QStringLiteral("완료"),
                                    QStringLiteral("취소"),       QStringLiteral("취소율"),
                                    QStringLiteral("월관리건수")};
    grid(sidePanels[kPanelStoreCalls].page, cxSgStOrder, stOrderModel, "cxSgStOrder",
         columnsOf(stCaptions, allBut(stCaptions, {QStringLiteral("서비스종류"), QStringLiteral("가맹점명"),
                                                   QStringLiteral("취소율"), QStringLiteral("월관리건수")})));

    date(sidePanels[kPanelTransfers].page, cxDateEdit2, "cxDateEdit2");
    grid(sidePanels[kPanelTransfers].page, cxgVBank, bankModel, "cxgVBank",
         columnsOf({QStringLiteral("입금일시"), QStringLiteral("입금자"), QStringLiteral("입금액")},
                   {QStringLiteral("입금액")}));
    grid(sidePanels[kPanelSharedCalls].page, cxShareCall, shareCallModel, "cxShareCall",
         columnsOf({QStringLiteral("접수시간"), QStringLiteral("가맹점명"), QStringLiteral("상태")}));

    combo(sidePanels[kPanelBulkSettings].page, cboStAllChangeBrName, "cboStAllChangeBrName", true);
    combo(sidePanels[kPanelBulkSettings].page, cboStAllChangeBrCode, "cboStAllChangeBrCode", false);
    connect(cboStAllChangeBrName, &QComboBox::currentIndexChanged, cboStAllChangeBrCode,
            &QComboBox::setCurrentIndex);
    const QStringList flags = {QStringLiteral("배달대행료할증적용"), QStringLiteral("추가지연시간적용"),
                               QStringLiteral("배달대행료추가할증적용"),
                               QStringLiteral("배달가맹점영업/휴식적용")};
    grid(sidePanels[kPanelBulkSettings].page, cxGridStOneParamChange, paramChangeModel,
         "cxGridStOneParamChange",
         columnsOf({QStringLiteral("가맹점명"), QStringLiteral("배달대행료할증설정"), flags.at(0),
                    QStringLiteral("접수된조리시간증감"), QStringLiteral("추가지연시간"), flags.at(1),
                    QStringLiteral("배달대행료추가금액"), QStringLiteral("배달대행료추가할증비율"),
                    flags.at(2), QStringLiteral("배달가맹점영업/휴식"), flags.at(3),
                    QStringLiteral("가맹점코드"), QStringLiteral("지사코드")},
                   {QStringLiteral("배달대행료추가금액"), QStringLiteral("배달대행료추가할증비율")}, flags));

    grid(sidePanels[kPanelReceivedCalls].page, cxGridCidUseList, cidUseModel, "cxGridCidUseList",
         columnsOf({QStringLiteral("전화시간"), QStringLiteral("발신번호"), QStringLiteral("수신번호"),
                    QStringLiteral("서비스종류")}));

    connect(AdvTPTab, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        sidePanelStack->setCurrentIndex(index);
        sidePanelStack->setVisible(true);
        AdvTPTabTabLeftClick(index);
    });
    connect(cxGridBrList, &QTableView::clicked, this,
            [this](const QModelIndex& index) { cxGridBrListCellClick(index.row(), Qt::LeftButton); });
}

bool Tfrm_Main::sidePanelShown(int index) const {
    return AdvTPTab->isTabVisible(index);
}

bool Tfrm_Main::sidePanelOpen() const {
    return sidePanelStack->isVisible();
}

int Tfrm_Main::openSidePanel() const {
    return sidePanelOpen() ? sidePanelStack->currentIndex() : -1;
}

void Tfrm_Main::slidePanelClosed(int index) {
    if (sidePanels[size_t(index)].locked)
        return;
    if (sidePanelStack->currentIndex() == index)
        sidePanelStack->setVisible(false);
}

void Tfrm_Main::buildTestPanel() {
    PanelTestMessage = new QFrame(this);
    PanelTestMessage->setObjectName(QStringLiteral("PanelTestMessage"));
    PanelTestMessage->setFrameShape(QFrame::Box);
    PanelTestMessage->setStyleSheet(QStringLiteral("background-color: rgb(255,255,200);"));
    auto* label = new QLabel(QStringLiteral("테스트서버 접속중..."), PanelTestMessage);
    auto* layout = new QHBoxLayout(PanelTestMessage);
    layout->addWidget(label);
    PanelTestMessage->setGeometry(400, 80, 200, 40);
    PanelTestMessage->setVisible(false);
    PanelTestMessage->installEventFilter(this);
    label->installEventFilter(this);
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
    // The test-server notice is dragged with any mouse button.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == PanelTestMessage || watched->parent() == PanelTestMessage)) {
        auto* press = static_cast<QMouseEvent*>(event);
        PanelTestMessage->setProperty("dragFrom",
                                      press->globalPosition().toPoint() - PanelTestMessage->pos());
        return false;
    }
    if (event->type() == QEvent::MouseMove &&
        (watched == PanelTestMessage || watched->parent() == PanelTestMessage)) {
        auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() != Qt::NoButton)
            PanelTestMessage->move(move->globalPosition().toPoint() -
                                   PanelTestMessage->property("dragFrom").toPoint());
        return false;
    }
    // The two corner images sit 40 and 20 pixels from the panel's right edge.
    if (event->type() == QEvent::Resize)
        for (SidePanel& panel : sidePanels)
            if (watched == panel.page) {
                panel.lockImage->setGeometry(panel.page->width() - 40, 2, 18, 18);
                panel.closeImage->setGeometry(panel.page->width() - 20, 2, 18, 18);
            }
    if (event->type() == QEvent::ToolTip && watched == cxGridBrList->viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = cxGridBrList->indexAt(help->pos());
        cxGridBrList->setToolTip(index.isValid() && index.column() == kSelName
                                     ? cxGridBrListColumn5GetCellHint(index.row())
                                     : QString());
    }
    if (event->type() == QEvent::MouseButtonPress && watched == cxGridBrList->viewport()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton)
            return true; // a right click selects nothing and applies nothing
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_Main::SetLeftMenuGrid() {
    try {
        brListModel->clear();
        shareCallModel->clear();
        const QDate day =
            QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
        for (QDateEdit* box : {cxBrDate, cxStDate, cxDateEdit2})
            box->setDate(day);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[SetLeftMenuGrid]Error : ") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

// A panel's content that a feature folder registered loads itself; the others have none yet.
void Tfrm_Main::loadSidePanel(int index) {
    QWidget* page = sidePanels[size_t(index)].page;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* content = dynamic_cast<SidePanelContent*>(child)) {
            content->loadPanel();
            return;
        }
}

void Tfrm_Main::AdvTPTabTabLeftClick(int index) {
    if (index == kPanelBranch)
        return;
    try {
        switch (index) {
        case kPanelRiders:
        case kPanelBranchCalls:
        case kPanelStoreCalls:
        case kPanelBulkSettings:
            loadSidePanel(index);
            break;
        case kPanelReceivedCalls:
            fillReceivedCalls();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[AdvTPTabLEFTCLick]:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
    // A one-pixel nudge of the open width forces the panel to lay itself out again.
    QWidget* page = sidePanels[size_t(index)].page;
    const int tag = page->property("Tag").toInt();
    if (tag < 6) {
        sidePanelStack->setFixedWidth(sidePanelStack->width() - 1);
        page->setProperty("Tag", 10);
    } else {
        sidePanelStack->setFixedWidth(sidePanelStack->width() + 1);
        page->setProperty("Tag", 0);
    }
}

void Tfrm_Main::fillReceivedCalls() {
    cidUseModel->clear();
    QList<QStringList> rows;
    for (const TRecentEvent& e : g_RecentLog)
        if (!e.word1.isEmpty())
            rows.append({e.time, FormatPhoneNumber(e.word1), FormatPhoneNumber(e.word0), e.word2});
    cidUseModel->setRecords(rows);
    cidUseModel->sort(0, Qt::DescendingOrder);
    if (!rows.isEmpty())
        cxGridCidUseList->setCurrentIndex(cidUseModel->index(cidUseModel->rowOfRecord(0), 0));
}

void Tfrm_Main::pnl_Set() {
    try {
        cxGridBrList->setUpdatesEnabled(false);
        brListModel->setRecords(buildBranchSelectorRows(g_UserInfo.UserType));
        cxGridBrList->setUpdatesEnabled(true);
    } catch (const std::exception& e) {
        cxGridBrList->setUpdatesEnabled(true);
        ShowMessageBox(QStringLiteral("frmMain[pnl_Set]1:LeftMenu생성:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
    g_SelBrNo.HdCode.clear();
    g_SelBrNo.BrCode.clear();
    g_SelBrNo.CallCenterCode.clear();
}

QString Tfrm_Main::cxGridBrListColumn5GetCellHint(int row) const {
    const int record = brListModel->recordOfRow(row);
    return record < 0 ? QString() : branchSelectorHint(brListModel->record(record));
}

void Tfrm_Main::cxGridBrListCellClick(int row, Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return;
    const int record = brListModel->recordOfRow(row);
    if (record < 0)
        return;
    try {
        const QStringList values = brListModel->record(record);
        applyBranchSelection(values);
        proc_ActiveWindowRefresh();
        slidePanelClosed(kPanelBranch);
        proc_stab_ref();
        // The combos follow the branch table one to one; the bulk-settings ones have "전체" first.
        const QString code = values.value(kSelBrCode);
        const int callIndex = code.isEmpty() ? -1 : cboStCallBrCode->findText(code);
        const int allIndex = code.isEmpty() ? -1 : cboStAllChangeBrCode->findText(code);
        if (callIndex >= 0) {
            cboStCallBrName->setCurrentIndex(callIndex);
            cboStCallBrCode->setCurrentIndex(callIndex);
        }
        cboStAllChangeBrName->setCurrentIndex(allIndex >= 0 ? allIndex : 0);
        cboStAllChangeBrCode->setCurrentIndex(allIndex >= 0 ? allIndex : 0);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("frmMain[cxGridBrList]:") + QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

void Tfrm_Main::proc_ActiveWindowRefresh() {
    if (mdiArea->subWindowList().isEmpty())
        return;
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (active && active->widget())
        refreshForBranchSelection(active->widget());
}

void Tfrm_Main::proc_BrCombosReload() {
    for (QComboBox* c : {cboStCallBrName, cboStCallBrCode, cboStAllChangeBrName, cboStAllChangeBrCode})
        c->clear();
    cboStAllChangeBrName->addItem(QStringLiteral("전체"));
    cboStAllChangeBrCode->addItem(QStringLiteral("전체"));
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i) {
        const QString code = g_BranchList.text(i, BranchSchema::BrCode);
        if (cboStCallBrCode->findText(code) >= 0)
            continue;
        const QString name = g_BranchList.text(i, BranchSchema::BrName);
        cboStCallBrName->addItem(name);
        cboStCallBrCode->addItem(code);
        cboStAllChangeBrName->addItem(name);
        cboStAllChangeBrCode->addItem(code);
    }
    for (QComboBox* c : {cboStCallBrName, cboStCallBrCode, cboStAllChangeBrName, cboStAllChangeBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
}
