/*
 * Turns an order and its goods into receipt, order sheet and kitchen slips, and these into the
 * list of byte chunks to write to the printer. addGoodsRows fills the goods list and its totals
 * from the server's rows; addFeeEntries reads those totals to close the gap to the order's fee, so
 * it has to run second. The slip builders then lay out text in columns counted in CP949 bytes, and
 * printRun puts the printer commands around each line. printRun finds the parts of a slip by
 * counting kRule lines, so a rule added to or taken from a builder shifts the emphasis. No state
 * is kept between calls.
 */
#include "devices/slip_builder.h"

#include "core/text/codepage.h"
#include "core/text/number_text.h"

#include <cmath>

namespace slip {

namespace {

const QByteArray kInitialise("\x1B\x40", 2);
// The length is given because the command holds a zero byte, at which a QByteArray made from the
// bare literal would end. The same goes for kEmphasisOff and kNormalLine.
const QByteArray kDrawerPulse("\x1B\x70\x00", 3);
const QByteArray kTitleSize("\x1B\x21\x14", 3);
const QByteArray kEmphasisOn("\x1B\x45\x01", 3);
const QByteArray kEmphasisOff("\x1B\x45\x00", 3);
const QByteArray kEmphasisedLine("\x1B\x21\x08", 3);
const QByteArray kNormalLine("\x1B\x21\x00", 3);
const QByteArray kShortFeed("\x1B\x64\x05", 3);
const QByteArray kLongFeed("\x1B\x64\x33", 3);
const QByteArray kCut("\x1B\x69\x01", 3);

// Both a printed line and a marker: printRun compares each line with it to find where a part of
// the slip begins.
const QString kRule = QString(kWidth, QLatin1Char('-'));
const QString kBlankLine = QString(kWidth, QLatin1Char(' '));

// Widths are counted in CP949 bytes because a Hangul character takes two bytes and two columns, a
// Latin one a single byte and column.
int bytes(const QString& text) { return cp949::byteCount(text); }

// Halves round to the even neighbour, as the printer's first program rounded.
qint64 roundHalfEven(double value) { return qint64(std::nearbyint(value)); }

QString blanks(int count) { return QString(qMax(0, count), QLatin1Char(' ')); }

// printf's "%-W.Ws" (left) or "%W.Ws" over CP949 bytes, never cutting a character.
QString field(const QString& text, int width, bool left = true) {
    // The cut may end a byte short of the width, and the padding makes up for it: "가나" in a field
    // of 3 keeps "가", 2 bytes, and gets one blank.
    const QString cut = cp949::cutToBytes(text, width);
    const QString pad = blanks(width - bytes(cut));
    return left ? cut + pad : pad + cut;
}

QString padded(const QString& text) { return text + blanks(kWidth - bytes(text)); }

QString centred(const QString& text) {
    const int len = bytes(text);
    // Half the width less half the text, with no padding on the right. The rounding shows for odd
    // lengths: 13 bytes give 6.5 and so 6, 15 bytes give 7.5 and so 8. A text wider than the slip
    // gets no blanks.
    return blanks(kWidth / 2 - int(roundHalfEven(len / 2.0))) + text;
}

// Lines of the text, each the next `take` characters and then one more at a time while the
// line holds at most `limit` bytes: whole characters only, whatever their width.
QStringList wrapped(const QString& text, int take, int limit) {
    QStringList lines;
    qsizetype i = 0;
    while (i < text.size()) {
        QString line = text.mid(i, take);
        i += line.size();
        // The test comes before the addition, so a line can end up to two bytes over the limit.
        // With 10 and 20, ten Hangul characters make 20 bytes, one more is added and the line
        // stops at 22, the width of the goods name column.
        while (i < text.size() && bytes(line) <= limit)
            line += text.at(i++);
        lines.append(line);
    }
    return lines;
}

// An address or notes text: as it is while it fits the slip, else wrapped to full lines.
QStringList longText(const QString& text) {
    // A text of exactly kWidth bytes still counts as fitting. An empty one gives one empty line,
    // so the block keeps its place for it.
    if (bytes(text) < kWidth + 1)
        return {text};
    QStringList lines;
    for (const QString& part : wrapped(text, 20, 40))
        lines.append(field(part, kWidth));
    return lines;
}

bool hasAmount(const QString& text) { return !text.isEmpty() && text != QLatin1String("0"); }

// A text that boundedWhole does not accept counts as 0, so one bad field does not stop the slip.
qint64 number(const QString& text) { return boundedWhole(text).value_or(0); }

// A slip total held within what a reply's rows can honestly add up to, so the sums and
// differences of the totals stay exact whatever a reply holds.
constexpr qint64 kTotalLimit = kMaxReplyAmount * kMaxReplyQuantity;
qint64 addToTotal(qint64 total, qint64 amount) { return qBound(-kTotalLimit, total + amount, kTotalLimit); }

QString won(qint64 amount) { return groupedNumber(amount) + QStringLiteral("원"); }

QString title(const char* name, const OrderValues& order) {
    return centred(QString::fromUtf8(name) + QStringLiteral("[ ") + order.seqNo + QLatin1Char('-') +
                   order.changeCount + QStringLiteral(" ]"));
}

// The customer block every slip opens with: rule, customer, destination, notes, rule, date, rule.
void addCustomerBlock(QStringList& lines, const OrderValues& order) {
    // The three rules here are the first three of each slip, and printRun's part numbers rest on
    // that.
    lines.append(kRule);
    lines.append(QStringLiteral("고객연락처 : ") + order.customerTel);
    lines += longText(order.destination);
    lines += longText(QStringLiteral("특이사항 : ") + order.notes);
    lines.append(kRule);
    lines.append(QStringLiteral("날짜 : ") + order.printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    lines.append(kRule);
}

QString goodsLine(const QString& name, const QString& price, const QString& quantity, const QString& amount) {
    // The columns add up to 42 bytes: 22 for the name, then 8, 4 and 8 aligned to the right.
    return field(name, 22) + field(price, 8, false) + field(quantity, 4, false) + field(amount, 8, false);
}

void addGoodsTable(QStringList& lines, const GoodsList& goods) {
    lines.append(goodsLine(QStringLiteral("상품명"), QStringLiteral("  단가  "), QStringLiteral("수량"),
                           QStringLiteral("  금액  ")));
    for (const GoodsEntry& e : goods.entries) {
        // A name of up to 22 bytes fits its column. A longer one goes on in lines of its own, with
        // the number columns blank so that price and amount appear once.
        const QStringList names = bytes(e.name) >= 23 ? wrapped(e.name, 10, 20) : QStringList{e.name};
        lines.append(goodsLine(names.first(), groupedNumber(e.price), groupedNumber(e.quantity),
                               groupedNumber(e.amount)));
        for (qsizetype i = 1; i < names.size(); ++i)
            lines.append(goodsLine(names.at(i), QString(), QString(), QString()));
    }
}

// The cash line and the card line, each when its amount is there.
void addPaymentLines(QStringList& lines, const OrderValues& order, bool cardDetails) {
    if (hasAmount(order.cash))
        lines.append(padded(QStringLiteral("현    금 : ") + won(number(order.cash))));
    if (!hasAmount(order.card))
        return;
    lines.append(padded(QStringLiteral("★카드★ : ") + order.card + QStringLiteral("원")));
    if (!cardDetails || !hasAmount(order.approvalNo))
        return;
    lines.append(padded(QStringLiteral("승인번호 : ") + order.approvalNo));
    // Company and number need the card data as well; without it the approval number stands alone.
    if (order.cardDataFound) {
        lines.append(padded(QStringLiteral("카 드 사 - ") + order.cardCompany));
        lines.append(padded(QStringLiteral("카드번호 - ") + order.cardNumber));
    }
}

QString totalLine(const QString& label, const QString& amount) {
    return field(QString(), 16) + field(label, 13) + field(amount, 13, false);
}

// Order texts (notes, numbers, goods names) may hold control characters; on the printer they
// would cut, reset or pulse the drawer inside the run. Only the run's own commands are control
// bytes: any other one prints as a blank, so the columns keep their width.
QString printable(QString line) {
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return line;
}

// The newline is added after printable has run, which would otherwise turn it into a blank.
void send(QList<QByteArray>& out, const QString& line) { out.append(cp949::encode(printable(line)) + '\n'); }

} // namespace

void addGoodsRows(GoodsList& goods, const WireRows& rows) {
    for (const WireRow row : rows) {
        if (row.size() < 2)
            continue;
        const qint64 price = number(row[u"unitPrice"]);
        const qint64 quantity = boundedWhole(row[u"quantity"], kMaxReplyQuantity).value_or(0);
        // A row marked "N" gets no line, but its sum is kept in unprinted: addFeeEntries takes it
        // off the fee, and the slips leave out the payment lines while it is not zero.
        if (row[u"printed"] == QLatin1String("N")) {
            goods.unprinted = addToTotal(goods.unprinted, price * quantity);
            continue;
        }
        const QString flag = row[u"taxed"];
        const bool taxed = flag == QLatin1String("Y");
        const QString name = row[u"goodsName"];
        // Any flag other than "Y", an empty one included, makes the goods tax-free. The star is
        // what the receipt's last line refers to.
        const GoodsEntry entry{taxed ? name : QStringLiteral("*") + name, price, quantity, flag, price * quantity};
        goods.entries.append(entry);
        qint64& total = taxed ? goods.taxed : goods.taxFree;
        total = addToTotal(total, entry.amount);
    }
}

// Adds the service fee and then an entry for what the fee still holds beyond the goods. Example:
// fee 30000, unprinted 5000, taxed 18000, tax-free 2000, service fee 1000. The fee drops to 25000,
// tax-free rises to 3000, and the rest of 4000 becomes its own entry, so the printed total is
// 25000.
void addFeeEntries(GoodsList& goods, qint64 fee, qint64 serviceFee) {
    if (fee >= goods.unprinted)
        fee -= goods.unprinted;
    if (serviceFee > 0) {
        goods.entries.append({QStringLiteral("봉사료"), serviceFee, 1, QStringLiteral("N"), serviceFee});
        goods.taxFree += serviceFee;
    }
    // Worked out after the service fee has joined taxFree, or that amount would be counted twice.
    // A rest of zero or less adds no entry.
    const qint64 rest = fee - goods.taxed - goods.taxFree;
    if (rest > 0) {
        goods.entries.append({QStringLiteral("임의상품"), rest, 1, QStringLiteral("N"), rest});
        goods.taxFree += rest;
    }
}

QString maskCardNumber(const QString& number) {
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits.append(c);
    // Too short to keep both ends without showing it whole.
    if (digits.size() <= 8)
        return QString(digits.size(), QLatin1Char('*'));
    // The first four and last four digits stay: 1234567812345678 becomes 1234-****-****-5678.
    // Grouping runs from the left, so with 15 digits the last group has three.
    for (qsizetype i = 4; i < digits.size() - 4; ++i)
        digits[i] = QLatin1Char('*');
    QStringList groups;
    for (qsizetype i = 0; i < digits.size(); i += 4)
        groups.append(digits.mid(i, 4));
    return groups.join(QLatin1Char('-'));
}

QStringList receiptLines(const OrderValues& order, const GoodsList& goods) {
    // The title has to be the first line, as printRun sends the first line with the title commands
    // and starts its loop at the second.
    QStringList lines = {title("영수증", order), QString()};
    lines.append(field(order.storeName, 26) + field(order.storeText, 16, false));
    lines.append(field(QStringLiteral("☎:") + order.storeTel, 16) +
                 field(QStringLiteral("대표자:") + order.storeRepresentative, 26, false));
    lines.append(order.start);
    addCustomerBlock(lines, order);
    addGoodsTable(lines, goods);
    lines.append(kRule);
    // Taxed prices include 10 percent tax. 10000 / 1.1 is 9090.9, so net is 9091, and the tax line
    // takes the difference, 909; that way the two add up to the taxed total whatever the rounding.
    const qint64 net = roundHalfEven(double(goods.taxed) / 1.1);
    const auto taxLine = [](const char* label, qint64 amount) {
        return field(QString(), 20) + field(QString::fromUtf8(label), 11) + field(groupedNumber(amount), 11, false);
    };
    lines.append(taxLine("과세금액 : ", net));
    lines.append(taxLine("부 가 세 : ", goods.taxed - net));
    lines.append(taxLine("면세금액 : ", goods.taxFree));
    lines.append(taxLine("합    계 : ", goods.taxed + goods.taxFree));
    lines.append(kBlankLine);
    if (goods.unprinted == 0)
        addPaymentLines(lines, order, true);
    lines.append(kRule);
    lines.append(padded(QStringLiteral("*표시 상품은 면세상품입니다.")));
    return lines;
}

QStringList orderSheetLines(const OrderValues& order, const GoodsList& goods) {
    QStringList lines = {title("주문서", order)};
    addCustomerBlock(lines, order);
    addGoodsTable(lines, goods);
    lines.append(kRule);
    lines.append(totalLine(QStringLiteral("합      계 : "), won(goods.taxed + goods.taxFree)));
    if (goods.unprinted == 0) {
        addPaymentLines(lines, order, false);
        lines.append(kRule);
        // The change to have ready when the cash part is paid in notes of 10000: 23000 leaves
        // 3000, so 7000 is printed. An exact multiple, or no cash at all, gives 0.
        const qint64 part = number(order.cash) % 10000;
        lines.append(totalLine(QStringLiteral("준비할잔돈 : "), won(part == 0 ? 0 : 10000 - part)));
    }
    lines.append(kBlankLine);
    return lines;
}

QStringList kitchenLines(const OrderValues& order, const GoodsList& goods) {
    QStringList lines = {title("주방용", order)};
    addCustomerBlock(lines, order);
    for (const GoodsEntry& e : goods.entries) {
        // A name of up to 38 bytes fits its column. Wrapping at 18 and 35 keeps the parts inside
        // it: eighteen Hangul characters are 36 bytes, already over the limit, so none is added.
        const QStringList names = bytes(e.name) >= 39 ? wrapped(e.name, 18, 35) : QStringList{e.name};
        lines.append(field(names.first(), 38) + field(groupedNumber(e.quantity), 4, false));
        for (qsizetype i = 1; i < names.size(); ++i)
            lines.append(field(names.at(i), 38) + blanks(4));
    }
    lines.append(kRule);
    if (goods.unprinted == 0)
        addPaymentLines(lines, order, false);
    lines.append(kBlankLine);
    return lines;
}

QList<QByteArray> printRun(const OrderValues& order, const GoodsList& goods, const PrintOptions& options) {
    struct Slip {
        bool enabled;
        QStringList lines;
        bool kitchen;
    };
    const Slip slips[] = {
        {options.receipt, options.receipt ? receiptLines(order, goods) : QStringList(), false},
        {options.orderSheet, options.orderSheet ? orderSheetLines(order, goods) : QStringList(), false},
        {options.kitchen, options.kitchen ? kitchenLines(order, goods) : QStringList(), true},
    };
    // With status 9 each chosen slip sends the initialise command alone: no text, no drawer pulse,
    // no cut.
    const bool cancelled = order.status.trimmed() == QLatin1String("9");
    QList<QByteArray> out;
    bool drawerOpened = false;
    for (const Slip& s : slips) {
        if (!s.enabled)
            continue;
        out.append(kInitialise);
        if (cancelled)
            continue;
        // One pulse per run, ahead of the first slip printed, however many slips follow.
        if (!drawerOpened) {
            out.append(kDrawerPulse);
            drawerOpened = true;
        }
        out << kTitleSize << kTitleSize << kEmphasisOn;
        send(out, s.kitchen ? title("주방", order) : s.lines.first());
        // Rules part the slip: the lines after the first rule stand out, and on the kitchen
        // slip the goods and the payment print large.
        int rules = 0;
        // The count goes up before and after each rule, so a rule itself has an odd number and the
        // lines behind it an even one. Customer lines are at 2, the date at 4, the goods at 6 and,
        // on the kitchen slip, the payment at 8.
        for (qsizetype i = 1; i < s.lines.size(); ++i) {
            const QString& line = s.lines.at(i);
            const bool rule = line == kRule;
            if (rule)
                ++rules;
            if (rules == 2)
                out << kEmphasisedLine << kEmphasisOn;
            else if (s.kitchen && (rules == 6 || rules == 8))
                out << kTitleSize << kEmphasisOn;
            else
                out << kNormalLine << kEmphasisOff;
            send(out, line);
            if (rule)
                ++rules;
        }
        // The feed comes before the cut, so the last lines have moved on when the paper is cut.
        out << (options.shortFeed ? kShortFeed : kLongFeed) << kCut;
    }
    return out;
}

} // namespace slip
