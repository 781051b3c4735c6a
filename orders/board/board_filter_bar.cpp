/*
 * Holds the board's filter widgets and turns their state into the values of one order search. The
 * constructor wires the toggles, edits and date menus; the bar never searches itself but emits
 * signals when a search, the search menu or a manual refresh is wanted. searchValues reads
 * statuses, search text, dates and service kinds in that order and stops at the first refusal.
 * Setting the start date also moves the end date through de_stDateChange, so code that sets both
 * must set the start first. The last refusal told is remembered, so that a repeated one is not
 * shown again.
 */
#include "orders/board/board_filter_bar.h"

#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "core/ui/digit_keys.h"
#include "orders/board/board_countdown.h"
#include "orders/board/board_dates.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <vector>

namespace {

const QString kNoStatus = QStringLiteral("하나 이상의 상태를 체크해야 합니다.");
const QString kBadDates = QStringLiteral("검색기간에 날짜가 잘못되었습니다.");
const QString kNoStoreKind = QStringLiteral("주문대행, 배달대행 중\r\n하나는 반드시 선택해야 합니다.");
const QString kNoKind = QStringLiteral("주문, 배달, 퀵, 주문->배달 중\r\n하나는 반드시 선택해야 합니다.");

// The 상담원ID entry of cb_Search lets every key through.
constexpr int kCounsellorIdSearch = 0;
// The condition search's kinds follow the eight edits' 1 to 8.
constexpr int kFirstConditionKind = 9;

// "yyyymmdd" whose year, month and day form a date.
bool validDate8(const QString& date) {
    // The length comes first because the slices below need eight characters. The digits are
    // checked because toInt would also take a sign, as in "-024". "20240230" passes both and fails
    // as a date.
    if (date.size() != 8)
        return false;
    for (const QChar c : date)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const QStringView d(date);
    return QDate(d.first(4).toInt(), d.sliced(4, 2).toInt(), d.sliced(6, 2).toInt()).isValid();
}

// Whether a date edit shows the date already: its value, and its text too unless the user is
// typing in it (leaving the edit puts the value's text back).
bool shows(const QDateEdit& edit, const QDate& date) { return edit.date() == date && !edit.hasFocus(); }

} // namespace

BoardFilterBar::BoardFilterBar(QWidget* parent) : QWidget(parent) {
    // Creates the widgets, so it must run before the setup methods that connect them.
    setupUi(this);
    setupFilters();
    setupDateMenus();
    setupInUseMarks();
}

// A search text narrows the board whoever put it there (a ring puts the caller's number in
// 고객전화 and it stays after the tab closes): the field says so by its colour, so a board of
// a few rows is not taken for the whole day's.
void BoardFilterBar::setupInUseMarks() {
    const std::array<QLineEdit*, 8> searches = searchEdits();
    std::vector<QLineEdit*> edits(searches.begin(), searches.end());
    edits.push_back(ed_Condition);
    for (QLineEdit* edit : edits) {
        const auto mark = [edit] {
            // Spaces alone do not count as a search text, just as in searchValues.
            edit->setStyleSheet(edit->text().trimmed().isEmpty()
                                    ? QString()
                                    : QStringLiteral("QLineEdit { background-color: %1; }").arg(kSearchInUseColour));
        };
        // The edit is also the context object, so the connection ends with the edit that the
        // lambda points to.
        connect(edit, &QLineEdit::textChanged, edit, mark);
        // Run once by hand for a text that is there before the first change.
        mark();
    }
}

// The order matters: searchValues sends the position plus 1 as the search kind, so moving an edit
// changes what the server is asked.
std::array<QLineEdit*, 8> BoardFilterBar::searchEdits() const {
    return {advEdtPart01, advEdtPart02, advEdtPart03, advEdtPart04,
            advEdtPart05, advEdtPart06, advEdtPart07, advEdtPart08};
}

// Includes cb_AA, the toggle that stands for all the others; code that judges the single statuses
// has to skip it.
std::array<QAbstractButton*, 12> BoardFilterBar::statusToggleButtons() const {
    return {cb_01, cb_07, cb_04, cb_06, cb_02, cb_14, cb_13, cb_09, cb_03, cb_05, cb_18, cb_AA};
}

