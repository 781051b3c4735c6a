// The store lookup over what the start-up downloads from the demo server: its delivery-agency
// stores found by name and by part of their representative number.
#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon019.h"
#include "tests/support/demo_program_test.h"

#include <gtest/gtest.h>

namespace {

// Each case logs in to a demo server of its own.
class StoreLookupDemo : public DemoProgramTest {};

TEST_F(StoreLookupDemo, DemoStoresAreFoundByNameAndByPartOfTheirNumber) {
    logInAndDownload(QStringLiteral("sys70"));

    const DbRows numbers = session->query(QStringLiteral(
        "SELECT t.tel, s.name, s.st_code FROM store_tels t JOIN stores s ON s.st_code = t.st_code "
        "WHERE t.kind = '02' AND s.delivery_yn = 'Y' ORDER BY t.tel LIMIT 1"));
    ASSERT_EQ(numbers.size(), 1) << "the demo seeds delivery-agency store numbers";
    const QString tel = numbers[0][0];
    const QString name = numbers[0][1];
    const QString code = numbers[0][2];

    TfrmJON019 lookup;
    const auto listed = [&lookup] {
        QList<QPair<QString, QString>> rows;
        for (int r = 0; r < lookup.storeModel()->recordCount(); ++r)
            rows.append({lookup.storeModel()->value(r, StoreLookupColumn::StoreCode),
                         lookup.storeModel()->value(r, StoreLookupColumn::Tel)});
        return rows;
    };
    lookup.openForKind(QStringLiteral("02"));
    EXPECT_GT(lookup.storeModel()->recordCount(), 1) << "every store of the kind";

    lookup.advEdtPart01->setText(name);
    lookup.cxStSearchClick();
    EXPECT_TRUE(listed().contains({code, FormatPhoneNumber(tel)}));

    lookup.advEdtPart01->clear();
    const QString part = tel.right(4); // the demo keeps its numbers with dashes
    lookup.advEdtPart02->setText(part);
    lookup.cxStSearchClick();
    EXPECT_TRUE(listed().contains({code, FormatPhoneNumber(tel)}));
    for (const auto& [store, number] : listed())
        EXPECT_TRUE(number.contains(part)) << number.toStdString();
}

// The order-agency lookup (the "01" numbers, a branch's number kept for each of its stores)
// finds its stores as the delivery-agency one does: "한식" finds 강남 한식당.
TEST_F(StoreLookupDemo, OrderAgencyStoresAreFoundByName) {
    logInAndDownload(QStringLiteral("branch30"));
    const QString code = session
                             ->query(QStringLiteral("SELECT st_code FROM stores WHERE name = '강남 한식당' AND "
                                                   "order_yn = 'Y'"))
                             .value(0)
                             .value(0);
    ASSERT_FALSE(code.isEmpty()) << "the demo's 강남 한식당 takes order-agency orders";

    TfrmJON019 lookup;
    lookup.openForKind(QStringLiteral("01"));
    EXPECT_GT(lookup.storeModel()->recordCount(), 0) << "every store of the kind";
    lookup.advEdtPart01->setText(QStringLiteral("한식"));
    lookup.cxStSearchClick();
    QStringList found;
    for (int r = 0; r < lookup.storeModel()->recordCount(); ++r)
        found.append(lookup.storeModel()->value(r, StoreLookupColumn::StoreCode));
    EXPECT_TRUE(found.contains(code)) << found.join(u' ').toStdString();
}

} // namespace
