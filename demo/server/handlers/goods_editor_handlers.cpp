// The goods editor: the goods master searched by barcode or name, a goods of the master
// added to a store (a new master entry first for goods number "0"), and a store's goods
// changed. The store must be one the session's user may reach; the order-agency price and
// fees of an existing goods change only for users who hold their rights; every change
// moves the goods's change time so that the order windows' change list brings it.
#include "demo/server/access_scope.h"
#include "demo/server/server_clock.h"

#include <cmath>
#include <optional>

namespace {

const QString kStoreOutOfScope = QStringLiteral("권한이 없는 가맹점입니다.");
const QString kNoSuchGoods = QStringLiteral("해당 가맹점에 없는 상품입니다.");
const QString kNoSuchMaster = QStringLiteral("상품 마스터에 없는 상품입니다.");
const QString kAlreadyInStore = QStringLiteral("이미 가맹점에 등록된 상품입니다.");
// A barcode names one goods of a store: the scanners and the pictures find the goods by it.
const QString kBarcodeTaken = QStringLiteral("같은 바코드의 다른 상품이 가맹점에 있습니다: ");
// Answers both a blank search text and a new master entry without a name.
const QString kNoName = QStringLiteral("상품명이 없습니다.");
const QString kBadValue = QStringLiteral("요청 값이 올바르지 않습니다.");
const QString kNoOrderPriceRight = QStringLiteral("주문상품판매가를 변경할 권한이 없습니다.");
const QString kNoFeeRight = QStringLiteral("주문대행수수료를 변경할 권한이 없습니다.");

// These two rights are asked for inside goodsUpdate, and only when the value in question differs
// from the stored one. The insert right below is attached to the whole call at registration.
constexpr int kOrderPriceMenu = 70102;
constexpr int kFeeMenu = 70103;
constexpr int kInsertMenu = 70101;

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// A status has three values, a mark only two. Both are compared exactly, so lower case is refused.
bool isStatus(const QString& v) { return v == QLatin1String("Y") || v == QLatin1String("S") || v == QLatin1String("N"); }
bool isMark(const QString& v) { return v == QLatin1String("Y") || v == QLatin1String("N"); }

// Blank gives 0 only where the caller allows it; otherwise it is refused like a negative or
// fractional number. There is no upper limit here, so readValues caps the percentage itself.
std::optional<qint64> wholeNumber(const QString& text, bool allowEmpty) {
    const QString t = text.trimmed();
    if (t.isEmpty() && allowEmpty)
        return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

// The values both saves share, by the names both schemas give them.
struct GoodsValues {
    qint64 price = 0;
    QString status;
    qint64 orderPrice = 0;
    QString orderStatus;
    qint64 feeWon = 0;
    qint64 feePercent = 0;
    QString essential;
    QString tax;
    qint64 received = 0;
    QString description;
};

// All or nothing: one bad field refuses the whole request, without saying which. Only the received
// stock may be blank, meaning 0. The description is passed on untrimmed and unchecked.
std::optional<GoodsValues> readValues(const ProcContext& ctx) {
    GoodsValues v;
    const auto price = wholeNumber(ctx.field(u"storePrice"), false);
    const auto orderPrice = wholeNumber(ctx.field(u"orderPrice"), false);
    const auto feeWon = wholeNumber(ctx.field(u"feeWon"), false);
    const auto feePercent = wholeNumber(ctx.field(u"feePercent"), false);
    const auto received = wholeNumber(ctx.field(u"stockReceived"), true);
    v.status = ctx.field(u"storeStatus").trimmed();
    v.orderStatus = ctx.field(u"orderStatus").trimmed();
    v.essential = ctx.field(u"essentialYn").trimmed();
    v.tax = ctx.field(u"taxYn").trimmed();
    v.description = ctx.field(u"description");
    // The missing values are tested first, so *feePercent is read only when it holds a number;
    // moving that comparison ahead of !feePercent would read an empty optional.
    if (!price || !orderPrice || !feeWon || !feePercent || !received || *feePercent > 100 || !isStatus(v.status) ||
        !isStatus(v.orderStatus) || !isMark(v.essential) || !isMark(v.tax))
        return std::nullopt;
    v.price = *price;
    v.orderPrice = *orderPrice;
    v.feeWon = *feeWon;
    v.feePercent = *feePercent;
    v.received = *received;
    return v;
}

// Makes the user's text literal inside a LIKE pattern: "5%_a" becomes "%5\%\_a%". It works only
// together with ESCAPE '\' in the query.
QString likePattern(const QString& text) {
    QString escaped = text;
    // The backslash has to go first; done later, it would double the backslashes just put before %
    // and _.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The goods master entries whose barcode is the text or whose name holds it.
ProcReply goodsCodeSearch(ProcContext& ctx) {
    const QString text = ctx.field(u"searchText").trimmed();
    // An empty text would turn into the pattern "%%", which matches every name in the master.
    if (text.isEmpty())
        return refused(kNoName);
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT m.goods_no AS goodsNo, m.barcode AS barcode, m.kind_code AS kindCode, "
                       "m.detail_code AS detailCode, "
                       "COALESCE((SELECT name FROM code_list WHERE grp = 'A2' AND code = m.kind_code), '') AS kindName, "
                       "m.essential_yn AS essentialYn, m.name AS goodsName FROM goods_master m "
                       "WHERE (m.barcode <> '' AND m.barcode = ?) OR m.name LIKE ? ESCAPE '\\' "
                       "ORDER BY m.name, m.goods_no LIMIT 500"),
        {text, likePattern(text)}));
}

