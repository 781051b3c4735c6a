// The riders' check-ins and check-outs, which the monthly attendance report reads. The seeds
// cover the 62 business days up to the seed day of the normal riders, so that the previous
// and the current month are filled: days off now and then, a day now and then without a
// check-out, and evening shifts that end after midnight. Times are on whole minutes.
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <optional>

namespace {

constexpr int kAttendanceDays = 62;

struct Shift {
    QDateTime in;
    QDateTime out;   // invalid: no check-out
};

// The rider's shift of the business day `back` days before the last one, if any.
std::optional<Shift> shiftOf(int riderNumber, int back, const QDate& day) {
    const int turn = back + riderNumber;
    if (turn % 6 == 0)
        return std::nullopt;   // a day off
    if (turn % 9 == 4)         // an evening shift past midnight
        return Shift{QDateTime(day, QTime(17, 30)), QDateTime(day.addDays(1), QTime(1, 45))};
    const QDateTime in(day, QTime(9, 0).addSecs(60 * ((riderNumber * 13 + back * 7) % 180)));
    if (turn % 13 == 7)
        return Shift{in, QDateTime()};
    return Shift{in, in.addSecs(60 * (360 + 30 * (turn % 5) + riderNumber % 7))};
}

} // namespace

void migrateRiderAttendance(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE rider_attendance(rider_code TEXT NOT NULL, check_in TEXT NOT NULL, "
        "  check_out TEXT NOT NULL DEFAULT '', seeded INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(rider_code, check_in));"
        "CREATE INDEX rider_attendance_in ON rider_attendance(check_in);"));
    const auto [lastDay, cutoff] = lastSeedDay(db);
    const DbRows riders = db.query(QStringLiteral("SELECT rider_code FROM riders WHERE status = 0 ORDER BY rider_code"));
    for (const QStringList& r : riders) {
        const int number = r.at(0).right(2).toInt();
        for (int back = kAttendanceDays - 1; back >= 0; --back) {
            const std::optional<Shift> shift = shiftOf(number, back, lastDay.addDays(-back));
            if (!shift || shift->in > cutoff)
                continue;
            const bool out = shift->out.isValid() && shift->out <= cutoff;
            db.run(QStringLiteral("INSERT INTO rider_attendance(rider_code, check_in, check_out, seeded) "
                                  "VALUES(?, ?, ?, 1)"),
                   {r.at(0), shift->in.toString(kServerStampFormat),
                    out ? shift->out.toString(kServerStampFormat) : QString()});
        }
    }
}