void BoardFilterBar::setupFilters() {
    for (QAbstractButton* toggle : statusToggleButtons()) {
        // Both handlers hang on clicked, which Qt does not emit for setChecked. So cb_AA can set
        // the others, and they can set it, without calling each other in a circle.
        if (toggle == cb_AA)
            connect(toggle, &QAbstractButton::clicked, this, &BoardFilterBar::cb_AAClick);
        else
            connect(toggle, &QAbstractButton::clicked, this, [this, toggle] { statusToggleClick(toggle); });
    }
    for (QCheckBox* box : {chkOrderGamang, chkDeliveryGamang, CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(box, &QCheckBox::clicked, this, [this, box] { kindBoxClick(box); });
    for (QLineEdit* edit : searchEdits()) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, &BoardFilterBar::searchRequested);
    }
    ed_Condition->installEventFilter(this);
    GuardCharacters(advEdtPart04, digitFilterPasses);
    GuardCharacters(advEdtPart06, digitFilterPasses);
    // The chosen entry is read whenever the check runs, so switching cb_Search changes the rule
    // without a new guard.
    GuardCharacters(ed_Condition,
                    [this](QChar c) { return cb_Search->currentIndex() == kCounsellorIdSearch || digitFilterPasses(c); });
    connect(ed_Condition, &QLineEdit::returnPressed, this, &BoardFilterBar::searchRequested);
    connect(btnJon03Search, &QPushButton::clicked, this, &BoardFilterBar::searchRequested);
    // Qt emits customContextMenuRequested only under this policy. The position comes in the
    // button's own coordinates and is mapped to the screen for the menu.
    btnJon03Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(btnJon03Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit searchMenuRequested(btnJon03Search->mapToGlobal(pos)); });
}

void BoardFilterBar::setupDateMenus() {
    pop_date = makeDateMenu({{QStringLiteral("오늘"), 0}, {QStringLiteral("어제"), 1}, {QStringLiteral("2일전"), 2},
                             {QStringLiteral("3일전"), 3}, {QStringLiteral("4일전"), 4}, {QStringLiteral("5일전"), 5},
                             {QStringLiteral("6일전"), 6}, {QStringLiteral("7일전"), 7},
                             {QStringLiteral("최근일주일"), 8}, {QStringLiteral("최근한달"), 9},
                             {QStringLiteral("1일~말일"), 10}},
                            &BoardFilterBar::pop_dateClick);
    pop_date->setObjectName(QStringLiteral("pop_date"));
    // Position and tag agree in this menu, so this hides tags 8, 9 and 10. layoutForUser shows 8
    // and 9 again for users other than store users. A new entry put before them would shift the
    // cut.
    for (QAction* hidden : pop_date->actions().mid(8))
        hidden->setVisible(false);
    pop_date2 = makeDateMenu({{QStringLiteral("어제"), 1}, {QStringLiteral("2일전"), 2}, {QStringLiteral("3일전"), 3},
                              {QStringLiteral("4일전"), 4}, {QStringLiteral("5일전"), 5}, {QStringLiteral("6일전"), 6}},
                             &BoardFilterBar::pop_date2Click);
    pop_date2->setObjectName(QStringLiteral("pop_date2"));
    // The menu is kept as a property and looked up at each press, so layoutForUser can exchange it
    // without a new connection. If the property holds no menu, a press does nothing.
    RbButton1->setProperty("popup", QVariant::fromValue<QObject*>(pop_date));
    connect(RbButton1, &QToolButton::pressed, this, [this] {
        if (auto* menu = qobject_cast<QMenu*>(RbButton1->property("popup").value<QObject*>()))
            menu->popup(QCursor::pos());
    });
    for (QDateEdit* edit : {de_stDate, de_edDate}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint& pos) { pop_date2->popup(edit->mapToGlobal(pos)); });
    }
    connect(de_stDate, &QDateEdit::dateChanged, this, &BoardFilterBar::de_stDateChange);
}

QMenu* BoardFilterBar::makeDateMenu(const QList<std::pair<QString, int>>& entries,
                                    void (BoardFilterBar::*click)(int)) {
    auto* menu = new QMenu(this);
    for (const auto& [caption, tag] : entries) {
        QAction* action = menu->addAction(caption);
        // The handler has its own copy of the tag; the one stored here lets layoutForUser find
        // entries by tag.
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, click, tag] { (this->*click)(tag); });
    }
    return menu;
}

// The codes of the down toggles in the order the search lists them; the codes table names
// each toggle, so it is matched among the bar's own toggles.
QString BoardFilterBar::statusSet() const {
    const auto toggles = statusToggleButtons();
    return func_StatusFilter([&toggles](const QString& name) {
        for (const QAbstractButton* toggle : toggles)
            if (toggle->objectName() == name)
                return toggle->isChecked();
        // A name that belongs to none of the bar's toggles counts as not down.
        return false;
    });
}

