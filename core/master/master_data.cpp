#include "core/master/master_data.h"

#include "core/text/codepage.h"
#include "core/session/program_end.h"
#include "core/link/request.h"
#include "core/session/session.h"
#include "core/files/daily_log.h"
#include "core/link/envelope.h"
#include "core/settings/ini_file.h"
#include "core/session/message_box.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

namespace {

using T = FieldSpec;

} // namespace

const FieldSpec BranchSchema::fields[Count] = {
    {0, T::Text, 5},    {1},  {2, T::Text, 5},     {3},  {4, T::Text, 5},   {5, T::Text, 1},
    {8},                {10, T::Text, 20},          {11, T::Text, 20},       {9, T::Text, 20},
    {14, T::Text, 20},  {15, T::Text, 20},          {6, T::Text, 40},        {7},
    {12, T::Text, 50},  {16, T::Text, 2},           {13, T::Integer, 0, 0, 1000},
    {17},
};

const FieldSpec StoreSchema::fields[Count] = {
    {1, T::Text, 7},   {0, T::Text, 5},  {28},             {17, T::Text, 5}, {18, T::Text, 2},
    {2},               {3, T::Text, 40}, {4},              {5},              {7, T::Text, 20},
    {6, T::Text, 20},  {8, T::Text, 20}, {9},              {10, T::Text, 1}, {11, T::Text, 1},
    {12, T::Text, 7},  {13, T::Text, 4}, {13, T::Text, 4, 4},                {14, T::Text, 1},
    {15, T::Text, 20}, {16, T::Text, 20}, {19},  {20},  {21},  {22},  {23},  {24},  {25},  {26},  {27},
    {29, T::Text, 5},  {30, T::Text, 5}, {31, T::Text, 10}, {32, T::Text, 2}, {33},
    {34, T::Text, 40}, {35, T::Text, 1}, {36, T::Text, 20}, {37},             {38},
    {39},              {40},             {41},
};

const FieldSpec GoodsSchema::fields[Count] = {
    {0, T::Text, 5},   {1, T::Text, 7},   {2, T::Text, 20}, {4, T::Text, 1},  {12, T::Text, 1},
    {3, T::Integer},   {5},               {7, T::Text, 2},  {8, T::Text, 2},  {9},
    {10, T::Text, 20}, {11, T::Text, 20}, {13},             {14},             {15},
    {17, T::Real},     {16, T::Integer},  {18},             {19, T::Integer}, {20, T::Text, 1},
    {21, T::Text, 1},  {22, T::Text, 1},
};

const FieldSpec TelSchema::fields[Count] = {
    {-1, T::Text, 5}, {-1}, {-1, T::Text, 7}, {-1}, {-1, T::Text, 2}, {-1, T::Text, 25},
};

const FieldSpec SurchargeSchema::fields[Count] = {
    {0, T::Text, 7}, {1, T::Text, 10}, {2, T::Text, 10}, {3, T::Text, 10}, {4, T::Text, 10},
};

