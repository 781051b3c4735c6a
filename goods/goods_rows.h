#pragma once
// The store goods list of the goods window: the reply row of one goods, the list's visible
// columns made from it, its colour, the filter codes the search sends and the goods-number
// chunks the batch settings send.
#include "core/text/goods_status.h"
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>

// The reply of the goods list; the list keeps its row in hidden columns, where the editor and
// the batch dialog read it by the schema's names.
inline const ProcSchema& goodsListSchema() { return procSchema(u"SP_CSC_0327_V_20140220"); }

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
QStringList goodsListValues(const WireRow& row, int number);
// The reply row as the hidden columns keep it: exactly the schema's columns.
QStringList goodsRawColumns(const WireRow& row);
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
    // The values back from list()'s order; missing ones are empty.
    static GoodsSearchValues ofList(const QStringList& values);
    // The store code followed by seven empty values: the count the menu and print pages ask.
    static GoodsSearchValues storeOnly(const QString& storeCode);
};

// Goods numbers, each followed by ","; a chunk is closed as soon as it grows past the limit
// and the next goods starts a new one.
inline constexpr int kGoodsChunkLimit = 30000;
QStringList goodsChunks(const QStringList& goodsNumbers, int limit = kGoodsChunkLimit);
