#pragma once
// The goods window's requests: the goods count, the goods list and the batch settings'
// two writes, each sent chunk by chunk.
#include "core/link/request.h"
#include "goods/goods_rows.h"

#include <QString>
#include <QStringList>
#include <functional>

inline const QString kGoodsCountNoData = QStringLiteral("상품수 가져오는데 실패하였습니다.");
inline const QString kGoodsListNoData = QStringLiteral("상품검색을를 실패하였습니다.\r\n");

// The window's writes of many rows go in batches of 200: count / 200 + 1 batches, the first
// sent even when empty, a later one only when it holds rows. Each entry already ends in ",".
inline constexpr int kGoodsBatchSize = 200;
QStringList goodsBatches(const QStringList& entries);

// The window's collected-failure exchange: pages of 500, 20 seconds, the dumps, failures in
// one slot (the no-data text for an empty reply) that the caller shows once its work is done.
ProcCall goodsWindowExchange(ProcCall call, const QString& dumpName, const QString& noData);

// The count of the goods matching the eight values: a collected-failure exchange whose
// message is left to the caller to show once its cursor is back.
ProcCall goodsCountCall(const GoodsSearchValues& values);
// The count of the last row as a whole number; 0 when no row came or it is no number.
int goodsCountOf(const WireRows& rows);
// The goods list of the eight values; a refused page is told and the next one still read.
ProcCall goodsListCall(const GoodsSearchValues& values);

// The settings of the batch dialog as they are sent.
struct GoodsBatchSettings {
    QString feeWon;       // kind "1": the boxes' texts, trimmed, "," removed
    QString feePercent;
    QString tax;          // kind "2": "Y" / "N"
    QString essential;    // kind "3": "Y" / "N"
    QString orderStatus;  // kind "4": "Y" / "S" / "N"
    QString storeStatus;  // kind "5"
};

// A fee box's text as it is sent.
QString goodsFeeBoxValue(const QString& text);
// "일괄변경" refuses a percent above 100; "변경" of the fee panel sends any.
bool goodsFeePercentAllowed(const QString& percentValue);
// The two setting values "변경" of a panel sends for its kind ("1" to "5"); the kinds 2 to 5
// send an empty second value.
QPair<QString, QString> goodsSettingOfKind(const GoodsBatchSettings& s, const QString& kind);

ProcCall goodsSetAllCall(const QString& storeCode, const QString& chunk, const GoodsBatchSettings& s);
ProcCall goodsSetOneCall(const QString& storeCode, const QString& chunk, const GoodsBatchSettings& s,
                         const QString& kind);
// Sends one exchange per chunk, in order; the first failure is told and ends the run, the
// chunks sent before it staying stored. True when every chunk was taken.
bool runGoodsChunks(const QStringList& chunks, const std::function<ProcCall(const QString& chunk)>& callOf);
