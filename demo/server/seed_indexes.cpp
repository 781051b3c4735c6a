// Indexes for the largest replies.
#include "demo/server/schema.h"

namespace {

// Every column the goods download reads, in its order: the reply is one sequential walk of
// this index instead of a table lookup per goods row.
const QString kGoodsDownloadIndex = QStringLiteral(
    "CREATE INDEX goods_download ON goods(st_code, goods_code, price, sell_yn, barcode, kind_code, "
    "detail_code, name, unit, origin, search_yn, description, category, stock, sort_weight, image, price2, "
    "list_a_yn, tax_yn, menu_yn);");

} // namespace

void migrateDownloadIndexes(Db& db, const SeedOptions&) { db.exec(kGoodsDownloadIndex + QStringLiteral(" ANALYZE;")); }

void migrateGoodsSortWeightText(Db& db, const SeedOptions&) {
    // The sort weight goes out as text in every goods row; kept as a number, each of the
    // download's rows turned it into text again. A number stored into a text column becomes
    // the very text reading it gave, so the replies stay as they were. Only the rebuilt index
    // is measured again, so the planner's other choices on goods stay as they were too.
    db.exec(QStringLiteral("DROP INDEX goods_download;"
                           "ALTER TABLE goods ADD COLUMN sort_weight_text TEXT NOT NULL DEFAULT '';"
                           "UPDATE goods SET sort_weight_text = sort_weight;"
                           "ALTER TABLE goods DROP COLUMN sort_weight;"
                           "ALTER TABLE goods RENAME COLUMN sort_weight_text TO sort_weight;") +
            kGoodsDownloadIndex + QStringLiteral(" ANALYZE goods_download;"));
}
