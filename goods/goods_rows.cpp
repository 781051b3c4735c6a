#include "goods/goods_rows.h"

#include "core/text/number_text.h"

#include <cmath>

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

QString column(const QStringList& row, int c) { return row.value(c); }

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
    return QStringLiteral("건당 - ") + won + QStringLiteral("원, 건당 - ") + twoDecimals(percent) + QLatin1Char('%');
}

QStringList goodsListValues(const QStringList& row, int number) {
    using namespace goods_col;
    return {QString::number(number),
            column(row, Name),
            column(row, KindName),
            column(row, DetailName),
            column(row, Barcode).trimmed(),
            wholeAmount(column(row, StorePrice)),
            goodsStatusText(column(row, StoreStatus)),
            wholeAmount(column(row, OrderPrice)),
            goodsStatusText(column(row, OrderStatus)),
            goodsFeeText(column(row, FeeWon), column(row, FeePercent)),
            essentialText(column(row, Essential)),
            column(row, Stock),
            taxText(column(row, Tax)),
            column(row, Picture)};
}

QStringList goodsRawColumns(const QStringList& row) {
    QStringList raw = row.mid(0, goods_col::Count);
    while (raw.size() < goods_col::Count)
        raw.append(QString());
    return raw;
}

qint32 goodsRowColor(const QString& storeStatusText, const QString& orderStatusText) {
    const auto halted = [](const QString& s) { return s == QStringLiteral("정지") || s == QStringLiteral("종료"); };
    return halted(storeStatusText) || halted(orderStatusText) ? kGoodsStoppedColor : kGoodsNormalColor;
}

GoodsSearchValues GoodsSearchValues::storeOnly(const QString& storeCode) {
    GoodsSearchValues v;
    v.storeCode = storeCode;
    return v;
}

QStringList goodsChunks(const QStringList& goodsNumbers, int limit) {
    QStringList chunks;
    QString chunk;
    for (const QString& number : goodsNumbers) {
        chunk += number + QLatin1Char(',');
        if (chunk.size() > limit) {
            chunks.append(chunk);
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        chunks.append(chunk);
    return chunks;
}