namespace {

quint64 fnv1a(std::string_view s, quint64 h = 1469598103934665603ULL) {
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

} // namespace

void GoodsTable::clear() {
    PackedTable::clear();
    slots_ = std::vector<qint32>();
    indexed_ = 0;
}

void GoodsTable::replace(int row, std::string_view record) {
    const packed::Layout layout = TGOODS_LIST::layout();
    const bool sameKey =
        !record.empty() && rowFilled(row) &&
        packed::textBytes(packed::seek(record.data(), layout, GoodsSchema::GoodsCode)) ==
            textBytes(row, GoodsSchema::GoodsCode) &&
        packed::textBytes(packed::seek(record.data(), layout, GoodsSchema::StCode)) == textBytes(row, GoodsSchema::StCode);
    replaceBytes(row, record);
    if (sameKey)
        return;
    slots_ = std::vector<qint32>();
    indexed_ = 0;
}

QString GoodsTable::keyAt(int row) const { return text(row, GoodsSchema::GoodsCode) + text(row, GoodsSchema::StCode); }

bool GoodsTable::keyEquals(int row, std::string_view key) const {
    const std::string_view goods = textBytes(row, GoodsSchema::GoodsCode);
    const std::string_view store = textBytes(row, GoodsSchema::StCode);
    return key.size() == goods.size() + store.size() && key.substr(0, goods.size()) == goods &&
           key.substr(goods.size()) == store;
}

void GoodsTable::indexUpTo(int rows) const {
    if (slots_.size() < std::size_t(rows) * 2) {
        std::size_t size = 1024;
        while (size < std::size_t(rows) * 2)
            size *= 2;
        slots_.assign(size, -1);
        indexed_ = 0;
    }
    const std::size_t mask = slots_.size() - 1;
    for (; indexed_ < rows; ++indexed_) {
        const std::string_view goods = textBytes(indexed_, GoodsSchema::GoodsCode);
        const std::string_view store = textBytes(indexed_, GoodsSchema::StCode);
        std::size_t slot = fnv1a(store, fnv1a(goods)) & mask;
        bool seen = false;
        while (slots_[slot] >= 0) {
            const int other = slots_[slot];
            if (textBytes(other, GoodsSchema::GoodsCode) == goods && textBytes(other, GoodsSchema::StCode) == store) {
                seen = true;   // the first row of a key is the one found
                break;
            }
            slot = (slot + 1) & mask;
        }
        if (!seen)
            slots_[slot] = indexed_;
    }
}

int GoodsTable::indexOfKey(QStringView key) const {
    const QByteArray utf8 = key.toUtf8();
    return indexOfKeyUtf8(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

int GoodsTable::indexOfKeyUtf8(std::string_view k) const {
    if (count() == 0)
        return -1;
    indexUpTo(count());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = fnv1a(k) & mask; slots_[slot] >= 0; slot = (slot + 1) & mask)
        if (keyEquals(slots_[slot], k))
            return slots_[slot];
    return -1;
}

// ---- The globals ----

PackedTable<TBR_NO_LIST> g_BranchList("g_BranchList", kBranchRows);
QStringList g_BranchCodes;

PackedTable<TST_NO_LIST> g_StoreList("g_StoreList", kStoreRows);
PackedTable<TST_NO_LIST> g_StoreListB("g_StoreListB", kStoreRows);
PackedTable<TST_NO_LIST> g_StoreListC("g_StoreListC", kStoreRows);
QStringList g_StoreCodesB;
QStringList g_StoreCodesC;
QStringList g_Store050Numbers;
QString g_StoreCardServiceFlag = QStringLiteral("N");

GoodsTable g_GoodsListA("g_GoodsListA", kGoodsRows);
GoodsTable g_GoodsListB("g_GoodsListB", kGoodsRows);
const GoodsKeyList g_GoodsKeysA(g_GoodsListA);
const GoodsKeyList g_GoodsKeysB(g_GoodsListB);

PackedTable<TTEL_INFO> g_BranchTelList("g_BranchTelList", kBranchTelRows);
QStringList g_BranchTelNumbers;
PackedTable<TTEL_INFO> g_BranchStoreTelList("g_BranchStoreTelList", kStoreTelRows);
QStringList g_BranchStoreTelNumbers;
QStringList g_BranchStoreTelCodes;
PackedTable<TTEL_INFO> g_StoreTelList("g_StoreTelList", kStoreTelRows);
QStringList g_StoreTelNumbers;
QStringList g_StoreTelCodes;

PackedTable<TSTORE_SURCHARGE> g_StoreSurchargeList("g_StoreSurchargeList", kSurchargeRows);
QStringList g_StoreSurchargeCodes;

std::array<QString, kBankEntries> g_BankCodes;
std::array<QString, kBankEntries> g_BankNames;

QStringList g_StoreGroups;
QStringList g_GroupGoodsKeys;
QStringList g_GroupGoodsGroups;

// ---- Writers ----

namespace {

// Which reply column fills each TTEL_INFO field, by source.
constexpr int kBranchTelColumns[TelSchema::Count] = {0, -1, -1, -1, 2, 1};
constexpr int kBranchStoreTelColumns[TelSchema::Count] = {1, 4, -1, 5, 3, 2};
constexpr int kStoreTelColumns[TelSchema::Count] = {0, 4, 1, 5, 3, 2};

bool appendTel(PackedTable<TTEL_INFO>& table, const QStringList& columns, const int* columnOf) {
    std::vector<QByteArray> keep;
    std::string bytes;
    packed::appendRecord(bytes, TTEL_INFO::layout(), utf8Columns(columns, keep), columnOf);
    return table.appendBytes(bytes);
}

} // namespace

void ClearMasterData() {
    ClearBranchTable();
    ClearStoreTables();
    g_GoodsListA.clear();
    g_GoodsListB.clear();
    ClearBranchTelTable();
    ClearStoreTelTables();
    ClearSurchargeTable();
    ClearStoreGroups();
    ClearGroupGoods();
    g_BankCodes.fill(QString());
    g_BankNames.fill(QString());
}

void ClearBranchTable() {
    g_BranchList.clear();
    g_BranchCodes.clear();
}

bool AddBranchRow(const QStringList& columns) {
    if (columns.size() < 2)
        return false;
    const TBR_NO_LIST branch = TBR_NO_LIST::fromColumns(columns);
    if (!g_BranchList.append(branch))
        return false;
    g_BranchCodes.append(branch.BrCode());
    return true;
}

void ClearStoreTables() {
    g_StoreCardServiceFlag = QStringLiteral("N");
    g_StoreList.clear();
    g_StoreListB.clear();
    g_StoreListC.clear();
    g_StoreCodesB.clear();
    g_StoreCodesC.clear();
    g_Store050Numbers.clear();
}

TST_NO_LIST AddStoreRow(const QStringList& columns, bool storeUser) {
    if (columns.size() < StoreSchema::kColumns)
        throw MasterRowError{QStringLiteral("store row of %1 columns, %2 expected")
                                 .arg(columns.size())
                                 .arg(StoreSchema::kColumns)};
    const TST_NO_LIST store = TST_NO_LIST::fromColumns(columns);
    g_StoreList.append(store);
    const QLatin1String yes("Y");
    if (store.OrderAgencyYn() == yes && g_StoreListC.append(store))
        g_StoreCodesC.append(store.StCode());
    if (store.DeliveryAgencyYn() == yes && g_StoreListB.append(store))
        g_StoreCodesB.append(store.StCode());
    const QString tel050 = columns.at(36);
    if (!tel050.isEmpty() && !g_Store050Numbers.contains(tel050))
        g_Store050Numbers.append(tel050);
    if (storeUser && columns.at(41) == yes)
        g_StoreCardServiceFlag = QStringLiteral("Y");
    return store;
}

void ClearBranchTelTable() {
    g_BranchTelList.clear();
    g_BranchTelNumbers.clear();
}

bool AddBranchTelRow(const QStringList& columns) {
    if (columns.size() < 2 || !appendTel(g_BranchTelList, columns, kBranchTelColumns))
        return false;
    g_BranchTelNumbers.append(columns.at(1));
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

bool AddStoreTelRow(const QStringList& columns) {
    if (columns.size() < 2)
        return false;
    const QString kind = columns.value(3);
    if (kind == QLatin1String("01")) {
        if (!appendTel(g_BranchStoreTelList, columns, kBranchStoreTelColumns))
            return false;
        g_BranchStoreTelNumbers.append(columns.value(2));
        g_BranchStoreTelCodes.append(columns.at(1));
        return true;
    }
    if (kind == QLatin1String("02")) {
        if (!appendTel(g_StoreTelList, columns, kStoreTelColumns))
            return false;
        g_StoreTelNumbers.append(columns.value(2));
        g_StoreTelCodes.append(columns.at(1));
        return true;
    }
    return false;
}

void ClearSurchargeTable() {
    g_StoreSurchargeList.clear();
    g_StoreSurchargeCodes.clear();
}

bool AddSurchargeRow(const QStringList& columns) {
    if (columns.size() < 2 || !g_StoreSurchargeList.appendColumns(columns))
        return false;
    g_StoreSurchargeCodes.append(columns.at(0));
    return true;
}

void ClearStoreGroups() { g_StoreGroups.clear(); }

bool AddStoreGroupRow(const QStringList& columns) {
    if (columns.size() < 2)
        return false;
    g_StoreGroups.append(columns.at(0) + columns.at(1));
    return true;
}

void ClearGroupGoods() {
    g_GroupGoodsKeys.clear();
    g_GroupGoodsGroups.clear();
}

bool AddGroupGoodsRow(const QStringList& columns) {
    if (columns.size() < 2)
        return false;
    g_GroupGoodsKeys.append(columns.value(2) + columns.at(1));
    g_GroupGoodsGroups.append(columns.at(1) + columns.at(0));
    return true;
}

void FillBankList(const QList<QStringList>& rows) {
    int entry = 0;
    for (const QStringList& row : rows) {
        if (row.size() < 2)
            continue;
        if (entry >= kBankEntries) {
            WriteDailyLog(QStringLiteral("g_BankCodes: more than %1 banks received, the rest is left out")
                              .arg(kBankEntries));
            return;
        }
        g_BankCodes[std::size_t(entry)] = row.at(1);
        g_BankNames[std::size_t(entry)] = row.value(3);
        ++entry;
    }
}

// ---- The goods writer ----

namespace {

// One page's rows into the two goods tables; throws MasterRowError on a short row.
void takeGoodsPage(const pugi::xml_document& doc) {
    packed::Columns cols;
    std::string record;
    const pugi::xml_node data = doc.child("Mirelo").child("Service").child("Data");
    for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List")) {
        packed::splitRow(list.attribute("Value").value(), cols);
        if (cols.size() < std::size_t(GoodsSchema::kColumns))
            throw MasterRowError(QStringLiteral("goods row of %1 columns").arg(cols.size()));
        record.clear();
        packed::appendRecord(record, TGOODS_LIST::layout(), cols);
        // The flags are the kept one-character fields: their first byte. A goods item in both
        // tables is held once, by the table it went to first.
        const bool inB = cols[4].substr(0, 1) == "Y" && g_GoodsListB.appendBytes(record);
        if (cols[20].substr(0, 1) == "Y") {
            if (inB)
                g_GoodsListA.appendRowOf(g_GoodsListB, g_GoodsListB.count() - 1);
            else
                g_GoodsListA.appendBytes(record);
        }
    }
}

// The row lists of both tables sized once for the whole reply: by the count the first page
// gives where it gives one, else by the tables' capacity (only what is filled is touched).
// A count that lies only costs growing or room left over; the capacity still bounds it.
void reserveGoodsRows(const pugi::xml_document& firstPage) {
    const pugi::xml_attribute total =
        firstPage.child("Mirelo").child("Service").child("Data").attribute("TotalCount");
    const long long count = total ? total.as_llong(-1) : -1;
    const int rows = count >= 0 ? int(qMin<long long>(count, kGoodsRows)) : kGoodsRows;
    g_GoodsListB.reserveRows(rows);
    g_GoodsListA.reserveRows(rows);
}

} // namespace

GoodsPageWriter::GoodsPageWriter(const DownloadUi& ui) : ui_(ui) {}

void GoodsPageWriter::take(const pugi::xml_document* page) {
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
            g_GoodsListB.clear();
            g_GoodsListA.clear();
            const QString code = GetDocReturnCode(*page);
            if (code != QLatin1String("1")) {
                refusal_ = code;
                outcome_ = Outcome::Refused;
                return;
            }
            outcome_ = Outcome::Taking;
            accepted_ = true;
            reserveGoodsRows(*page);
        }
        takeGoodsPage(*page);
        ++pagesTaken_;
    } catch (const MasterRowError&) {
        outcome_ = Outcome::Failed;
    } catch (const XmlReadError&) {
        outcome_ = Outcome::Failed;
    }
}

void GoodsPageWriter::finish() {
    g_GoodsListB.rowsComplete();
    g_GoodsListA.rowsComplete();
    // The goods tables are replaced from here on, also when the reply turned out bad.
    emit session().masterDataReloaded(Session::kGoodsStep);
    // An accepted first page hides the overlay before its rows; a failure hides it (again).
    if (accepted_)
        callHook(ui_.hideServerOverlay);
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

void proc_GoodsDownloadParse(const QStringList& pages, const DownloadUi& ui) {
    GoodsPageWriter writer(ui);
    for (const QString& text : pages) {
        pugi::xml_document doc;
        writer.take(ParseXmlPage(text, doc) ? &doc : nullptr);
        if (!writer.wantsMore())
            break;
    }
    writer.finish();
}
