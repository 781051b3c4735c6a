/*
 * Runs the rider window, whose pages for riders, cash, profit and attendance each have their own
 * distributor, branch and status selectors. Construction builds the menu and the pages first, then
 * FormCreate fills the selectors and dates. A search takes its codes from the selectors through
 * computed values, so the choice is looked up in the branch table when the value is needed.
 * Changes of branch, rights or master data arrive through small refresh methods that reuse the
 * same fill and rights steps.
 */
#include "riders/tfrm_wor.h"

#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/window_registry.h"
#include "riders/rider_date_menu.h"
#include "riders/rider_profit.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor18.h"
#include "riders/tfrm_wor_groups.h"

#include <QCloseEvent>
#include <QMouseEvent>

QPointer<Tfrm_WOR> frm_WOR;

namespace {
constexpr int kAttendFirstYear = 2013;
constexpr int kAttendLastYear = 2035;

// btnWorkGrpDClick, btnWorkGrpSClick, btnWorkGrpAClick: the group window, owned by the rider
// window, created on the first press and shown again on the later ones.
void showGroupWindow(const QString& className, QWidget* riderWindow) {
    // An existing window is reused; otherwise the registry creates it with the rider window as
    // owner. The second null check covers a creation that yields no window.
    QWidget* window = featureWindow(className);
    if (!window)
        window = createFeatureWindow(className, riderWindow);
    if (window) {
        window->show();
        window->raise();
    }
}
} // namespace

// The grid is handed to editorSaves_ as a function because it does not exist yet while the
// initialisers run; setupUi and the build steps come later. The rider code's grid column is its
// place in the record plus kRiderRecordBase.
Tfrm_WOR::Tfrm_WOR(QWidget* owner)
    : QWidget(owner, Qt::Window),
      editorSaves_([this] { return riderGrid(); }, kRiderRecordBase + riderRecordColumn(u"riderCode"),
                   [this] { btnWkSearchClick(); }) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frm_WOR = this;
    buildDateMenu();
    buildRiderList();
    buildCashPage();
    buildProfitPage();
    buildAttendPage();
    connect(btnWorkGrpD, &QPushButton::clicked, this, [this] { showGroupWindow(QStringLiteral("Tfrm_WOR11"), this); });
    connect(btnWorkGrpS, &QPushButton::clicked, this, [this] { showGroupWindow(QStringLiteral("Tfrm_WOR12"), this); });
    connect(btnWorkGrpA, &QPushButton::clicked, this, [this] { showGroupWindow(QStringLiteral("Tfrm_WOR13"), this); });
    FormCreate();
}

Tfrm_WOR::~Tfrm_WOR() = default;

void Tfrm_WOR::buildDateMenu() {
    dateMenu = new RiderDateMenu(this, QStringLiteral("pop_date"),
                                 [this](RiderDatePreset preset) { applyDatePreset(preset); });
    dateMenu->opensOnRightClickIn({dtpWkCashFrom, dtpWkCashTo, dtpWkProfitFrom, dtpWkProfitTo});
    dateMenu->opensOnPressOf({btnWkCashDateSet, btnWkProfitDateSet});
}

void Tfrm_WOR::FormCreate() {
    for (int tab = 0; tab < cxPageControl1->count(); ++tab) {
        QComboBox* status = selectorsOf(tab).status;
        status->addItems(riderStatusItems());
        status->setCurrentIndex(kRiderStatusStart);
    }
    proc_HdBrCombosReload();
    // The two patterns differ on purpose: BusinessDate is given mm for the month, whereas in a Qt
    // pattern mm means minutes and the month has to be MM.
    const QDate d = QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
    // Seven days back with both ends shown: a business date of 10 March gives 3 March to 10 March.
    dtpWkCashFrom->setDate(d.addDays(-7));
    dtpWkCashTo->setDate(d);
    dtpWkProfitFrom->setDate(d.addDays(-7));
    dtpWkProfitTo->setDate(d);
    for (int year = kAttendFirstYear; year <= kAttendLastYear; ++year)
        dtpWorkAttendYYYY->addItem(QString::number(year));
    // Months are padded to two digits so that findText below can match the "MM" text, "03" and not
    // "3".
    for (int month = 1; month <= 12; ++month)
        dtpWorkAttendMM->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    // findText gives -1 for a year outside 2013 to 2035, which leaves the year box without a
    // selection.
    dtpWorkAttendYYYY->setCurrentIndex(dtpWorkAttendYYYY->findText(d.toString(QStringLiteral("yyyy"))));
    dtpWorkAttendMM->setCurrentIndex(dtpWorkAttendMM->findText(d.toString(QStringLiteral("MM"))));
    cxPageControl1->setCurrentIndex(0);
}

void Tfrm_WOR::FormShow() { applyListRights(); }

void Tfrm_WOR::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Rights are applied at each show, so a change made while the window was hidden takes effect.
    FormShow();
}

