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

// The field separator "│" as UTF-8.
constexpr std::string_view kSepUtf8 = "\xE2\x94\x82";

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

// ---- Packed records ----

namespace packed {
namespace {

void putLength(std::string& out, std::size_t n) {
    while (n >= 0x80) {
        out.push_back(char(0x80 | (n & 0x7F)));
        n >>= 7;
    }
    out.push_back(char(n));
}

std::size_t getLength(const char*& p) {
    std::size_t n = 0;
    int shift = 0;
    while (true) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= std::size_t(b & 0x7F) << shift;
        if (!(b & 0x80))
            return n;
        shift += 7;
    }
}

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

std::string_view skipChars(std::string_view s, int chars) {
    std::size_t i = 0;
    for (int c = 0; c < chars && i < s.size(); ++c)
        i += utf8Length(static_cast<unsigned char>(s[i]));
    return s.substr(qMin(i, s.size()));
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

template <class Number>
Number parseNumber(std::string_view s, Number fallback) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    Number value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return fallback;
    return value;
}

void putText(std::string& out, std::string_view utf8, const FieldSpec& spec) {
    std::string_view s = spec.fromChar > 0 ? skipChars(utf8, spec.fromChar) : utf8;
    if (spec.maxBytes > 0)
        s = cutToCp949Bytes(s, spec.maxBytes);
    putLength(out, s.size());
    out.append(s);
}

template <class Number>
void putNumber(std::string& out, Number value) {
    char raw[sizeof(Number)];
    std::memcpy(raw, &value, sizeof(Number));
    out.append(raw, sizeof(Number));
}

void putField(std::string& out, const FieldSpec& spec, std::string_view value) {
    switch (spec.kind) {
    case FieldSpec::Text:
        putText(out, value, spec);
        break;
    case FieldSpec::Integer:
        putNumber<qint32>(out, parseNumber<qint32>(value, spec.fallback));
        break;
    case FieldSpec::Real:
        putNumber<double>(out, parseNumber<double>(value, 0.0));
        break;
    }
}

const char* skipField(const char* p, const FieldSpec& spec) {
    switch (spec.kind) {
    case FieldSpec::Text: {
        const std::size_t n = getLength(p);
        return p + n;
    }
    case FieldSpec::Integer:
        return p + sizeof(qint32);
    case FieldSpec::Real:
        return p + sizeof(double);
    }
    return p;
}

std::string replaced(const std::string& record, Layout layout, int field, const std::string& encoded) {
    const char* start = seek(record.data(), layout, field);
    const char* end = skipField(start, layout.fields[field]);
    const char* recordEnd = record.data() + recordSize(record.data(), layout);
    std::string out(record.data(), start);
    out += encoded;
    out.append(end, recordEnd);
    return out;
}

} // namespace

std::string_view cutToCp949Bytes(std::string_view utf8, int maxBytes) {
    // UTF-8 never takes fewer bytes than CP949 for the same text, so most texts fit as they are.
    if (utf8.size() <= std::size_t(qMax(0, maxBytes)))
        return utf8;
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return utf8.substr(0, std::size_t(qMax(0, maxBytes)));
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return utf8.substr(0, std::size_t(cp949::cutToBytes(text, maxBytes).toUtf8().size()));
}

void splitRow(std::string_view row, Columns& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t at = row.find(kSepUtf8, start);
        if (at == std::string_view::npos) {
            out.push_back(row.substr(start));
            return;
        }
        out.push_back(row.substr(start, at - start));
        start = at + kSepUtf8.size();
    }
}

void appendRecord(std::string& out, Layout layout, const Columns& cols, const int* columnOf) {
    for (int i = 0; i < layout.count; ++i) {
        const FieldSpec& spec = layout.fields[i];
        const int col = columnOf ? columnOf[i] : spec.column;
        const std::string_view value = col >= 0 && std::size_t(col) < cols.size() ? cols[std::size_t(col)]
                                                                                   : std::string_view();
        putField(out, spec, value);
    }
}

void appendEmptyRecord(std::string& out, Layout layout) { appendRecord(out, layout, {}, nullptr); }

const char* seek(const char* record, Layout layout, int field) {
    const char* p = record;
    for (int i = 0; i < field; ++i)
        p = skipField(p, layout.fields[i]);
    return p;
}

std::string_view textBytes(const char* fieldStart) {
    const char* p = fieldStart;
    const std::size_t n = getLength(p);
    return {p, n};
}

