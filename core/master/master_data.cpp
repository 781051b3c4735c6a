/*
 * Keeps the downloaded master data in global tables and fills them from reply rows. The field
 * tables at the top bind each record field to a reply column, and the row writers pack a row
 * through them into a table and then extend the string lists that run beside it. A list entry is
 * added only after its table took the row, so both keep the same index; the clear functions empty
 * them together for the same reason. Goods arrive page by page through GoodsPageWriter, where
 * take() must see the pages in order and finish() comes last. Look-ups by goods key go through a
 * hash index that GoodsTable builds when first asked.
 */
#include "core/master/master_data.h"
#include "core/link/reply_rows.h"

#include "core/text/codepage.h"
#include "core/session/program_end.h"
#include "core/link/request.h"
#include "core/session/session.h"
#include "core/files/daily_log.h"
#include "core/link/envelope.h"
#include "core/settings/ini_file.h"
#include "core/session/message_box.h"

#include <QSet>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

namespace {

using T = FieldSpec;

// The reply column of each field, taken by name from its download's schema once, as the
// tables are set up; a name the schema lacks stops the program at its start.
int branchColumn(QAnyStringView name) { return BranchSchema::wire().column(name); }
int storeColumn(QAnyStringView name) { return StoreSchema::wire().column(name); }
int goodsColumn(QAnyStringView name) { return GoodsSchema::wire().column(name); }
int surchargeColumn(QAnyStringView name) { return SurchargeSchema::wire().column(name); }

// Like the wire() functions below, these are functions and not objects, so a static initialiser
// can call them without depending on which global was set up first.
const ProcSchema& branchTelWire() { return procSchema(u"SP_CSC_0110_GET_BR_TEL_LIST"); }
const ProcSchema& storeTelWire() { return procSchema(u"SP_CSC_0111_GET_ST_TEL_LIST"); }
const ProcSchema& storeGroupWire() { return procSchema(u"SP_CSC_0115_GET_ST_GRP_LIST"); }
const ProcSchema& groupGoodsWire() { return procSchema(u"SP_CSC_0116_GET_ST_GRP_GOODS"); }
const ProcSchema& codeListWire() { return procSchema(u"SP_SYS_0205_GET_CODE_LIST"); }

} // namespace

const ProcSchema& BranchSchema::wire() { return procSchema(u"SP_CSC_0102_V_20140116"); }
const ProcSchema& StoreSchema::wire() { return procSchema(u"SP_CSC_0105_V_20140127"); }
const ProcSchema& GoodsSchema::wire() { return procSchema(u"SP_CSC_0104_V_20140113"); }
const ProcSchema& SurchargeSchema::wire() { return procSchema(u"SP_CSC_0113_GET_ST_C_ADD_LIST"); }

// The least number of columns a store or goods row must have: checkStoreColumns and takeGoodsPage
// throw on a shorter one. Being taken from the schema, the limit follows it when a column is added
// there.
const int StoreSchema::kColumns = int(StoreSchema::wire().columns.size());
const int GoodsSchema::kColumns = int(GoodsSchema::wire().columns.size());

// The entries are positional: entry i describes field i of the schema's enumeration, which is how
// Count sizes the array. A field put in the middle has to be put at the same place in both, or
// each later field reads its neighbour's column.
const FieldSpec BranchSchema::fields[Count] = {
    {branchColumn(u"hdCode"), T::Text, 5},      {branchColumn(u"hdName")},
    {branchColumn(u"brCode"), T::Text, 5},      {branchColumn(u"brName")},
    {branchColumn(u"callCenterCode"), T::Text, 5}, {branchColumn(u"useYn"), T::Text, 1},
    {branchColumn(u"bizNo")},                   {branchColumn(u"fax"), T::Text, 20},
    {branchColumn(u"mobile"), T::Text, 20},     {branchColumn(u"brTel"), T::Text, 20},
    {branchColumn(u"mapX"), T::Text, 20},       {branchColumn(u"mapY"), T::Text, 20},
    {branchColumn(u"address"), T::Text, 40},    {branchColumn(u"owner")},
    {branchColumn(u"vAccount"), T::Text, 50},   {branchColumn(u"vanCode"), T::Text, 2},
    {branchColumn(u"baseFee"), T::Integer, 0, 0, 1000},
    {branchColumn(u"roadFactor")},
};

