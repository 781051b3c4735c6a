/*
 * Judges each row of an incremental load and gathers what the desk should hear, see and print.
 * rowFilled derives the status and whether the order was changed again, queues the prints, then
 * raises the status event and the change event. The raise methods check these against the user's
 * switches and either set a sound flag in the caller's array or add to the alert list. The counts
 * line at the end is independent of this and works from the model's counts alone.
 */
#include "orders/board/board_fill_events.h"

#include "core/settings/startup_settings.h"
#include "orders/board/board_model.h"
#include "orders/board/order_search.h"

namespace {

bool yes(const QString& key) { return key == QLatin1String("Y"); }

// Character k (the service kind, from 1) of a four-letter kind mask.
bool kindOn(const QString& mask, int kind) { return kind >= 1 && kind <= mask.size() && mask.at(kind - 1) == QLatin1Char('Y'); }

// A row too short to have the column gives an empty text and so does not count as unconfirmed.
bool unconfirmed(const QStringList& row) { return row.value(orderColumns().storeConfirmed) == QLatin1String("N"); }

// 수정횟수 as a number above 0 that the visible row did not have (a row new to the view had none).
bool changedAgain(const QStringList& row, int oldChangeCount) {
    bool ok = false;
    const int count = row.value(orderColumns().editCount).trimmed().toInt(&ok);
    // A change count going from 1 to 2 is a change; 2 against 2 is not, so a row that comes again
    // unaltered stays quiet.
    return ok && count > 0 && count != oldChangeCount;
}

} // namespace

int boardStatusOf(const QString& text) {
    bool ok = false;
    const int status = text.trimmed().toInt(&ok);
    return ok ? status : 1;
}

int statusEventOf(const QStringList& row, int status) {
    switch (status) {
    case 1:
    case 11:
        // The change count is compared as text: only an exact "0" makes a new order, an empty
        // field does not.
        return unconfirmed(row) && row.value(orderColumns().editCount) == QLatin1String("0") ? kEventNewOrder : 0;
    case 2:
    case 17:
        return row.value(orderColumns().riderHolds) == QLatin1String("Y") ? kEventDispatched : 0;
    case 9: return kEventCancelled;
    case 3: return kEventCompleted;
    case 6:
    case 19: return kEventWaiting;
    case 18: return kEventOwnDelivery;
    default: return 0;
    }
}

BoardFillEvents::BoardFillEvents(const StartupSettings& settings, const QString& userId, bool incremental,
                                 std::array<bool, 7>& soundFlags)
    : settings_(settings), userId_(userId), incremental_(incremental), soundFlags_(soundFlags) {}

void BoardFillEvents::rowFilled(const QStringList& row, bool newToView, int oldChangeCount) {
    if (!incremental_)
        return;
    const int status = boardStatusOf(row.value(orderColumns().status));
    // Worked out once, because the prints and the change event must agree on it.
    const bool changed = unconfirmed(row) && changedAgain(row, oldChangeCount);
    queuePrints(row, status, newToView, changed);

    bool ok = false;
    const int kind = row.value(orderColumns().serviceKind).trimmed().toInt(&ok);
    // The status event first, then the change: one row may raise both.
    const int event = statusEventOf(row, status);
    if (event == kEventOwnDelivery)
        raiseOwnDelivery(row);
    else if (event != 0)
        raise(row, event, ok ? kind : 0, newToView);
    if (changed)
        raise(row, kEventChanged, ok ? kind : 0, newToView);
}

void BoardFillEvents::queuePrints(const QStringList& row, int status, bool newToView, bool changed) {
    const auto& print = settings_.printAuto; // Auto, Auto01, Auto02, Auto03
    if (!yes(print[0]))
        return;
    const QString orderNo = row.value(orderColumns().orderNo);
    // A new order prints only when its row is new to the view, so later refreshes do not print it
    // again. It cannot also print as changed below: a new order has change count "0", a changed
    // one a count above 0.
    if ((statusEventOf(row, status) == kEventNewOrder && yes(print[1]) && newToView) ||
        (status == 18 && yes(print[3])))
        printList_.append(orderNo);
    if (changed && yes(print[2]))
        printList_.append(orderNo);
}