// On a refusal the values are filled only up to the failed check, so they may be used only when
// refusal is empty.
BoardFilterBar::Search BoardFilterBar::searchValues(const TUSER_INFO& user, const TSEL_BRNO& selected) const {
    Search search;
    OrderSearchValues& v = search.values;
    v.statusSet = statusSet();
    if (v.statusSet.isEmpty()) {
        search.refusal = kNoStatus;
        return search;
    }
    const auto edits = searchEdits();
    // Stops at the first edit with text, so one text is sent even if several are filled. Text in
    // the fourth edit gives kind "4".
    for (size_t i = 0; i < edits.size() && v.searchKind.isEmpty(); ++i) {
        if (!edits[i]->text().trimmed().isEmpty()) {
            v.searchKind = QString::number(i + 1);
            v.searchText = edits[i]->text().trimmed();
        }
    }
    // The condition search counts only when all eight edits are empty. Its entry 0 gives kind 9
    // and entry 2 gives kind 11.
    if (v.searchKind.isEmpty() && !ed_Condition->text().trimmed().isEmpty()) {
        v.searchKind = QString::number(cb_Search->currentIndex() + kFirstConditionKind);
        v.searchText = ed_Condition->text().trimmed();
    }
    v.startDate = de_stDate->date().toString(QStringLiteral("yyyyMMdd"));
    v.endDate = de_edDate->date().toString(QStringLiteral("yyyyMMdd"));
    if (!validDate8(v.startDate) || !validDate8(v.endDate)) {
        search.refusal = kBadDates;
        return search;
    }
    v.owner = cb_Owner->isChecked() ? user.UserId : QString();
    v.cardFlag = cb_Card->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    v.creditFlag = ComboPayLater->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    const bool storeUser = user.storeUser();
    // Only the boxes for this type of user are read; the state of the others plays no part.
    v.kindList = storeUser ? serviceKindList(true, {chkOrderGamang->isChecked(), chkDeliveryGamang->isChecked()})
                           : serviceKindList(false, {CheckBox1->isChecked(), CheckBox2->isChecked(),
                                                     CheckBox3->isChecked(), CheckBox4->isChecked()});
    if (v.kindList.isEmpty()) {
        search.refusal = storeUser ? kNoStoreKind : kNoKind;
        return search;
    }
    v.level = user.UserType;
    v.hdCode = user.HdCode;
    v.brCode = user.BrCode;
    v.column10Code = user.CallCenterCode;
    v.stCode = user.StCode;
    v.userId = user.UserId;
    v.selBrCode = selected.BrCode;
    v.selHdCode = selected.HdCode;
    return search;
}

bool BoardFilterBar::takeRefusalToTell(const QString& refusal) {
    // Told once per run of equal refusals: the first returns true and repeats return false. An
    // empty refusal, from a search that worked, returns false but is stored, so the same refusal
    // is told again the next time.
    if (refusal == toldRefusal_)
        return false;
    toldRefusal_ = refusal;
    return !refusal.isEmpty();
}

void BoardFilterBar::setToggleDown(QAbstractButton* toggle, bool down) {
    // After a toggle changes, the next refusal is told even if it is the same as the last one.
    toldRefusal_.clear();
    toggle->setChecked(down);
    QFont font = toggle->font();
    font.setBold(down);
    font.setPointSize(down ? 10 : 9);
    toggle->setFont(font);
    toggle->setStyleSheet(down ? QStringLiteral("color: #555555;") : QStringLiteral("color: black;"));
}

void BoardFilterBar::resetFilters(bool storeUser) {
    if (storeUser)
        for (QLineEdit* edit : {advEdtPart02, advEdtPart03, advEdtPart04, advEdtPart07})
            edit->hide();
    // cb_AA is in the list, so it goes down together with the statuses it stands for.
    for (QAbstractButton* toggle : statusToggleButtons())
        setToggleDown(toggle, true);
    setDateRange(CurrentBusinessDay());
}

void BoardFilterBar::layoutForUser(bool storeUser) {
    RbButton1->setProperty("popup", QVariant::fromValue<QObject*>(pop_date2));
    if (!storeUser)
        for (QAction* entry : pop_date->actions())
            if (entry->data().toInt() == 8 || entry->data().toInt() == 9)
                entry->setVisible(true);
    // Exactly one of the two panels is visible at a time.
    pnlNoGamang->setVisible(!storeUser);
    pnlGamang->setVisible(storeUser);
}

void BoardFilterBar::showServiceBoxes(bool orderAgency, bool deliveryAgency) {
    for (auto [box, offered] :
         {std::pair{chkOrderGamang, orderAgency}, std::pair{chkDeliveryGamang, deliveryAgency}}) {
        // A service that is not offered leaves its box as it was; nothing is hidden or unticked
        // here.
        if (!offered)
            continue;
        box->show();
        box->setChecked(true);
    }
}