// Goods new to the master list get an in-store barcode ("2" and twelve digits from the number).
QString newBarcode(const QString& goodsNo) { return QStringLiteral("2%1").arg(goodsNo.toLongLong(), 12, 10, QLatin1Char('0')); }

// A goods new to the master list: its number and barcode.
QString addMasterEntry(ProcContext& ctx, const QString& name, const QString& essential) {
    // The barcode starts empty because it is derived from the number, which exists only after the
    // insert. newBarcode then pads it: number 57 gives "2000000000057".
    ctx.db.run(QStringLiteral("INSERT INTO goods_master(name, barcode, kind_code, detail_code, essential_yn) "
                              "VALUES(?, '', ?, ?, ?)"),
               {name, ctx.field(u"kindCode").trimmed(), ctx.field(u"detailCode").trimmed(), essential});
    // last_insert_rowid() belongs to the latest insert on the connection, so no other insert may
    // come between. The value is used as goods_no from here on.
    const QString goodsNo = ctx.db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
    ctx.db.run(QStringLiteral("UPDATE goods_master SET barcode = ? WHERE goods_no = ?"), {newBarcode(goodsNo), goodsNo});
    return goodsNo;
}

// The goods sells only when both statuses are "Y"; an "S" on either side gives "N".
QString saleFlag(const GoodsValues& v) {
    return v.status == QLatin1String("Y") && v.orderStatus == QLatin1String("Y") ? QStringLiteral("Y")
                                                                                 : QStringLiteral("N");
}

// Takes the highest number after the first letter, compared as a number, and adds one: "G00012"
// leads to "G00013", and a store without goods starts at "G00001". Five digits is a minimum width,
// so "G99999" is followed by "G100000".
QString nextStoreGoodsCode(Db& db, const QString& store) {
    const qint64 last = db.scalar(QStringLiteral("SELECT COALESCE(MAX(CAST(substr(goods_code, 2) AS INTEGER)), 0) "
                                                 "FROM goods WHERE st_code = ?"),
                                  {store})
                            .toLongLong();
    return QStringLiteral("G%1").arg(last + 1, 5, 10, QLatin1Char('0'));
}

// Answers the goods number and barcode of the goods added.
ProcReply goodsInsert(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    QString goodsNo = ctx.field(u"goodsNo").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    // Read before a master entry can be made, so a request with bad values leaves nothing behind
    // in the master list.
    const std::optional<GoodsValues> v = readValues(ctx);
    if (!v)
        return refused(kBadValue);
    const QString now = koreaNow(ctx.db).toString(kServerStampFormat);
    if (goodsNo == QLatin1String("0")) {
        const QString name = ctx.field(u"goodsName").trimmed();
        if (name.isEmpty())
            return refused(kNoName);
        goodsNo = addMasterEntry(ctx, name, v->essential);
    }
    // A master entry just made is read back the same way as an existing one. From here the name,
    // barcode and kinds come from the master and not from the request, so a name sent along with
    // an existing number has no effect.
    const DbRows master = ctx.db.query(
        QStringLiteral("SELECT barcode, name, kind_code, detail_code FROM goods_master WHERE goods_no = ?"), {goodsNo});
    if (master.isEmpty())
        return refused(kNoSuchMaster);
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND goods_no = ?"), {store, goodsNo})
            .toInt() > 0)
        return refused(kAlreadyInStore);
    const QStringList& m = master.first();
    // Entries without a barcode skip this test; otherwise any two of them would clash in a store.
    if (!m.value(0).isEmpty()) {
        const QString holder = ctx.db.scalar(
            QStringLiteral("SELECT name FROM goods WHERE st_code = ? AND barcode = ? AND goods_no <> ? LIMIT 1"),
            {store, m.value(0), goodsNo});
        if (!holder.isEmpty())
            return refused(kBarcodeTaken + holder);
    }
    const QString sortNo =
        ctx.db.scalar(QStringLiteral("SELECT COALESCE(MAX(sort_no), 0) + 1 FROM goods WHERE st_code = ?"), {store});
    // The prices cross over: price holds the order price and price2 the store price, as in
    // goodsUpdate. The received amount becomes the opening stock, and the sort number also serves
    // as the sort weight, which places the new goods last in both.
    ctx.db.run(QStringLiteral("INSERT INTO goods(st_code, goods_code, sort_no, name, price, price2, sell_yn, search_yn, "
                              "list_a_yn, menu_yn, barcode, kind_code, detail_code, unit, origin, description, "
                              "category, stock, sort_weight, image, tax_yn, changed_at, goods_no, store_status, "
                              "order_status, fee_won, fee_percent, essential_yn, picture_yn) "
                              "VALUES(?,?,?,?,?,?,?,'Y','Y','Y',?,?,?,'','',?,'',?,CAST(? AS REAL),'',?,?,?,?,?,?,?,?,'N')"),
               {store, nextStoreGoodsCode(ctx.db, store), sortNo, m.value(1), QString::number(v->orderPrice),
                QString::number(v->price), saleFlag(*v), m.value(0), m.value(2), m.value(3), v->description,
                QString::number(v->received), sortNo, v->tax, now, goodsNo, v->status, v->orderStatus,
                QString::number(v->feeWon), QString::number(v->feePercent), v->essential});
    return ProcReply::rowsOf({ctx.row().set(u"goodsNo", goodsNo).set(u"barcode", m.value(0)).take()});
}

