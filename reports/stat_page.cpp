/*
 * Drives one statistics page: it puts its panel of choices into the list pane, checks scope and
 * period, and starts the pane's search. search first stores the accepted choices, as an ordered
 * list, by name and with the distributor name, and only then calls runSearch. value and gridRow
 * answer from that stored copy, so changing a list afterwards does not alter them. The page
 * definition decides which widgets show; prepare fills the scope lists and the default period and
 * so belongs before the first search.
 */
#include "reports/stat_page.h"

#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/wire/wire_row.h"
#include "core/ui/combo_fillers.h"
#include "core/ui/list_window.h"
#include "reports/period_lists.h"
#include "reports/stat_period.h"

#include <QApplication>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Heads both store lists. codeValue compares with the same word to turn it into an empty code, so
// the two literals have to stay equal.
const QString kAll = QStringLiteral("전체");
const QString kNoDistributor = QStringLiteral("총판이 선택되지 않았습니다.");
const QString kBadPeriod = QStringLiteral("기간이 잘못되었습니다.");
const QString kOnlyUntilYesterday = QStringLiteral("기간은 어제일자까지만 가능합니다.");
// The server answers a period that ends before it starts with a failure of its own.
const QString kEndBeforeStart = QStringLiteral("기간의 끝이 시작보다 앞설 수 없습니다.");
// The store lists walk the first 1000 rows of the store table, not the whole table.
constexpr int kStoreRowsWalked = 1000;

} // namespace

StatPage::StatPage(const statpages::PageDef& def, ListPane* pane) : QWidget(pane), def_(def), pane_(pane) {
    setupUi(this);
    // The pages share one form, so without the renaming the same object names would occur on each
    // of them.
    lblBelong->setObjectName(QStringLiteral("lblBelong%1").arg(def_.index));
    btnSearch->setObjectName(def_.searchButton);
    btnExcel->setObjectName(def_.excelButton);
    pane_->grdList->setObjectName(def_.grid);
    // The kit's own search, export and count give way to the page's buttons.
    pane_->btnSearch->hide();
    pane_->btnExcel->hide();
    pane_->lblCount->hide();
    pane_->extraCriteria()->addWidget(this);
    QHeaderView* header = pane_->grdList->horizontalHeader();
    header->setSectionsMovable(false);

    PairComboLists(cboHdName, cboHdCode);
    PairComboLists(cboBrName, cboBrCode);
    PairComboLists(cboStName, cboStCode);
    cboStName->setVisible(def_.store);
    rbQuick->setVisible(!def_.store);

    // Both sets of period widgets exist on every page and are only hidden, so whatever reads them
    // has to go by def_.period, as readPeriod does.
    const bool days = def_.period == statpages::Period::Days;
    // The element type is spelled out because the widgets are of different classes, from which a
    // plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{dtpFrom, lblTilde, dtpTo, btnPreset})
        w->setVisible(days);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboFromYear, cboFromMonth, lblMonthTilde, cboToYear, cboToMonth})
        w->setVisible(!days);
    FillYearList(cboFromYear, false);
    FillYearList(cboToYear, true);
    FillMonthList(cboFromMonth);
    FillMonthList(cboToMonth);

    presets_ = new QMenu(this);
    presets_->setObjectName(QStringLiteral("pmDatePresets"));
    // The loop relies on consecutive preset tags from Today to MonthToDate. The actions outlive
    // the loop variable, hence the capture of tag by value.
    for (int tag = statperiod::Today; tag <= statperiod::MonthToDate; ++tag) {
        QAction* item =
            presets_->addAction(statperiod::presetCaption(tag), this, [this, tag] { applyPreset(tag); });
        item->setData(tag);
        item->setVisible(statperiod::presetOffered(tag, def_.hourPage));
    }
    connect(btnPreset, &QToolButton::clicked, this, [this] { presets_->popup(QCursor::pos()); });
    for (QDateEdit* edit : {dtpFrom, dtpTo}) {
        edit->installEventFilter(this);
        // Qt emits this signal only while the edit's context menu policy is Qt::CustomContextMenu.
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this] { presets_->popup(QCursor::pos()); });
    }
    // activated fires on a user's choice and not when code sets the list, so filling the branches
    // in prepare does not start fillStores.
    if (def_.store)
        connect(cboBrName, &QComboBox::activated, this, &StatPage::fillStores);
    connect(btnSearch, &QPushButton::clicked, this, &StatPage::search);
    connect(btnExcel, &QPushButton::clicked, this, &StatPage::exportXls);
}

void StatPage::prepare() {
    FillHdBrCombos(cboHdCode, cboHdName, cboBrCode, cboBrName, QStringLiteral("Y"), QStringLiteral("N"));
    const statperiod::Dates dates = statperiod::defaultDates();
    dtpFrom->setDate(dates.from);
    dtpTo->setDate(dates.to);
    // Both ends get the month of the business day, so a month page opens on a period of one month.
    for (QComboBox* year : {cboFromYear, cboToYear})
        year->setCurrentText(statperiod::defaultYear());
    for (QComboBox* month : {cboFromMonth, cboToMonth})
        month->setCurrentText(statperiod::defaultMonth());
}

// Rebuilds the store name and code lists side by side. Each entry goes into both, so that one
// index means the same store in either.
void StatPage::fillStores() {
    const QString branch = cboBrCode->currentText();
    cboStName->clear();
    cboStCode->clear();
    cboStName->addItem(kAll);
    cboStCode->addItem(kAll);
    const int rows = std::min<int>(kStoreRowsWalked, int(g_StoreList.count()));
    for (int r = 0; r < rows; ++r) {
        const TST_NO_LIST store = g_StoreList.at(r);
        if (store.StCode().isEmpty() || store.BrCode() != branch)
            continue;
        cboStName->addItem(store.StName());
        cboStCode->addItem(store.StCode());
    }
    cboStName->setCurrentIndex(0);
}