// The hours column is named by two neighbouring entries, so one reply value fills two fields; the
// further 4 in the second entry tells them apart. The order of entries is that of the fields, not
// that of the reply, since the columns are found by name.
const FieldSpec StoreSchema::fields[Count] = {
    {storeColumn(u"stCode"), T::Text, 7},       {storeColumn(u"brCode"), T::Text, 5},
    {storeColumn(u"brName")},                   {storeColumn(u"hdCode"), T::Text, 5},
    {storeColumn(u"kindCode"), T::Text, 2},     {storeColumn(u"stName")},
    {storeColumn(u"owner"), T::Text, 40},       {storeColumn(u"bizNo")},
    {storeColumn(u"kindName")},                 {storeColumn(u"tel2"), T::Text, 20},
    {storeColumn(u"tel"), T::Text, 20},         {storeColumn(u"mobile"), T::Text, 20},
    {storeColumn(u"memo")},                     {storeColumn(u"orderAgencyYn"), T::Text, 1},
    {storeColumn(u"deliveryAgencyYn"), T::Text, 1}, {storeColumn(u"mainStCode"), T::Text, 7},
    {storeColumn(u"hours"), T::Text, 4},        {storeColumn(u"hours"), T::Text, 4, 4},
    {storeColumn(u"useYn"), T::Text, 1},        {storeColumn(u"mapX"), T::Text, 20},
    {storeColumn(u"mapY"), T::Text, 20},        {storeColumn(u"addrSido")},
    {storeColumn(u"addrSigungu")},              {storeColumn(u"addrDong")},
    {storeColumn(u"addrRi")},                   {storeColumn(u"addrBunji")},
    {storeColumn(u"addrRoad")},                 {storeColumn(u"addrBldg")},
    {storeColumn(u"addrPlace")},                {storeColumn(u"addrDetail")},
    {storeColumn(u"autoCancelMinutes"), T::Text, 5}, {storeColumn(u"cookMinutes"), T::Text, 5},
    {storeColumn(u"orderFee"), T::Text, 10},    {storeColumn(u"vanCode"), T::Text, 2},
    {storeColumn(u"stAddr")},                   {storeColumn(u"cardText"), T::Text, 40},
    {storeColumn(u"riderPayKind"), T::Text, 1}, {storeColumn(u"tel050"), T::Text, 20},
    {storeColumn(u"roadFactor")},               {storeColumn(u"deliveryFee")},
    {storeColumn(u"deliveryAmount")},           {storeColumn(u"feeCap")},
    {storeColumn(u"cardServiceYn")},
};

// GoodsCode and StCode together form the key that GoodsTable hashes and compares, so the widths
// given here also bound the key text a look-up can match.
const FieldSpec GoodsSchema::fields[Count] = {
    {goodsColumn(u"brCode"), T::Text, 5},       {goodsColumn(u"stCode"), T::Text, 7},
    {goodsColumn(u"goodsCode"), T::Text, 20},   {goodsColumn(u"sellYn"), T::Text, 1},
    {goodsColumn(u"searchYn"), T::Text, 1},     {goodsColumn(u"price"), T::Integer},
    {goodsColumn(u"barcode")},                  {goodsColumn(u"kindCode"), T::Text, 2},
    {goodsColumn(u"detailKindCode"), T::Text, 2}, {goodsColumn(u"goodsName")},
    {goodsColumn(u"unit"), T::Text, 20},        {goodsColumn(u"origin"), T::Text, 20},
    {goodsColumn(u"stName")},                   {goodsColumn(u"description")},
    {goodsColumn(u"category")},                 {goodsColumn(u"sortWeight"), T::Real},
    {goodsColumn(u"stock"), T::Integer},        {goodsColumn(u"image")},
    {goodsColumn(u"price2"), T::Integer},       {goodsColumn(u"listAYn"), T::Text, 1},
    {goodsColumn(u"taxYn"), T::Text, 1},        {goodsColumn(u"menuYn"), T::Text, 1},
};

// No column is fixed here (-1), because the same record is filled from two downloads, one of them
// with two kinds of row. The column map is handed to appendRecord with each row instead; see
// telColumns.
const FieldSpec TelSchema::fields[Count] = {
    {-1, T::Text, 5}, {-1}, {-1, T::Text, 7}, {-1}, {-1, T::Text, 2}, {-1, T::Text, 25},
};

// The amounts and the rate are kept as text, so whoever calculates with them has to convert them
// first.
const FieldSpec SurchargeSchema::fields[Count] = {
    {surchargeColumn(u"stCode"), T::Text, 7},      {surchargeColumn(u"lowerAmount"), T::Text, 10},
    {surchargeColumn(u"upperAmount"), T::Text, 10}, {surchargeColumn(u"fixedAmount"), T::Text, 10},
    {surchargeColumn(u"ratePercent"), T::Text, 10},
};