void BoardFillEvents::raise(const QStringList& row, int event, int kind, bool newToView) {
    // Users are not told about their own work. A new order is compared with its counsellor, every
    // other event with the last editor.
    const int byField = event == kEventNewOrder ? orderColumns().counsellorId : orderColumns().editorId;
    if (row.value(byField) == userId_)
        return;
    // Events count from 1 and the settings arrays from 0, so kEventCancelled (4) uses index 3.
    const size_t i = size_t(event - 1);
    // With the mask "YNYN" kind 3 reads the third letter and passes. A row without a readable kind
    // arrives as 0, which no mask lets through, so it raises neither sound nor window.
    if (yes(settings_.alarmUse[i]) && kindOn(settings_.alarmUseOrder[i], kind))
        soundFlags_[i] = true;
    // The window takes a new order only when its row is new to the view; the sound above has no
    // such condition.
    if (yes(settings_.alarmPopup[i]) && kindOn(settings_.alarmPopupOrder[i], kind) &&
        (event != kEventNewOrder || newToView))
        alerts_.append({row, event});
}

// Own deliveries know no kind masks; their sound switch also puts them in the window.
void BoardFillEvents::raiseOwnDelivery(const QStringList& row) {
    if (row.value(orderColumns().editorId) == userId_)
        return;
    const size_t i = size_t(kEventOwnDelivery - 1);
    // The two branches exclude each other, so one row adds at most one alert even with both
    // switches on.
    if (yes(settings_.alarmUse[i])) {
        soundFlags_[i] = true;
        alerts_.append({row, kEventOwnDelivery});
    } else if (yes(settings_.alarmPopup[i])) {
        alerts_.append({row, kEventOwnDelivery});
    }
}

std::array<int, 21> recountBoard(const BoardModel& model) { return model.counts(); }

QString countsLineText(const std::array<int, 21>& c, bool storeUser) {
    int total = 0;
    // Stops at 17: own deliveries (18) are shown apart to store users, and 20 counts orders that
    // are already in 3.
    for (int s = 1; s <= 17; ++s)
        total += c[size_t(s)];
    int decided = c[1] + c[11] + c[2] + c[4] + c[17] + c[13] + c[3] + c[9];
    // Keeps the division below from dividing by zero. The cancelled orders are part of the sum, so
    // the rate is then 0.00; 3 cancelled out of 40 give 7.50.
    if (decided == 0)
        decided = 1;
    const auto n = [](int v) { return QString::number(v); };
    const auto percent = [](double v) { return QString::number(v, 'f', 2); };
    QString line = QStringLiteral("전체[") + n(total) + QStringLiteral("] = 접[") + n(c[1] + c[11]) +
                   QStringLiteral("] + 배[") + n(c[2] + c[4] + c[17]) + QStringLiteral("] + 픽[") + n(c[13]) +
                   QStringLiteral("] + 완[") + n(c[3]) + QStringLiteral("] + 대[") + n(c[6]) +
                   QStringLiteral("] + 예[") + n(c[14]) + QStringLiteral("] + 문[") + n(c[5]) +
                   QStringLiteral("] + 취소[") + n(c[9]) + QStringLiteral("(취소율[") +
                   percent(c[9] * 100.0 / decided) + QStringLiteral("%])] ");
    if (storeUser)
        line += QStringLiteral(" 자체배달[") + n(c[18]) + QLatin1Char(']');
    // No completed orders would mean a division by zero, so the zeros are written out. Otherwise 5
    // by card out of 8 completed give 62.50.
    if (c[3] == 0)
        line += QStringLiteral(" / 신용카드완료[0, 0.00%]");
    else
        line += QStringLiteral(" / 신용카드완료[") + n(c[20]) + QStringLiteral(", ") +
                percent(c[20] * 100.0 / c[3]) + QStringLiteral("%]");
    return line;
}