// Every search of a timed refresh sets the range again, mostly to the dates shown: an edit
// given its own date would draw itself again all the same.
void BoardFilterBar::setDateRange(const QDate& start) {
    if (!shows(*de_stDate, start))
        de_stDate->setDate(start);
    // Must come after the start: a changed start runs de_stDateChange at once, which may put
    // another end date. For a start on the 10th this leaves the end on the 11th either way.
    if (!shows(*de_edDate, start.addDays(1)))
        de_edDate->setDate(start.addDays(1));
}

void BoardFilterBar::setDatesEnabled(bool enabled) {
    de_stDate->setEnabled(enabled);
    de_edDate->setEnabled(enabled);
}

void BoardFilterBar::setConditionSearch(int entry, const QString& text) {
    // Also empties ed_Condition, so it has to run before the new text is set.
    advEdtPart01Enter();
    cb_Search->setCurrentIndex(entry);
    ed_Condition->setText(text);
}

void BoardFilterBar::fillCities(const QStringList& items) {
    cb_City->clear();
    cb_City->addItems(items);
    // An empty list leaves no entry selected.
    cb_City->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void BoardFilterBar::advEdtPart01Enter() {
    for (QLineEdit* edit : searchEdits())
        edit->clear();
    ed_Condition->clear();
}

// Looks at the same fields with the same trimming as searchValues, so it is true exactly when a
// search would carry a text.
bool BoardFilterBar::narrowedByText() const {
    if (!ed_Condition->text().trimmed().isEmpty())
        return true;
    for (const QLineEdit* edit : searchEdits())
        if (!edit->text().trimmed().isEmpty())
            return true;
    return false;
}

void BoardFilterBar::statusToggleClick(QAbstractButton* toggle) {
    // Qt has already flipped the button by the time of the click; this brings its font and colour
    // into line.
    setToggleDown(toggle, toggle->isChecked());
    bool all = true;
    // cb_AA is left out because its own state is the result: one status up is enough to raise it.
    for (QAbstractButton* t : statusToggleButtons())
        if (t != cb_AA)
            all = all && t->isChecked();
    setToggleDown(cb_AA, all);
}

void BoardFilterBar::cb_AAClick() {
    const bool down = cb_AA->isChecked();
    // The loop reaches cb_AA too, which gives it the look that goes with its new state.
    for (QAbstractButton* toggle : statusToggleButtons())
        setToggleDown(toggle, down);
}

void BoardFilterBar::kindBoxClick(QCheckBox* box) {
    const bool store = g_UserInfo.storeUser();
    const QList<QCheckBox*> boxes = store ? QList<QCheckBox*>{chkOrderGamang, chkDeliveryGamang}
                                          : QList<QCheckBox*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    // A box that belongs to the other type of user is not checked against the rule.
    if (!boxes.contains(box))
        return;
    for (QCheckBox* b : boxes)
        if (b->isChecked())
            return;
    ShowMessageBox(store ? kNoStoreKind : kNoKind, kBoxInfo);
    // The box just unticked was the last one, so it is ticked again. setChecked emits no clicked,
    // so this method does not run a second time.
    box->setChecked(true);
}

// Entering a search edit empties the others, so one search text is sent; the telephone
// edits and the condition search by number or telephone take digits only.
bool BoardFilterBar::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QWidget::eventFilter(watched, event);
    // The entered edit is emptied as well. The digit rule is not applied here but by the guards
    // set in setupFilters, and the event always goes on to the base class.
    if (event->type() == QEvent::FocusIn)
        advEdtPart01Enter();
    return QWidget::eventFilter(watched, event);
}

void BoardFilterBar::applyDateRange(const BoardDateRange& range) {
    // popDateRange returns invalid dates for an unknown tag; the dates shown then stay.
    if (!range.start.isValid())
        return;
    // A timed refresh sets the range again with each search and would replace the one chosen here.
    if (range.manualRefresh)
        emit manualRefreshNeeded();
    // The start goes first, because its change makes de_stDateChange set an end date, which the
    // next line then overrides.
    de_stDate->setDate(range.start);
    de_edDate->setDate(range.end);
}

void BoardFilterBar::pop_dateClick(int tag) {
    // The calendar date matters only for tag 10; the other presets count from the business day.
    applyDateRange(popDateRange(tag, CurrentBusinessDay(), Clock::now().date()));
}

void BoardFilterBar::pop_date2Click(int tag) { applyDateRange(popDate2Range(tag, CurrentBusinessDay())); }

void BoardFilterBar::de_stDateChange() {
    // Runs for every change of the start date, whether typed, taken from a menu or set by
    // setDateRange.
    de_edDate->setDate(endDateForStart(de_stDate->date(), g_UserInfo.storeUser(), Clock::now(), CurrentBusinessDay()));
}
