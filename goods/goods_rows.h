#pragma once
// The store goods list of the goods window: the reply row of one goods, the list's visible
// columns made from it, its colour, the filter codes the search sends and the goods-number
// chunks the batch settings send.
#include "core/text/goods_status.h"

#include <QString>
#include <QStringList>

// Reply columns of a goods row; the list keeps 0 to 19 in its hidden columns, where the
// editor and the batch dialog read them.
namespace goods_col {
enum {
    Code,        // carried to the batch dialog
    No,          // goods number: the key of every later request
    Name,
    KindCode,
    KindName,
    Col5,
    DetailName,
    StorePrice,
    StoreStatus,
    OrderPrice,
    OrderStatus,
    FeeWon,
    FeePercent,
    Stock,
    Essential,
    Tax,
    Col16,
    Barcode,
    Picture,
    Memo,
    Count
};
}

// The goods of a store at and below which the list loads without the busy dialog.
inline constexpr int kGoodsLoadWithoutBusy = 1000;
// A goods row drawn on a light pink (VCL BGR): stopped or ended in either sale.
inline constexpr qint32 kGoodsStoppedColor = 14540287;
inline constexpr qint32 kGoodsNormalColor = 0x00FFFFFF;

// The picture filter: "있음" "1", "없음" "2", "전체" "0".
QString goodsPictureCode(const QString& item);
// "건당 - " + won + "원, 건당 - " + percent as "0.00" + "%".
QString goodsFeeText(const QString& won, const QString& percent);

// The list's visible columns after the check column: the row number, then 상품명 to
// 이미지여부. A column the row lacks reads as empty.
QStringList goodsListValues(const QStringList& row, int number);
// The reply row as the hidden columns keep it: exactly columns 0 to 19.
QStringList goodsRawColumns(const QStringList& row);
// Rows of one column (or none) are no goods.
inline bool isGoodsRow(const QStringList& row) { return row.size() > 1; }
// The row colour by the two status texts the list shows.
qint32 goodsRowColor(const QString& storeStatusText, const QString& orderStatusText);

// The eight values of the goods count and list requests, in the order they are sent.
struct GoodsSearchValues {
    QString storeCode;
    QString name;
    QString barcode;
    QString storeStatus;
    QString orderStatus;
    QString kind;
    QString detail;
    QString picture;
    QStringList list() const { return {storeCode, name, barcode, storeStatus, orderStatus, kind, detail, picture}; }
    // The store code followed by seven empty values: the count the menu and print pages ask.
    static GoodsSearchValues storeOnly(const QString& storeCode);
};

// Goods numbers, each followed by ","; a chunk is closed as soon as it grows past the limit
// and the next goods starts a new one.
inline constexpr int kGoodsChunkLimit = 30000;
QStringList goodsChunks(const QStringList& goodsNumbers, int limit = kGoodsChunkLimit);
