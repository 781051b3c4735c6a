// The board's index of order numbers against a plain map, through everything a day does to it:
// numbers entered, found again, moved to another order, removed and entered anew, the room
// grown on the way and made at once for a day.
#include "orders/board/order_number_index.h"

#include <QRandomGenerator>
#include <map>
#include <vector>
#include <gtest/gtest.h>

namespace {

TEST(OrderNumberIndexTest, FindsWhatAPlainMapFindsThroughEntriesMovesAndRemovals) {
    const struct {
        const char* name;
        int numbers;   // distinct numbers in play: few make removed slots pile up, many make it grow
        int steps;
        int reserved;  // room made at once first; 0 for none
    } cases[] = {{"few numbers, many removals", 40, 20000, 0},
                 {"a growing day", 5000, 30000, 0},
                 {"room made for the day", 3000, 20000, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The orders the index points at, each with its number, as the board keeps them.
        std::vector<QString> numberOfOrder;
        OrderNumberIndex index([&](int order) -> const QString& { return numberOfOrder[size_t(order)]; });
        if (c.reserved > 0)
            index.reserve(c.reserved);
        std::map<QString, int> expected;
        QRandomGenerator random(7);
        const auto newOrder = [&](const QString& number) {
            numberOfOrder.push_back(number);
            return int(numberOfOrder.size()) - 1;
        };
        for (int step = 0; step < c.steps; ++step) {
            const QString number = QStringLiteral("2024%1").arg(random.bounded(c.numbers), 6, 10, QLatin1Char('0'));
            const auto known = expected.find(number);
            switch (random.bounded(4)) {
            case 0: {
                bool made = false;
                const auto [order, added] = index.findOrAdd(number, [&] {
                    made = true;
                    return newOrder(number);
                });
                ASSERT_EQ(added, known == expected.end()) << number.toStdString();
                ASSERT_EQ(made, added);
                if (added)
                    expected[number] = order;
                else
                    ASSERT_EQ(order, known->second);
                break;
            }
            case 1: {
                const int order = newOrder(number);
                index.set(number, order);
                expected[number] = order;
                break;
            }
            case 2:
                index.remove(number);
                expected.erase(number);
                break;
            default:
                ASSERT_EQ(index.find(number), known == expected.end() ? -1 : known->second) << number.toStdString();
            }
            ASSERT_EQ(index.size(), int(expected.size()));
        }
        for (int n = 0; n < c.numbers; ++n) {
            const QString number = QStringLiteral("2024%1").arg(n, 6, 10, QLatin1Char('0'));
            const auto known = expected.find(number);
            EXPECT_EQ(index.find(number), known == expected.end() ? -1 : known->second) << number.toStdString();
        }
    }
}

} // namespace