namespace {

// The running hash h can be passed in, so a text can be hashed in pieces: fnv1a(store,
// fnv1a(goods)) equals fnv1a of goods and store joined. The index relies on this, as it stores
// rows by the two parts and looks them up by the joined key.
quint64 fnv1a(std::string_view s, quint64 h = 1469598103934665603ULL) {
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace

// Assigning a new vector gives the memory back, which clear() on the vector would not do. The
// index has to go with the rows, since its slots hold row numbers.
void GoodsTable::clear() {
    PackedTable::clear();
    slots_ = std::vector<qint32>();
    indexed_ = 0;
}

void GoodsTable::replace(int row, std::string_view record) {
    const packed::Layout layout = TGOODS_LIST::layout();
    // Worked out before replaceBytes, while the row still holds its old text. With goods code and
    // store code both unchanged the index stays right and is kept; an empty record or an unfilled
    // row counts as a changed key.
    const bool sameKey =
        !record.empty() && rowFilled(row) &&
        packed::textBytes(packed::seek(record.data(), layout, GoodsSchema::GoodsCode)) ==
            textBytes(row, GoodsSchema::GoodsCode) &&
        packed::textBytes(packed::seek(record.data(), layout, GoodsSchema::StCode)) == textBytes(row, GoodsSchema::StCode);
    replaceBytes(row, record);
    if (sameKey)
        return;
    // A changed key cannot just be moved to another slot: emptying its old one would cut the probe
    // chains that run through it. The whole index is dropped, and the next look-up builds it again
    // from row 0.
    slots_ = std::vector<qint32>();
    indexed_ = 0;
}

// Goods code first, then store code, with nothing between them. The hash, keyEquals and the keys
// in g_GroupGoodsKeys use the same order.
QString GoodsTable::keyAt(int row) const { return text(row, GoodsSchema::GoodsCode) + text(row, GoodsSchema::StCode); }

// Compares without joining the two parts. The length test has to come first: it ensures that the
// key is at least as long as the goods code, without which the second substr could throw. Goods
// "A12" and store "0000007" match only the 10-byte key "A120000007".
bool GoodsTable::keyEquals(int row, std::string_view key) const {
    const std::string_view goods = textBytes(row, GoodsSchema::GoodsCode);
    const std::string_view store = textBytes(row, GoodsSchema::StCode);
    return key.size() == goods.size() + store.size() && key.substr(0, goods.size()) == goods &&
           key.substr(goods.size()) == store;
}

// Brings the index up to the given number of rows. It goes on from indexed_, so rows appended
// since the last look-up are added without hashing the earlier ones again.
void GoodsTable::indexUpTo(int rows) const {
    // At least two slots per row are kept, so at least half of them stay empty and each probe loop
    // ends. The size is a power of two from 1024 up: 500 rows need 1000 slots and fit in 1024,
    // while 600 rows need 1200 and get 2048.
    if (slots_.size() < std::size_t(rows) * 2) {
        std::size_t size = 1024;
        while (size < std::size_t(rows) * 2)
            size *= 2;
        // The slot of a key depends on the table size, so after growing nothing can be carried
        // over and all rows are entered again. -1 marks a free slot.
        slots_.assign(size, -1);
        indexed_ = 0;
    }
    // Works as a remainder only because the size is a power of two: 2048 slots give the mask 2047.
    const std::size_t mask = slots_.size() - 1;
    for (; indexed_ < rows; ++indexed_) {
        const std::string_view goods = textBytes(indexed_, GoodsSchema::GoodsCode);
        const std::string_view store = textBytes(indexed_, GoodsSchema::StCode);
        std::size_t slot = fnv1a(store, fnv1a(goods)) & mask;
        bool seen = false;
        // A taken slot holds either this key or another one that landed there; for another the
        // search moves on one slot, from the last back to slot 0.
        while (slots_[slot] >= 0) {
            const int other = slots_[slot];
            if (textBytes(other, GoodsSchema::GoodsCode) == goods && textBytes(other, GoodsSchema::StCode) == store) {
                seen = true;   // the first row of a key is the one found
                break;
            }
            slot = (slot + 1) & mask;
        }
        // A row that repeats a key gets no slot but still counts as indexed, so it stays in the
        // table and is not found by key.
        if (!seen)
            slots_[slot] = indexed_;
    }
}

// The table's texts are compared as UTF-8 bytes, so the key is converted once here and not for
// each row compared.
int GoodsTable::indexOfKey(QStringView key) const {
    const QByteArray utf8 = key.toUtf8();
    return indexOfKeyUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// Returns the first row with this key, or -1. Though const, it may build or extend the index, so a
// look-up is not a mere read of the table.
int GoodsTable::indexOfKeyUtf8(std::string_view k) const {
    // An empty table may have no slots at all, and the mask below would then be taken from size 0.
    // With one row or more, indexUpTo leaves at least 1024.
    if (count() == 0)
        return -1;
    indexUpTo(count());
    const std::size_t mask = slots_.size() - 1;
    // Stops at the first free slot: the key would have been put there at the latest, as single
    // slots are never freed.
    for (std::size_t slot = fnv1a(k) & mask; slots_[slot] >= 0; slot = (slot + 1) & mask)
        if (keyEquals(slots_[slot], k))
            return slots_[slot];
    return -1;
}

// ---- The globals ----

PackedTable<TBR_NO_LIST> g_BranchList("g_BranchList", kBranchRows);
// Entry i is the branch code of row i in g_BranchList.
QStringList g_BranchCodes;

PackedTable<TST_NO_LIST> g_StoreList("g_StoreList", kStoreRows);
// The codes of the B and C store tables, row for row. Only these two have such a list; a store
// with neither agency flag is in g_StoreList alone.
QStringList g_StoreCodesB;
QStringList g_StoreCodesC;
// Each 050 number once, in the order of arrival, so an index here says nothing about a store's
// row.
QStringList g_Store050Numbers;
// Becomes "Y" when a store user's row carries the card service flag, and goes back to "N" only in
// ClearStoreTables.
QString g_StoreCardServiceFlag = QStringLiteral("N");

MasterTables::MasterTables()
    : storeListB("g_StoreListB", kStoreRows),
      storeListC("g_StoreListC", kStoreRows),
      goodsListA("g_GoodsListA", kGoodsRows),
      goodsListB("g_GoodsListB", kGoodsRows) {}

MasterTables& MasterTables::instance() {
    // Built at the first call, so initialisers of globals can use the tables whatever the order in
    // which the source files are set up.
    static MasterTables tables;
    return tables;
}

const GoodsKeyList g_GoodsKeysA(g_GoodsListA());
const GoodsKeyList g_GoodsKeysB(g_GoodsListB());

PackedTable<TTEL_INFO> g_BranchTelList("g_BranchTelList", kBranchTelRows);
QStringList g_BranchTelNumbers;
PackedTable<TTEL_INFO> g_BranchStoreTelList("g_BranchStoreTelList", kStoreTelRows);
// Numbers and codes run beside g_BranchStoreTelList row for row; the three variables after them do
// the same for the rows of kind "02".
QStringList g_BranchStoreTelNumbers;
QStringList g_BranchStoreTelCodes;
PackedTable<TTEL_INFO> g_StoreTelList("g_StoreTelList", kStoreTelRows);
QStringList g_StoreTelNumbers;
QStringList g_StoreTelCodes;

PackedTable<TSTORE_SURCHARGE> g_StoreSurchargeList("g_StoreSurchargeList", kSurchargeRows);
QStringList g_StoreSurchargeCodes;

// Codes and names share the index. The arrays have a fixed size, so unused entries are empty
// strings and there is no separate count.
std::array<QString, kBankEntries> g_BankCodes;
std::array<QString, kBankEntries> g_BankNames;

QStringList g_StoreGroups;
// Two lists of equal length: the goods key at i belongs to the group at i. A goods item in several
// groups appears once for each.
QStringList g_GroupGoodsKeys;
QStringList g_GroupGoodsGroups;

// ---- Writers ----

namespace {

// Which reply column fills each TTEL_INFO field (Code, Col4, StCode, Col5, Kind, Tel), by source.
using TelColumns = std::array<int, TelSchema::Count>;

// Turns the names into column numbers, one per TTEL_INFO field in the order of the fields. A null
// name gives -1, the mark for a field this download has no column for.
TelColumns telColumns(const ProcSchema& wire, const std::array<const char16_t*, TelSchema::Count>& names) {
    TelColumns columns;
    for (int i = 0; i < TelSchema::Count; ++i)
        columns[std::size_t(i)] = names[std::size_t(i)] ? wire.column(QStringView(names[std::size_t(i)])) : -1;
    return columns;
}

const TelColumns& branchTelColumns() {
    // Looked up at the first row and then kept, so the names are not searched for again with each
    // row.
    static const TelColumns c =
        telColumns(branchTelWire(), {u"brCode", nullptr, nullptr, nullptr, u"kind", u"tel"});
    return c;
}
// Kind "01": the branch's code is the reply's code column.
const TelColumns& branchStoreTelColumns() {
    static const TelColumns c = telColumns(storeTelWire(), {u"code", u"name", nullptr, u"memo", u"kind", u"tel"});
    return c;
}
// Kind "02": the branch, then the store.
const TelColumns& storeTelColumns() {
    static const TelColumns c = telColumns(storeTelWire(), {u"ownerCode", u"name", u"code", u"memo", u"kind", u"tel"});
    return c;
}

// g_Store050Numbers as a set, for the store rows' look-up (each of a thousand stores searched
// the whole list before); taken again from the list when the list was changed elsewhere.
class Store050Set {
public:
    bool contains(const QString& number) {
        // The list is a plain global that others may change, so its buffer address and size are
        // compared with those last seen. If either differs, as after ClearStoreTables, the set is
        // built anew from the list.
        if (g_Store050Numbers.constData() != data_ || g_Store050Numbers.size() != size_)
            set_ = QSet<QString>(g_Store050Numbers.cbegin(), g_Store050Numbers.cend());
        seen();
        return set_.contains(number);
    }
    void append(const QString& number) {
        // List and set grow together, and seen() has to come after the append, which may move the
        // list's buffer. Otherwise the next contains() would take it for a foreign change and
        // build the whole set again.
        g_Store050Numbers.append(number);
        set_.insert(number);
        seen();
    }

private:
    void seen() {
        data_ = g_Store050Numbers.constData();
        size_ = g_Store050Numbers.size();
    }
    QSet<QString> set_;
    const QString* data_ = nullptr;
    qsizetype size_ = -1;
};

Store050Set& store050Numbers() {
    static Store050Set numbers;
    return numbers;
}

// False when the table did not take the record; the callers then leave their number and code lists
// alone, which keeps these in step with the rows.
bool appendTel(PackedTable<TTEL_INFO>& table, const QStringList& columns, const TelColumns& columnOf) {
    std::vector<QByteArray> keep;
    std::string bytes;
    packed::appendRecord(bytes, TTEL_INFO::layout(), utf8Columns(columns, keep), columnOf.data());
    return table.appendBytes(bytes);
}

} // namespace

void ClearMasterData() {
    ClearBranchTable();
    ClearStoreTables();
    g_GoodsListA().clear();
    g_GoodsListB().clear();
    ClearBranchTelTable();
    ClearStoreTelTables();
    ClearSurchargeTable();
    ClearStoreGroups();
    ClearGroupGoods();
    // The arrays keep their length, so they are emptied by overwriting each entry.
    g_BankCodes.fill(QString());
    g_BankNames.fill(QString());
}

void ClearBranchTable() {
    g_BranchList.clear();
    g_BranchCodes.clear();
}

bool AddBranchRow(const QStringList& columns) { return AddBranchRow(WireRow(BranchSchema::wire(), columns)); }

bool AddBranchRow(const WireRow& row) {
    // A row of fewer than two columns is turned away before anything is stored, as in the
    // telephone, surcharge and group writers below.
    if (row.size() < 2)
        return false;
    const TBR_NO_LIST branch = TBR_NO_LIST::fromColumns(row.fields());
    // The code is added only once the table has the row; the other way round, a refused row would
    // shift each later code against its branch.
    if (!g_BranchList.append(branch))
        return false;
    g_BranchCodes.append(branch.BrCode());
    return true;
}

void ClearStoreTables() {
    // keepStore only ever raises this flag, so without the reset a "Y" would outlive the stores it
    // came from.
    g_StoreCardServiceFlag = QStringLiteral("N");
    g_StoreList.clear();
    g_StoreListB().clear();
    g_StoreListC().clear();
    g_StoreCodesB.clear();
    g_StoreCodesC.clear();
    g_Store050Numbers.clear();
}

TST_NO_LIST AddStoreRow(const QStringList& columns, bool storeUser) {
    return AddStoreRow(WireRow(StoreSchema::wire(), columns), storeUser);
}

namespace {

// Called before any column is read. Store rows throw where the other row writers return false, so
// a caller has to be ready for MasterRowError.
void checkStoreColumns(qsizetype columns) {
    if (columns < StoreSchema::kColumns)
        throw MasterRowError{
            QStringLiteral("store row of %1 columns, %2 expected").arg(columns).arg(StoreSchema::kColumns)};
}

// The store into the tables and lists it belongs to, with the two columns read beside its fields.
TST_NO_LIST keepStore(const TST_NO_LIST& store, const QString& tel050, bool cardService, bool storeUser) {
    // The first table takes stores of every kind. The flags then decide on C and B separately, so
    // a store with both set to "Y" ends up in three tables.
    g_StoreList.append(store);
    const QLatin1String yes("Y");
    if (store.OrderAgencyYn() == yes && g_StoreListC().append(store))
        g_StoreCodesC.append(store.StCode());
    if (store.DeliveryAgencyYn() == yes && g_StoreListB().append(store))
        g_StoreCodesB.append(store.StCode());
    // Stores may share a number or have none: an empty one is skipped, and a repeated one is
    // listed at its first store only.
    if (!tel050.isEmpty() && !store050Numbers().contains(tel050))
        store050Numbers().append(tel050);
    // Looks at the flag for a store user only; one such row with the service is enough, and later
    // rows without it do not take it back.
    if (storeUser && cardService)
        g_StoreCardServiceFlag = QStringLiteral("Y");
    return store;
}

} // namespace

TST_NO_LIST AddStoreRow(const WireRow& row, bool storeUser) {
    checkStoreColumns(row.size());
    return keepStore(TST_NO_LIST::fromColumns(row.fields()), row[u"tel050"], row[u"cardServiceYn"] == QLatin1String("Y"),
                     storeUser);
}

// The same as the WireRow form, but straight from the row's bytes, so only the 050 number is
// decoded beside the record.
TST_NO_LIST AddStoreRow(std::string_view row, bool storeUser) {
    static const int tel050 = StoreSchema::wire().column(u"tel050");
    static const int cardService = StoreSchema::wire().column(u"cardServiceYn");
    packed::Columns cols;
    packed::splitRow(row, cols);
    // The two columns below are read by index without a bounds test of their own, so this check
    // must stay ahead of them.
    checkStoreColumns(qsizetype(cols.size()));
    std::string bytes;
    packed::appendRecord(bytes, TST_NO_LIST::layout(), cols);
    // Points into the split columns and not into bytes, so moving bytes away in the call below
    // does not touch it.
    const std::string_view tel = cols[std::size_t(tel050)];
    return keepStore(TST_NO_LIST(std::move(bytes)), QString::fromUtf8(tel.data(), qsizetype(tel.size())),
                     cols[std::size_t(cardService)] == "Y", storeUser);
}

void ClearBranchTelTable() {
    g_BranchTelList.clear();
    g_BranchTelNumbers.clear();
}

bool AddBranchTelRow(const QStringList& columns) { return AddBranchTelRow(WireRow(branchTelWire(), columns)); }

bool AddBranchTelRow(const WireRow& row) {
    if (row.size() < 2 || !appendTel(g_BranchTelList, row.fields(), branchTelColumns()))
        return false;
    g_BranchTelNumbers.append(row[u"tel"]);
    return true;
}

void ClearStoreTelTables() {
    g_BranchStoreTelList.clear();
    g_BranchStoreTelNumbers.clear();
    g_BranchStoreTelCodes.clear();
    g_StoreTelList.clear();
    g_StoreTelNumbers.clear();
    g_StoreTelCodes.clear();
}

bool AddStoreTelRow(const QStringList& columns) { return AddStoreTelRow(WireRow(storeTelWire(), columns)); }

bool AddStoreTelRow(std::string_view row) {
    static const int kind = storeTelWire().column(u"kind");
    static const int tel = storeTelWire().column(u"tel");
    static const int code = storeTelWire().column(u"code");
    // Static so that its memory is used again for the next row. The function can therefore not run
    // in two threads at once.
    static packed::Columns cols;
    packed::splitRow(row, cols);
    if (cols.size() < 2)
        return false;
    // Gives an empty text for a column the row is too short to have, since only two columns are
    // guaranteed here. It needs no capture because cols is static.
    const auto column = [](int at) {
        return at >= 0 && std::size_t(at) < cols.size() ? cols[std::size_t(at)] : std::string_view();
    };
    const auto text = [&column](int at) {
        const std::string_view s = column(at);
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    };
    const std::string_view k = column(kind);
    // "01" goes to the branch tables and "02" to the store tables. Any other kind returns false
    // with nothing stored.
    const bool branchStore = k == "01";
    if (!branchStore && k != "02")
        return false;
    std::string bytes;
    // Both kinds share one record layout and differ in the column map: for "01" the reply's code
    // fills the branch code, for "02" it fills the store code and ownerCode the branch.
    packed::appendRecord(bytes, TTEL_INFO::layout(), cols,
                         (branchStore ? branchStoreTelColumns() : storeTelColumns()).data());
    if (!(branchStore ? g_BranchStoreTelList : g_StoreTelList).appendBytes(bytes))
        return false;
    (branchStore ? g_BranchStoreTelNumbers : g_StoreTelNumbers).append(text(tel));
    (branchStore ? g_BranchStoreTelCodes : g_StoreTelCodes).append(text(code));
    return true;
}

// The decoded counterpart of the byte form above; a change to the kinds or to the lists has to be
// made in both.
bool AddStoreTelRow(const WireRow& row) {
    if (row.size() < 2)
        return false;
    const QString kind = row[u"kind"];
    if (kind == QLatin1String("01")) {
        if (!appendTel(g_BranchStoreTelList, row.fields(), branchStoreTelColumns()))
            return false;
        g_BranchStoreTelNumbers.append(row[u"tel"]);
        g_BranchStoreTelCodes.append(row[u"code"]);
        return true;
    }
    if (kind == QLatin1String("02")) {
        if (!appendTel(g_StoreTelList, row.fields(), storeTelColumns()))
            return false;
        g_StoreTelNumbers.append(row[u"tel"]);
        g_StoreTelCodes.append(row[u"code"]);
        return true;
    }
    return false;
}

void ClearSurchargeTable() {
    g_StoreSurchargeList.clear();
    g_StoreSurchargeCodes.clear();
}

bool AddSurchargeRow(const QStringList& columns) { return AddSurchargeRow(WireRow(SurchargeSchema::wire(), columns)); }

bool AddSurchargeRow(std::string_view row) {
    static const int stCode = surchargeColumn(u"stCode");
    static packed::Columns cols;
    packed::splitRow(row, cols);
    if (cols.size() < 2)
        return false;
    std::string bytes;
    packed::appendRecord(bytes, TSTORE_SURCHARGE::layout(), cols);
    // As with the telephone rows, the code list grows only after the table has taken the record.
    if (!g_StoreSurchargeList.appendBytes(bytes))
        return false;
    // A short row may end before the store code; an empty code is then added, so that the list
    // still has one entry per row.
    const std::string_view code = std::size_t(stCode) < cols.size() ? cols[std::size_t(stCode)] : std::string_view();
    g_StoreSurchargeCodes.append(QString::fromUtf8(code.data(), qsizetype(code.size())));
    return true;
}

bool AddSurchargeRow(const WireRow& row) {
    if (row.size() < 2 || !g_StoreSurchargeList.appendColumns(row.fields()))
        return false;
    g_StoreSurchargeCodes.append(row[u"stCode"]);
    return true;
}

void ClearStoreGroups() { g_StoreGroups.clear(); }

bool AddStoreGroupRow(const QStringList& columns) { return AddStoreGroupRow(WireRow(storeGroupWire(), columns)); }

bool AddStoreGroupRow(const WireRow& row) {
    if (row.size() < 2)
        return false;
    // Store code and group name joined, as in g_GroupGoodsGroups, so a group can be looked up
    // there with this very text: store "0000007" and group "Set" give "0000007Set".
    g_StoreGroups.append(row[u"stCode"] + row[u"groupName"]);
    return true;
}

void ClearGroupGoods() {
    g_GroupGoodsKeys.clear();
    g_GroupGoodsGroups.clear();
}

bool AddGroupGoodsRow(const QStringList& columns) { return AddGroupGoodsRow(WireRow(groupGoodsWire(), columns)); }

bool AddGroupGoodsRow(const WireRow& row) {
    if (row.size() < 2)
        return false;
    // The key has the form of GoodsTable::keyAt, goods code before store code, so it can be passed
    // to indexOfKey as it is.
    g_GroupGoodsKeys.append(row[u"goodsCode"] + row[u"stCode"]);
    g_GroupGoodsGroups.append(row[u"stCode"] + row[u"groupName"]);
    return true;
}

void FillBankList(const QList<QStringList>& rows) { FillBankList(WireRows(codeListWire(), rows)); }

// Writes from entry 0 on. Entries beyond the last received bank are not touched, so a shorter list
// needs ClearMasterData before it if the old tail is to go.
void FillBankList(const WireRows& rows) {
    int entry = 0;
    for (const WireRow row : rows) {
        // A short row is skipped without using up an entry, so the banks stay without gaps.
        if (row.size() < 2)
            continue;
        // Tested only when a further usable row is at hand, so a reply that fills the arrays
        // exactly writes no log line.
        if (entry >= kBankEntries) {
            WriteDailyLog(QStringLiteral("g_BankCodes: more than %1 banks received, the rest is left out")
                              .arg(kBankEntries));
            return;
        }
        g_BankCodes[std::size_t(entry)] = row[u"code"];
        g_BankNames[std::size_t(entry)] = row[u"name"];
        ++entry;
    }
}

// ---- The goods writer ----

namespace {

// One page's rows into the two goods tables; throws MasterRowError on a short row.
void takeGoodsPage(const pugi::xml_document& doc) {
    static const int sellYn = goodsColumn(u"sellYn");
    static const int listAYn = goodsColumn(u"listAYn");
    packed::Columns cols;
    std::string record;
    ForEachReplyRow(doc, [&](const char* value) {
        packed::splitRow(value, cols);
        // The throw ends the page at this row. Rows taken before it stay in the tables, and
        // GoodsPageWriter::take turns the exception into the outcome Failed.
        if (cols.size() < std::size_t(GoodsSchema::kColumns))
            throw MasterRowError(QStringLiteral("goods row of %1 columns").arg(cols.size()));
        // appendRecord adds to the end, so without this each record would still carry the ones
        // before it. The buffer is kept from row to row to save allocations.
        record.clear();
        packed::appendRecord(record, TGOODS_LIST::layout(), cols);
        // The flags are the kept one-character fields: their first byte. A goods item in both
        // tables is held once, by the table it went to first.
        const bool inB = cols[std::size_t(sellYn)].substr(0, 1) == "Y" && g_GoodsListB().appendBytes(record);
        // B has to be served first: when it took the record, A refers to B's last row, which is
        // this item only until the next append. If the item is not for B, or B refused it, A
        // stores the record itself.
        if (cols[std::size_t(listAYn)].substr(0, 1) == "Y") {
            if (inB)
                g_GoodsListA().appendRowOf(g_GoodsListB(), g_GoodsListB().count() - 1);
            else
                g_GoodsListA().appendBytes(record);
        }
    });
}

// The row lists of both tables sized once for the whole reply: by the count the first page
// gives where it gives one, else by the tables' capacity (only what is filled is touched).
// A count that lies only costs growing or room left over; the capacity still bounds it.
void reserveGoodsRows(const pugi::xml_document& firstPage) {
    const pugi::xml_attribute total =
        firstPage.child("Mirelo").child("Service").child("Data").attribute("TotalCount");
    // A missing attribute becomes -1 and leads to the full capacity, as does a negative count. The
    // limit is applied before the cast to int, so a huge count cannot overflow it.
    const long long count = total ? total.as_llong(-1) : -1;
    const int rows = count >= 0 ? int(qMin<long long>(count, kGoodsRows)) : kGoodsRows;
    g_GoodsListB().reserveRows(rows);
    g_GoodsListA().reserveRows(rows);
}

} // namespace

GoodsPageWriter::GoodsPageWriter(const DownloadUi& ui) : ui_(ui) {}

void GoodsPageWriter::take(const pugi::xml_document* page) {
    // Once failed, refused or ended the writer ignores further pages, so a caller may go on
    // handing them over.
    if (outcome_ != Outcome::Waiting && outcome_ != Outcome::Taking)
        return;
    if (!page) {
        // A first page that is not well-formed leaves the tables as they were; a later one ends
        // the writer there, quietly.
        outcome_ = outcome_ == Outcome::Waiting ? Outcome::Failed : Outcome::Ended;
        return;
    }
    try {
        if (outcome_ == Outcome::Waiting) {
            // Cleared before the return code is read, so a refused reply leaves both tables empty,
            // unlike a first page that could not be parsed.
            g_GoodsListB().clear();
            g_GoodsListA().clear();
            const QString code = GetDocReturnCode(*page);
            if (code != QLatin1String("1")) {
                refusal_ = code;
                outcome_ = Outcome::Refused;
                return;
            }
            // Set before the rows are read: if a row of this first page throws, accepted_ remains
            // true and finish() still knows that the reply itself was accepted.
            outcome_ = Outcome::Taking;
            accepted_ = true;
            reserveGoodsRows(*page);
        }
        takeGoodsPage(*page);
        // Counts whole pages only; a page that throws is not counted, but the earlier ones still
        // lead to the stamp in finish().
        ++pagesTaken_;
    } catch (const MasterRowError&) {
        outcome_ = Outcome::Failed;
    } catch (const XmlReadError&) {
        outcome_ = Outcome::Failed;
    }
}

void GoodsPageWriter::finish() {
    // Both tables are completed before the signal goes out, so its receivers find them in their
    // final state.
    g_GoodsListB().rowsComplete();
    g_GoodsListA().rowsComplete();
    // The goods tables are replaced from here on, also when the reply turned out bad.
    emit session().masterDataReloaded(Session::kGoodsStep);
    // An accepted first page hides the overlay before its rows; a failure hides it (again).
    if (accepted_)
        callHook(ui_.hideServerOverlay);
    // Waiting here means that no page came at all, which is treated like a failure. Only a refusal
    // shows a message, with the code received; Taking and Ended need nothing more, as the overlay
    // was hidden above.
    switch (outcome_) {
    case Outcome::Waiting:
    case Outcome::Failed:
        callHook(ui_.hideServerOverlay);
        callHook(ui_.defaultCursor);
        break;
    case Outcome::Refused:
        callHook(ui_.hideServerOverlay);
        ShowMessageBox(kReceiveError + refusal_, kBoxError);
        break;
    case Outcome::Taking:
    case Outcome::Ended:
        break;
    }
    // One stamp for the whole download: the value is the same after every page.
    if (pagesTaken_ > 0 && g_IniFile)
        g_IniFile->WriteString(QStringLiteral("GOODS"), QStringLiteral("DATE"), QString());
}

// Runs the whole download from texts already received. finish() is called on every normal way out,
// also for an empty list, so the signal is sent and the overlay hidden.
void proc_GoodsDownloadParse(const QStringList& pages, const DownloadUi& ui) {
    GoodsPageWriter writer(ui);
    for (const QString& text : pages) {
        // Declared inside the loop, so the parsed tree of one page is freed before the next is
        // read.
        pugi::xml_document doc;
        writer.take(ParseXmlPage(text, doc) ? &doc : nullptr);
        if (!writer.wantsMore())
            break;
    }
    writer.finish();
}