// Changes only the store's own row; the name, barcode and kinds stay as they were. The current
// prices and fees are read first, because the rights depend on what differs from them.
ProcReply goodsUpdate(ProcContext& ctx) {
    const QString store = ctx.field(u"stCode").trimmed();
    const QString goodsNo = ctx.field(u"goodsNo").trimmed();
    if (!ctx.scope.mayUseStore(store))
        return refused(kStoreOutOfScope);
    const std::optional<GoodsValues> v = readValues(ctx);
    if (!v)
        return refused(kBadValue);
    const DbRows current = ctx.db.query(
        QStringLiteral("SELECT price, fee_won, fee_percent FROM goods WHERE st_code = ? AND goods_no = ?"),
        {store, goodsNo});
    if (current.isEmpty())
        return refused(kNoSuchGoods);
    const QStringList& c = current.first();
    // Sending the stored price back unchanged needs no right, so users without it can still save
    // the other fields.
    if (c.value(0).toLongLong() != v->orderPrice && !ctx.scope.hasMenu(kOrderPriceMenu))
        return refused(kNoOrderPriceRight);
    // The editor sends the percent rounded: a stored 2.5 comes back as 3 without being changed.
    const bool feeChanged =
        c.value(1).toLongLong() != v->feeWon || std::llround(c.value(2).toDouble()) != v->feePercent;
    // One flag covers both fees, since a difference in either asks for the same right.
    const bool mayChangeFee = ctx.scope.hasMenu(kFeeMenu);
    if (feeChanged && !mayChangeFee)
        return refused(kNoFeeRight);
    // When neither fee differs, the CASE branches keep the stored values, so a stored 2.5 is not
    // overwritten by the rounded 3 that came back. The received amount is added to the stock
    // rather than replacing it: 10 in stock and 5 received gives 15, and a blank field adds 0.
    ctx.db.run(QStringLiteral("UPDATE goods SET price2 = ?, store_status = ?, price = ?, order_status = ?, sell_yn = ?, "
                              "fee_won = CASE WHEN ? THEN ? ELSE fee_won END, "
                              "fee_percent = CASE WHEN ? THEN ? ELSE fee_percent END, essential_yn = ?, tax_yn = ?, "
                              "stock = stock + ?, description = ?, changed_at = ? WHERE st_code = ? AND goods_no = ?"),
               {QString::number(v->price), v->status, QString::number(v->orderPrice), v->orderStatus, saleFlag(*v),
                QString::number(int(feeChanged)), QString::number(v->feeWon), QString::number(int(feeChanged)),
                QString::number(v->feePercent), v->essential, v->tax, QString::number(v->received), v->description,
                koreaNow(ctx.db).toString(kServerStampFormat), store, goodsNo});
    return ProcReply::rowsOf({ctx.row().set(u"goodsNo", goodsNo).take()});
}

} // namespace

// The update is open to any login because goodsUpdate checks the store and the price and fee
// rights itself; adding goods needs the menu right as a whole.
void registerGoodsEditorHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0334_GET_GOODS_CODE"), AccessRule::loggedIn(), goodsCodeSearch);
    registry.add(QStringLiteral("SP_CSC_0324_V_20140324"), AccessRule::menu(kInsertMenu), goodsInsert);
    registry.add(QStringLiteral("SP_CSC_0326_V_20140324"), AccessRule::loggedIn(), goodsUpdate);
}