void StatPage::applyPreset(int tag) {
    const statperiod::Dates dates = statperiod::presetDates(tag);
    // An unknown tag yields invalid dates, and the edits then keep what they show.
    if (!dates.from.isValid())
        return;
    dtpFrom->setDate(dates.from);
    dtpTo->setDate(dates.to);
}

// Checks a date when its edit loses the focus. The base class does not consume the event, so the
// edit still receives it.
bool StatPage::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QDateEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut && !checkingDate_ &&
        !statperiod::acceptsTypedDate(edit->date())) {
        // The box takes the focus itself and can cause another FocusOut while it is open; the flag
        // keeps that from opening a second box.
        checkingDate_ = true;
        ShowMessageBox(kOnlyUntilYesterday, kBoxInfo);
        checkingDate_ = false;
        // Back into the edit once the focus has finished moving away from it.
        QMetaObject::invokeMethod(edit, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// from and to are written even when the result is false, so they count only after a true result.
bool StatPage::readPeriod(QString& from, QString& to) const {
    if (def_.period == statpages::Period::Months) {
        from = cboFromYear->currentText() + QLatin1Char('-') + cboFromMonth->currentText();
        to = cboToYear->currentText() + QLatin1Char('-') + cboToMonth->currentText();
        return statperiod::isValidMonthValue(from) && statperiod::isValidMonthValue(to);
    }
    from = dtpFrom->date().toString(QStringLiteral("yyyy-MM-dd"));
    to = dtpTo->date().toString(QStringLiteral("yyyy-MM-dd"));
    return statperiod::isValidDateValue(from) && statperiod::isValidDateValue(to);
}

QString StatPage::serviceKind() const {
    if (rbOrder->isChecked())
        return QStringLiteral("1");
    if (rbDelivery->isChecked())
        return QStringLiteral("2");
    // The hidden quick button of a store page could still be checked, so the page kind is tested
    // as well; the result is then empty, as with no button checked.
    if (rbQuick->isChecked() && !def_.store)
        return QStringLiteral("3");
    return QString();
}

// Works on locals until the checks are passed, so a refused attempt leaves the values of the last
// search untouched. The order of values is the procedure's: distributor and branch, or branch,
// store and user id, then service kind, start and end.
void StatPage::search() {
    const QString branch = statpages::codeValue(cboBrCode->currentText());
    QStringList values;
    QHash<QString, QString> criteria;
    if (def_.store) {
        const QString store = statpages::codeValue(cboStCode->currentText());
        values << branch << store << g_UserInfo.UserId;
        criteria = {{"brCode", branch}, {"stCode", store}, {"userId", g_UserInfo.UserId}};
    } else {
        // Unlike the branch, the distributor does not go through codeValue: its code is sent as
        // listed, and an empty one stops the search.
        const QString distributor = cboHdCode->currentText();
        if (distributor.isEmpty()) {
            ShowMessageBox(kNoDistributor, kBoxInfo);
            return;
        }
        values << distributor << branch;
        criteria = {{"hdCode", distributor}, {"brCode", branch}};
    }
    QString from, to;
    if (!readPeriod(from, to)) {
        ShowMessageBox(kBadPeriod, kBoxInfo);
        return;
    }
    // Both are "yyyy-mm-dd" or both "yyyy-mm": as texts they order as dates.
    if (to < from) {
        ShowMessageBox(kEndBeforeStart, kBoxInfo);
        return;
    }
    values << serviceKind() << from << to;
    criteria.insert({{"serviceKind", serviceKind()}, {"startDate", from}, {"endDate", to}});
    // These members have to be set before runSearch, since value and gridRow read them. Setting
    // position_ to 0 restarts the row numbers.
    values_ = values;
    criteria_ = criteria;
    distributorName_ = cboHdName->currentText();
    position_ = 0;

    QTableView* grid = pane_->grdList;
    grid->setUpdatesEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard also runs when an exception leaves search, such as the WireNameError of value;
    // otherwise the wait cursor would stay and the grid would no longer repaint.
    const auto done = qScopeGuard([grid] {
        QApplication::restoreOverrideCursor();
        grid->setUpdatesEnabled(true);
    });
    pane_->runSearch();
    // The grid was emptied: a refused request says why it stays so.
    if (pane_->lastRequestRefused())
        ShowMessageBox(kReceiveError, kBoxError);
}

QString StatPage::value(const QString& input) const {
    const auto it = criteria_.constFind(input);
    // Throwing stops a request with a wrong input name, where a default would send an empty value
    // unnoticed.
    if (it == criteria_.constEnd())
        throw WireNameError(def_.proc.toStdString() + ": the page has no value \"" + input.toStdString() + '"');
    return *it;
}

// Advances position_, so it has to be called once per reply row and in reply order; the first row
// gets 0. The schema of the page's procedure lets makeRow read the reply by column name.
QStringList StatPage::gridRow(const QStringList& reply) {
    return statfig::makeRow(def_.layout, position_++, distributorName_, WireRow(procSchema(def_.proc), reply));
}

void StatPage::exportXls() {
    pane_->grid()->exportXls(statpages::excelName(def_, cboBrName->currentText(), cboStName->currentText()),
                             GridViewKind::Table);
}
