/*
 * Turns goods reply rows into the texts, raw columns and colours of the goods list, and packs
 * search values and goods numbers for the requests. The converters accept any text: an amount that
 * is no number becomes 0, and a code other than Y or N becomes an empty text.
 */
#include "goods/goods_rows.h"

#include "core/text/number_text.h"

#include <cmath>

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// "#,##0" of a text; a text that is no number counts as 0.
QString wholeAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return groupedNumber(ok && std::isfinite(value) ? qint64(std::llround(value)) : qint64(0));
}

QString twoDecimals(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return QString::number(ok && std::isfinite(value) ? value : 0.0, 'f', 2);
}

QString essentialText(const QString& code) {
    if (code == kYes)
        return QStringLiteral("필수상품");
    return code == kNo ? QStringLiteral("일반상품") : QString();
}

QString taxText(const QString& code) {
    if (code == kYes)
        return QStringLiteral("과세");
    return code == kNo ? QStringLiteral("비과세") : QString();
}

} // namespace

QString goodsPictureCode(const QString& item) {
    if (item == QStringLiteral("있음"))
        return QStringLiteral("1");
    return item == QStringLiteral("없음") ? QStringLiteral("2") : QStringLiteral("0");
}

QString goodsFeeText(const QString& won, const QString& percent) {
    // The won part is shown as received and only the percent is formatted: "100" and "3.5" give
    // "건당 - 100원, 건당 - 3.50%".
    return QStringLiteral("건당 - ") + won + QStringLiteral("원, 건당 - ") + twoDecimals(percent) + QLatin1Char('%');
}

QStringList goodsListValues(const WireRow& row, int number) {
    return {QString::number(number),
            row[u"goodsName"],
            row[u"kindName"],
            row[u"detailName"],
            row[u"barcode"].trimmed(),
            wholeAmount(row[u"storePrice"]),
            goodsStatusText(row[u"storeStatus"]),
            wholeAmount(row[u"orderPrice"]),
            goodsStatusText(row[u"orderStatus"]),
            goodsFeeText(row[u"feeWon"], row[u"feePercent"]),
            essentialText(row[u"essentialYn"]),
            row[u"stock"],
            taxText(row[u"taxYn"]),
            row[u"pictureYn"]};
}

QStringList goodsRawColumns(const WireRow& row) {
    const qsizetype count = row.schema().columns.size();
    // Fields beyond the schema are cut and missing ones are filled with empty texts, so the result
    // has exactly one entry per schema column.
    QStringList raw = row.fields().mid(0, count);
    while (raw.size() < count)
        raw.append(QString());
    return raw;
}

qint32 goodsRowColor(const QString& storeStatusText, const QString& orderStatusText) {
    // This compares display texts, not codes, so a change to the status wording has to be made
    // here too. One halted status is enough to colour the row.
    const auto halted = [](const QString& s) { return s == QStringLiteral("정지") || s == QStringLiteral("종료"); };
    return halted(storeStatusText) || halted(orderStatusText) ? kGoodsStoppedColor : kGoodsNormalColor;
}

GoodsSearchValues GoodsSearchValues::storeOnly(const QString& storeCode) {
    GoodsSearchValues v;
    v.storeCode = storeCode;
    return v;
}

GoodsSearchValues GoodsSearchValues::ofList(const QStringList& values) {
    GoodsSearchValues v;
    // This is the order the list must follow. A shorter list leaves the remaining filters empty,
    // and extra values are ignored.
    QString* const fields[] = {&v.storeCode, &v.name,   &v.barcode, &v.storeStatus,
                               &v.orderStatus, &v.kind, &v.detail,  &v.picture};
    for (qsizetype i = 0; i < values.size() && i < qsizetype(std::size(fields)); ++i)
        *fields[i] = values.at(i);
    return v;
}

QStringList goodsChunks(const QStringList& goodsNumbers, int limit) {
    QStringList chunks;
    QString chunk;
    for (const QString& number : goodsNumbers) {
        chunk += number + QLatin1Char(',');
        // The limit is tested after adding, so a chunk can exceed it but a number is never split.
        // With a limit of 10, "1111,2222," has 10 characters and stays open; "3333," brings it to
        // 15 and closes it.
        if (chunk.size() > limit) {
            chunks.append(chunk);
            chunk.clear();
        }
    }
    // Keeps the last numbers, which did not pass the limit. No goods numbers give an empty list,
    // not one empty chunk.
    if (!chunk.isEmpty())
        chunks.append(chunk);
    return chunks;
}