QString text(const char* fieldStart) {
    const std::string_view s = textBytes(fieldStart);
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

qint32 integer(const char* fieldStart) {
    qint32 v;
    std::memcpy(&v, fieldStart, sizeof v);
    return v;
}

double real(const char* fieldStart) {
    double v;
    std::memcpy(&v, fieldStart, sizeof v);
    return v;
}

QString fieldText(const char* record, Layout layout, int field) {
    const char* p = seek(record, layout, field);
    switch (layout.fields[field].kind) {
    case FieldSpec::Text:
        return text(p);
    case FieldSpec::Integer:
        return QString::number(integer(p));
    case FieldSpec::Real:
        return QString::number(real(p), 'g', 15);
    }
    return QString();
}

QString columnText(const char* record, Layout layout, int column) {
    QString out;
    for (int i = 0; i < layout.count; ++i)
        if (layout.fields[i].column == column)
            out += fieldText(record, layout, i);
    return out;
}

std::size_t recordSize(const char* record, Layout layout) {
    return std::size_t(seek(record, layout, layout.count) - record);
}

std::string withText(const std::string& record, Layout layout, int field, std::string_view utf8) {
    FieldSpec spec = layout.fields[field];
    spec.fromChar = 0;
    std::string encoded;
    putText(encoded, utf8, spec);
    return replaced(record, layout, field, encoded);
}

std::string withInteger(const std::string& record, Layout layout, int field, qint32 value) {
    std::string encoded;
    putNumber(encoded, value);
    return replaced(record, layout, field, encoded);
}

std::string withReal(const std::string& record, Layout layout, int field, double value) {
    std::string encoded;
    putNumber(encoded, value);
    return replaced(record, layout, field, encoded);
}

} // namespace packed

packed::Columns utf8Columns(const QStringList& columns, std::vector<QByteArray>& utf8) {
    utf8.clear();
    utf8.reserve(std::size_t(columns.size()));
    packed::Columns cols;
    cols.reserve(std::size_t(columns.size()));
    for (const QString& c : columns) {
        utf8.push_back(c.toUtf8());
        cols.emplace_back(utf8.back().constData(), std::size_t(utf8.back().size()));
    }
    return cols;
}

// ---- Tables ----

PackedRows::PackedRows(const char* name, int capacity, packed::Layout layout)
    : layout_(layout), name_(name), capacity_(capacity) {}

void PackedRows::clear() {
    arena_ = std::string();
    offsets_ = std::vector<quint32>();
    overflowLogged_ = false;
}

bool PackedRows::appendBytes(std::string_view record) {
    if (isFull()) {
        // The original wrote past the end of its fixed arrays here.
        if (!overflowLogged_)
            WriteDailyLog(QStringLiteral("%1: more than %2 rows received, the rest is left out")
                              .arg(QLatin1String(name_))
                              .arg(capacity_));
        overflowLogged_ = true;
        return false;
    }
    offsets_.push_back(quint32(arena_.size()));
    arena_.append(record);
    return true;
}

void PackedRows::replaceBytes(int row, std::string_view record) {
    if (!rowFilled(row))
        return;
    offsets_[std::size_t(row)] = quint32(arena_.size());
    arena_.append(record);
}

std::string PackedRows::rowBytes(int row) const {
    const char* data = rowData(row);
    return std::string(data, packed::recordSize(data, layout_));
}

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

void GoodsTable::replace(int row, const TGOODS_LIST& record) {
    replaceBytes(row, record.bytes());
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
    if (count() == 0)
        return -1;
    indexUpTo(count());
    const QByteArray utf8 = key.toUtf8();
    const std::string_view k(utf8.constData(), std::size_t(utf8.size()));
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

bool parsePage(const QString& page, pugi::xml_document& doc) { return ParseXmlPage(page, doc); }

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
        // The flags are the kept one-character fields: their first byte.
        if (cols[4].substr(0, 1) == "Y")
            g_GoodsListB.appendBytes(record);
        if (cols[20].substr(0, 1) == "Y")
            g_GoodsListA.appendBytes(record);
    }
}

} // namespace

void proc_GoodsDownloadParse(const QStringList& pages, const DownloadUi& ui) {
    // The goods tables are replaced from here on, also when the reply turns out bad.
    emit session().masterDataReloaded(Session::kGoodsStep);
    const auto endWithFailure = [&ui] {
        callHook(ui.hideServerOverlay);
        callHook(ui.defaultCursor);
    };
    pugi::xml_document doc;
    if (pages.isEmpty() || !parsePage(pages.first(), doc)) {
        endWithFailure();
        return;
    }
    g_GoodsListB.clear();
    g_GoodsListA.clear();
    try {
        const QString code = GetDocReturnCode(doc);
        if (code != QLatin1String("1")) {
            callHook(ui.hideServerOverlay);
            ShowMessageBox(kReceiveError + code, kBoxError);
            return;
        }
        callHook(ui.hideServerOverlay);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            if (p > 0 && !parsePage(pages.at(p), doc))
                return;
            takeGoodsPage(doc);
            if (g_IniFile)
                g_IniFile->WriteString(QStringLiteral("GOODS"), QStringLiteral("DATE"), QString());
        }
    } catch (const MasterRowError&) {
        endWithFailure();
    } catch (const XmlReadError&) {
        endWithFailure();
    }
}
