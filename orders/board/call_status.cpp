/*
 * Prepares the daily call-count requests for branches and stores and turns each reply row into the
 * texts of one grid row. The day choices and the past flag rest on a business day that starts at
 * nine in the morning. Counts are read through CallCount, where unreadable text becomes zero, so a
 * record has a fixed length: 14 texts for a branch, 17 for a store.
 */
#include "orders/board/call_status.h"

#include "core/session/user_info.h"
#include "core/text/number_text.h"

namespace {

// The counts in the order the grid shows them: 접수, 배차, 픽업, 완료, 강제, 대기, 예약, 취소, 문의.
const char* const kCountColumns[] = {"accepted", "dispatched", "pickedUp", "completed", "forced",
                                     "waiting",  "reserved",   "cancelled", "inquiries"};
// The counts a cancel can follow: 접수, 배차, 픽업, 완료, 강제 and 취소 itself.
const char* const kRateColumns[] = {"accepted", "dispatched", "pickedUp", "completed", "forced", "cancelled"};

qint64 countOf(const WireRow& reply, const char* column) { return CallCount(reply[QLatin1StringView(column)]); }

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// Each ticked code is followed by a comma, the last one too: 1 and 3 ticked give "1,3,", nothing
// ticked gives an empty text.
QString CallKindsText(const QList<std::pair<bool, int>>& kinds) {
    QString text;
    for (const auto& [ticked, code] : kinds)
        if (ticked)
            text += QString::number(code) + QLatin1Char(',');
    return text;
}

// At 08:59 on the 10th the business day is still the 9th; from 09:00 it is the 10th.
QDate CallBusinessDay(const QDateTime& now) {
    return now.time().hour() < 9 ? now.date().addDays(-1) : now.date();
}

// Compares with the business day, not the calendar day: at 03:00 on the 10th, the 9th gives "0"
// and the 8th gives "1".
QString CallPastFlag(const QDate& chosen, const QDateTime& now) {
    return chosen < CallBusinessDay(now) ? QStringLiteral("1") : QStringLiteral("0");
}

// The tag counts days back from the business day, so at 08:00 on the 10th tag 1 means the 8th.
// QuickPickEntries supplies the tags 0 to 7.
QDate QuickPickDay(int tag, const QDateTime& now) { return CallBusinessDay(now).addDays(-tag); }

QList<std::pair<QString, int>> QuickPickEntries() {
    QList<std::pair<QString, int>> entries = {{QStringLiteral("오늘"), 0}, {QStringLiteral("어제"), 1}};
    for (int tag = 2; tag <= 7; ++tag)
        entries.append({QStringLiteral("%1일전").arg(tag), tag});
    return entries;
}

ProcCall BranchCallStatusCall(const CallStatusQuery& q, const QString& hdCode, const QString& level,
                              const QString& brCode) {
    ProcCall call(kBranchCallProc);
    call.set(u"hdCode", hdCode)
        .set(u"serviceKinds", q.kinds)
        .set(u"date", dayText(q.day))
        .set(u"nextDate", dayText(q.day.addDays(1)))
        .set(u"pastFlag", q.pastFlag)
        .set(u"userLevel", level)
        .set(u"brCode", brCode);
    return call.pageSize(500).timeout(20000).dump(QStringLiteral("br_statistics_daily"));
}

ProcCall StoreCallStatusCall(const CallStatusQuery& q, const QString& brCode, const QString& storeUser) {
    ProcCall call(kStoreCallProc);
    call.set(u"brCode", brCode)
        .set(u"serviceKinds", q.kinds)
        .set(u"date", dayText(q.day))
        .set(u"nextDate", dayText(q.day.addDays(1)))
        .set(u"pastFlag", q.pastFlag)
        .set(u"storeUserId", storeUser);
    return call.pageSize(500).timeout(20000).dump(QStringLiteral("br_statistics_daily"));
}

// Only levels 20 to 22 send their user id; other levels send an empty text.
QString CallStoreUser(const QString& userId, const QString& userType) {
    const int level = UserLevel(userType, 20);
    return level >= 20 && level <= 22 ? userId : QString();
}

// Text that is not a plain whole number, such as "1,200" or an empty cell, counts as 0.
qint64 CallCount(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Waiting, reserved and inquiries stay out of the base. With 10 accepted, 25 completed and 5
// cancelled the base is 40 and the text "12.50%"; a base of 0 gives "0.00%" instead of a division
// by zero.
QString CancelRateText(const WireRow& reply) {
    qint64 base = 0;
    for (const char* c : kRateColumns)
        base += countOf(reply, c);
    const double rate = base == 0 ? 0.0 : double(countOf(reply, "cancelled")) * 100.0 / double(base);
    return QString::number(rate, 'f', 2) + QLatin1Char('%');
}

QString ServiceKindName(const QString& code) {
    static const QStringList names = {QStringLiteral("주문대행"), QStringLiteral("배달대행"),
                                      QStringLiteral("퀵서비스"), QStringLiteral("주문+배달")};
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    // The code must read exactly like its number: "2" gives 배달대행, while "02", "5" and an empty
    // code give an empty name.
    return ok && n >= 1 && n <= 4 && code.trimmed() == QString::number(n) ? names.at(n - 1) : QString();
}

QStringList CallStatusRecord(const WireRow& reply, int rowNumber, bool store) {
    QStringList record = {QString::number(rowNumber), ServiceKindName(reply[u"serviceKind"]),
                          store ? reply[u"stName"] : reply[u"brName"]};
    qint64 total = 0;
    // The total adds all nine counts, so it can be larger than the base of the cancel rate.
    for (const char* c : kCountColumns)
        total += countOf(reply, c);
    record.append(QString::number(total));
    for (const char* c : kCountColumns)
        record.append(QString::number(countOf(reply, c)));
    record.append(CancelRateText(reply));
    // The store's three extra texts go last, so the cells before them keep the same positions for
    // both kinds of grid.
    if (store) {
        record.append(groupedNumber(countOf(reply, "monthMin")) + QLatin1Char('~') +
                      groupedNumber(countOf(reply, "monthMax")));
        record.append(QString::number(countOf(reply, "monthActual")));
        record.append(QString::number(countOf(reply, "dayLimit")));
    }
    return record;
}
