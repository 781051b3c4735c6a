// Indexes for the largest replies.
#include "demo/server/schema.h"

void migrateDownloadIndexes(Db& db, const SeedOptions&) {
    // Every column the goods download reads, in its order: the reply is one sequential
    // walk of this index instead of a table lookup per goods row.
    db.exec(QStringLiteral(
        "CREATE INDEX goods_download ON goods(st_code, goods_code, price, sell_yn, barcode, kind_code, "
        "detail_code, name, unit, origin, search_yn, description, category, stock, sort_weight, image, price2, "
        "list_a_yn, tax_yn, menu_yn); ANALYZE;"));
}
