// The statistics' day and month pages as the demo server answers them: every day (or month)
// of the range has its row, a period nobody ordered in shows naught in its counts and amounts,
// and the cumulative customers carry on over it.
#include "demo/server/demo_org.h"
#include "tests/demo/demo_server_test.h"

#include <QDate>

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

class StatisticsPeriods : public DemoServerTest {
protected:
    // The last business day of the seeded history.
    QDate lastHistoryDay() {
        return QDate::fromString(dbValue(QStringLiteral("SELECT date(MAX(accept_at), '-9 hours') FROM orders "
                                                        "WHERE order_no LIKE 'H%'")),
                                 kDay);
    }
    // Removes the orders of a branch or store (column, code) whose business day lies in the range.
    void emptyDays(const QString& column, const QString& code, const QString& from, const QString& to) {
        dbRun(QStringLiteral("DELETE FROM orders WHERE %1 = '%2' AND date(accept_at, '-9 hours') BETWEEN '%3' "
                             "AND '%4'")
                  .arg(column, code, from, to));
    }
};

struct PeriodCase {
    const char* proc;
    const char* user;
    bool store;
    bool months;
    int periodColumn;
    int firstFigure;   // the counts and amounts run from here
    int lastFigure;    // to here; a branch row's cumulative customers follow
};

TEST_F(StatisticsPeriods, EveryPeriodOfTheRangeHasItsRowAndAnEmptyOneShowsNaught) {
    const QDate last = lastHistoryDay();
    ASSERT_TRUE(last.isValid());
    const PeriodCase cases[] = {
        {"SP_CSC_0805_GET_BR_DAY", "branch30", false, false, 3, 4, 20},
        {"SP_CSC_0807_GET_BR_MON", "branch30", false, true, 3, 4, 20},
        {"SP_CSC_0806_GET_ST_DAY", "store20", true, false, 5, 6, 10},
        {"SP_CSC_0808_GET_ST_MON", "store20", true, true, 5, 6, 10},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.proc);
        // Ten days (four months), the first and a middle one emptied.
        const int count = c.months ? 4 : 10;
        const QDate first = c.months ? QDate(last.year(), last.month(), 1).addMonths(-count) : last.addDays(-20);
        QStringList periods;
        for (int i = 0; i < count; ++i)
            periods << (c.months ? first.addMonths(i).toString(QStringLiteral("yyyy-MM")) : first.addDays(i).toString(kDay));
        const QString column = c.store ? QStringLiteral("store_group") : QStringLiteral("ord_br_code");
        const QString code = c.store ? demo_org::kStore1 : demo_org::kBrGangnam;
        const QStringList empty{periods.at(0), periods.at(count / 2)};
        for (const QString& period : empty) {
            const QDate from = QDate::fromString(c.months ? period + QStringLiteral("-01") : period, kDay);
            const QDate to = c.months ? from.addMonths(1).addDays(-1) : from;
            emptyDays(column, code, from.toString(kDay), to.toString(kDay));
        }

        auto link = as(QString::fromLatin1(c.user));
        const QStringList values = c.store ? QStringList{demo_org::kBrGangnam, code, QString::fromLatin1(c.user),
                                                         QString(), periods.first(), periods.last()}
                                           : QStringList{demo_org::kHd1, code, QString(), periods.first(),
                                                         periods.last()};
        const PageInfo page = call(*link, QString::fromLatin1(c.proc), values);
        ASSERT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
        QStringList shown;
        for (const QStringList& row : page.rows)
            shown << row.value(c.periodColumn);
        EXPECT_EQ(shown, periods) << "one row a period, in order";

        for (const QStringList& row : page.rows) {
            const QString period = row.value(c.periodColumn);
            SCOPED_TRACE(period.toStdString());
            if (!empty.contains(period)) {
                EXPECT_NE(row.value(c.firstFigure), QStringLiteral("0")) << "a period with orders";
                continue;
            }
            for (int f = c.firstFigure; f <= c.lastFigure; ++f)
                EXPECT_EQ(row.value(f), QStringLiteral("0")) << "column " << f;
        }
        if (!c.store) {
            // The customers so far stand as they stood the day (month) before an empty one.
            const int cumulative = c.lastFigure + 1;
            const qsizetype middle = periods.indexOf(empty.at(1));
            EXPECT_EQ(page.rows.value(middle).value(cumulative), page.rows.value(middle - 1).value(cumulative));
            EXPECT_NE(page.rows.value(middle).value(cumulative), QStringLiteral("0"));
        }
    }
}

} // namespace