// The pointers are tested because a window that was never opened has none. Accepting the event
// lets the close go through, and WA_DeleteOnClose then frees this window.
void Tfrm_WOR::closeEvent(QCloseEvent* event) {
    // The group windows and the profit detail opened from here go with the rider window.
    for (QWidget* owned : std::initializer_list<QWidget*>{frm_WOR11, frm_WOR12, frm_WOR13, frm_WOR18})
        if (owned)
            owned->close();
    event->accept();
}

// Page 0 falls under default, so a page added without its own case would share the first page's
// selectors.
Tfrm_WOR::PageSelectors Tfrm_WOR::selectorsOf(int tab) const {
    switch (tab) {
    case 1:
        return {cboHD_WK_Cash, cboHDBR_WK_Cash, cboWkCashStatus};
    case 2:
        return {cboHD_WK_Profit, cboHDBR_WK_Profit, cboWkProfitStatus};
    case 3:
        return {cboHD_WK_Attend, cboHDBR_WK_Attend, cboWkAttendStatus};
    default:
        return {cboHD_WK, cboHDBR_WK, cboWkStatus};
    }
}

void Tfrm_WOR::proc_HdBrCombosReload() {
    // The items are worked out once and given to every page, so the pages start with the same
    // distributor and branch.
    const RiderSelectorItems items = riderSelectorItems(riderBranchRows(), g_UserInfo.UserType, g_SelBrNo.BrCode);
    for (int tab = 0; tab < cxPageControl1->count(); ++tab) {
        const PageSelectors s = selectorsOf(tab);
        // addItems appends, so without clearing first a reload would list the names twice.
        s.hd->clear();
        s.hd->addItems(items.hdNames);
        s.hd->setCurrentIndex(0);
        s.br->clear();
        s.br->addItems(items.brNames);
        s.br->setCurrentIndex(items.brIndex);
    }
}

RiderCodes Tfrm_WOR::proc_CodesFromSelectors(int tab) const {
    const PageSelectors s = selectorsOf(tab);
    return riderCodesFromSelectors(riderBranchRows(), s.hd->currentText(), s.br->currentText(),
                                   s.status->currentIndex(), g_UserInfo.HdCode, g_UserInfo.BrCode);
}

// The member pointer picks which code the value yields, for instance &RiderCodes::brCode. The
// lambda holds only the page number and that pointer, so a later change of the selectors is still
// seen.
ListValue Tfrm_WOR::selectorValue(int tab, QString RiderCodes::*part) const {
    return ListValue::computed([this, tab, part] { return proc_CodesFromSelectors(tab).*part; });
}

ListValue Tfrm_WOR::criterionValue(const QList<QLineEdit*>& boxes, QString RiderCriterion::*part) {
    // The list of box pointers is copied into the lambda, but the texts are read when it runs; the
    // boxes must therefore outlive the value.
    return ListValue::computed([boxes, part] {
        QStringList texts;
        for (const QLineEdit* box : boxes)
            texts.append(box->text());
        return riderCriterion(texts).*part;
    });
}

ListGrid* Tfrm_WOR::riderGrid() const { return riderList_->grid(); }
ListGrid* Tfrm_WOR::cashGrid() const { return cashList_->grid(); }
ListGrid* Tfrm_WOR::profitGrid() const { return profitList_->grid(); }
ListGrid* Tfrm_WOR::attendGrid() const { return attendList_->grid(); }

void Tfrm_WOR::proc_BranchRefresh() {
    // A branch change reaches the selectors and starts a search only while the tabWorkAdmin page
    // is in front.
    if (cxPageControl1->currentWidget() != tabWorkAdmin)
        return;
    // The selectors come first, so that the search runs with the newly selected branch.
    proc_HdBrCombosReload();
    btnWkSearchClick();
}

void Tfrm_WOR::branchSelectionRefresh() { proc_BranchRefresh(); }

// After a resync the selectors are refilled from the new table, but no search is started.
void Tfrm_WOR::reloadAfterResync() { proc_HdBrCombosReload(); }

void Tfrm_WOR::applyMenuRights() { applyListRights(); }

void Tfrm_WOR::applyDatePreset(RiderDatePreset preset) {
    // The presets belong to the pages by caption, as the menu is shared by both.
    const QString caption = cxPageControl1->tabText(cxPageControl1->currentIndex());
    // Stays null unless the caption matches; other pages have no period and return before the
    // pointers are used. Renaming a tab would need the same change here.
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    if (caption == QStringLiteral("기사캐쉬내역")) {
        from = dtpWkCashFrom;
        to = dtpWkCashTo;
    } else if (caption == QStringLiteral("기사수익")) {
        from = dtpWkProfitFrom;
        to = dtpWkProfitTo;
    } else {
        return;
    }
    const RiderDateRange range = riderDateRange(preset, Clock::now());
    from->setDate(range.from);
    to->setDate(range.to);
}

bool Tfrm_WOR::eventFilter(QObject* watched, QEvent* event) {
    // An item view receives its mouse events on the viewport, so that is the object compared. The
    // handler's result decides whether the grid still gets the press or release.
    if (watched == cxGridWkInfoView->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return cxGridWkInfoViewCellClick(event);
    return QWidget::eventFilter(watched, event);
}
