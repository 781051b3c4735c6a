#pragma once
// The master data every window reads until the next download replaces it: branches,
// stores, goods, representative numbers, surcharge bands, store goods groups and the
// bank list. Each table keeps the fixed row count of the original as its limit; its
// rows are packed (texts as UTF-8, cut to their CP949 byte limit) so that two goods
// tables of 200,000 rows stay small, and readers reach every field through accessors.
#include "core/session/velmor_error.h"
#include "core/master/master_download.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How one field of a record is read from its reply column and kept.
struct FieldSpec {
    enum Kind : unsigned char { Text, Integer, Real };
    int column = -1;     // reply column; -1 when the writer fills the field itself
    Kind kind = Text;
    int maxBytes = 0;    // CP949 bytes a text keeps; 0 for a text without limit
    int fromChar = 0;    // characters of the column passed over before the text starts
    int fallback = 0;    // an integer column that is not a number reads as this
};

// Thrown by a writer for a reply row it cannot take (too few columns).
class MasterRowError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

// The packed form shared by every record and table.
namespace packed {
using Columns = std::vector<std::string_view>;   // UTF-8 of each reply column

struct Layout {
    const FieldSpec* fields;
    int count;
};

// Appends one record read from reply columns; columnOf[i] (or the field's own column
// when columnOf is null) names the reply column of field i, -1 for none.
void appendRecord(std::string& out, Layout layout, const Columns& cols, const int* columnOf = nullptr);
void appendEmptyRecord(std::string& out, Layout layout);
// Start of a field inside a record's bytes.
const char* seek(const char* record, Layout layout, int field);
std::string_view textBytes(const char* fieldStart);
QString text(const char* fieldStart);
qint32 integer(const char* fieldStart);
double real(const char* fieldStart);
// A field as text, whatever its kind.
QString fieldText(const char* record, Layout layout, int field);
// The reply column as it was kept (the fields read from it, in order).
QString columnText(const char* record, Layout layout, int column);
std::size_t recordSize(const char* record, Layout layout);
// The record with one field replaced.
std::string withText(const std::string& record, Layout layout, int field, std::string_view utf8);
std::string withInteger(const std::string& record, Layout layout, int field, qint32 value);
std::string withReal(const std::string& record, Layout layout, int field, double value);
// The longest start of utf8 that takes at most maxBytes bytes in CP949, cut between characters.
std::string_view cutToCp949Bytes(std::string_view utf8, int maxBytes);
// Splits a reply row (UTF-8) on the field separator.
void splitRow(std::string_view row, Columns& out);
} // namespace packed

// One record held packed; an empty record reads as all texts empty and numbers 0.
template <class Schema>
class PackedRecord {
public:
    using Field = typename Schema::Field;
    static constexpr packed::Layout layout() { return {Schema::fields, Schema::Count}; }

    PackedRecord() = default;
    explicit PackedRecord(std::string bytes) : bytes_(std::move(bytes)) {}
    // The record as a reply row fills it.
    static PackedRecord fromColumns(const QStringList& columns);

    bool isEmpty() const { return bytes_.empty(); }
    QString text(Field f) const { return isEmpty() ? QString() : packed::text(at(f)); }
    qint32 integer(Field f) const { return isEmpty() ? 0 : packed::integer(at(f)); }
    double real(Field f) const { return isEmpty() ? 0.0 : packed::real(at(f)); }
    // The fields read from a reply column, as text: for the columns that have no name.
    QString column(int replyColumn) const {
        return isEmpty() ? QString() : packed::columnText(bytes_.data(), layout(), replyColumn);
    }

    void setText(Field f, const QString& value) {
        bytes_ = packed::withText(filled(), layout(), f, value.toStdString());
    }
    void setInteger(Field f, qint32 value) { bytes_ = packed::withInteger(filled(), layout(), f, value); }
    void setReal(Field f, double value) { bytes_ = packed::withReal(filled(), layout(), f, value); }

    const std::string& bytes() const { return bytes_; }

private:
    const char* at(Field f) const { return packed::seek(bytes_.data(), layout(), f); }
    std::string filled() const {
        if (!isEmpty())
            return bytes_;
        std::string zero;
        packed::appendEmptyRecord(zero, layout());
        return zero;
    }

    std::string bytes_;
};

// A fixed-capacity table of packed records; rows past the filled ones read empty.
class PackedRows {
public:
    PackedRows(const char* name, int capacity, packed::Layout layout);

    int capacity() const { return capacity_; }
    int count() const { return int(offsets_.size()); }
    bool isFull() const { return count() >= capacity_; }
    // Empties every row and releases the memory.
    void clear();
    // False, with one line to the daily log per fill, when the table is full.
    bool appendBytes(std::string_view record);
    void replaceBytes(int row, std::string_view record);
    const char* rowData(int row) const { return arena_.data() + offsets_[std::size_t(row)]; }
    std::size_t memoryBytes() const { return arena_.capacity() + offsets_.capacity() * sizeof(quint32); }
    std::string rowBytes(int row) const;

protected:
    bool rowFilled(int row) const { return row >= 0 && row < count(); }
    packed::Layout layout_;

private:
    const char* name_;
    int capacity_;
    std::string arena_;
    std::vector<quint32> offsets_;
    bool overflowLogged_ = false;
};

template <class Record>
class PackedTable : public PackedRows {
public:
    using Field = typename Record::Field;

    PackedTable(const char* name, int capacity) : PackedRows(name, capacity, Record::layout()) {}

    Record operator[](int row) const { return rowFilled(row) ? Record(rowBytes(row)) : Record(); }
    Record at(int row) const { return (*this)[row]; }
    // Reads one field without copying the row (for readers that walk a whole table).
    QString text(int row, Field f) const {
        return rowFilled(row) ? packed::text(packed::seek(rowData(row), layout_, f)) : QString();
    }
    qint32 integer(int row, Field f) const {
        return rowFilled(row) ? packed::integer(packed::seek(rowData(row), layout_, f)) : 0;
    }
    double real(int row, Field f) const {
        return rowFilled(row) ? packed::real(packed::seek(rowData(row), layout_, f)) : 0.0;
    }
    std::string_view textBytes(int row, Field f) const {
        return rowFilled(row) ? packed::textBytes(packed::seek(rowData(row), layout_, f)) : std::string_view();
    }

    bool append(const Record& record) {
        if (!record.isEmpty())
            return appendBytes(record.bytes());
        std::string zero;
        packed::appendEmptyRecord(zero, layout_);
        return appendBytes(zero);
    }
    // Appends the record a reply row fills.
    bool appendColumns(const QStringList& columns) { return append(Record::fromColumns(columns)); }
};

// Reply columns as UTF-8 views (the QStringList's texts kept alive in utf8).
packed::Columns utf8Columns(const QStringList& columns, std::vector<QByteArray>& utf8);

template <class Schema>
PackedRecord<Schema> PackedRecord<Schema>::fromColumns(const QStringList& columns) {
    std::vector<QByteArray> keep;
    std::string bytes;
    packed::appendRecord(bytes, layout(), utf8Columns(columns, keep));
    return PackedRecord(std::move(bytes));
}

// ---- The records ----

struct BranchSchema {
    enum Field {
        HdCode, HdName, BrCode, BrName, CallCenterCode, Col5, Col8, Col10, Col11, BrTel, MapX, MapY, Col6,
        Col7, VAccount, VanCode, Col13, RoadFactor, Count
    };
    static const FieldSpec fields[Count];
};

// One branch.
class TBR_NO_LIST : public PackedRecord<BranchSchema> {
public:
    using PackedRecord::PackedRecord;
    TBR_NO_LIST(PackedRecord other) : PackedRecord(std::move(other)) {}
    QString HdCode() const { return text(BranchSchema::HdCode); }
    QString HdName() const { return text(BranchSchema::HdName); }
    QString BrCode() const { return text(BranchSchema::BrCode); }
    QString BrName() const { return text(BranchSchema::BrName); }
    QString CallCenterCode() const { return text(BranchSchema::CallCenterCode); }
    QString BrTel() const { return text(BranchSchema::BrTel); }
    QString MapX() const { return text(BranchSchema::MapX); }
    QString MapY() const { return text(BranchSchema::MapY); }
    QString VAccount() const { return text(BranchSchema::VAccount); }
    QString VanCode() const { return text(BranchSchema::VanCode); }
    QString RoadFactor() const { return text(BranchSchema::RoadFactor); }
};

struct StoreSchema {
    enum Field {
        StCode, BrCode, BrName, Col17, Col18, StName, Col3, Col4, Col5, Col7, Col6, Col8, Col9, OrderAgencyYn,
        DeliveryAgencyYn, Col12, Col13First, Col13Second, Col14, MapX, MapY, Address0, Address1, Address2,
        Address3, Address4, Address5, Address6, Address7, Address8, Col29, Col30, Col31, VanCode, StAddr, Col34,
        Col35, Tel050, RoadFactor, Col38, DeliveryAmount, Col40, CardServiceYn, Count
    };
    static const FieldSpec fields[Count];
    static constexpr int kColumns = 42;   // a store row must hold them all
};

// One store.
class TST_NO_LIST : public PackedRecord<StoreSchema> {
public:
    using PackedRecord::PackedRecord;
    TST_NO_LIST(PackedRecord other) : PackedRecord(std::move(other)) {}
    QString StCode() const { return text(StoreSchema::StCode); }
    QString BrCode() const { return text(StoreSchema::BrCode); }
    QString BrName() const { return text(StoreSchema::BrName); }
    QString StName() const { return text(StoreSchema::StName); }
    QString OrderAgencyYn() const { return text(StoreSchema::OrderAgencyYn); }
    QString DeliveryAgencyYn() const { return text(StoreSchema::DeliveryAgencyYn); }
    QString MapX() const { return text(StoreSchema::MapX); }
    QString MapY() const { return text(StoreSchema::MapY); }
    // Part 0 to 8 of the store's address (reply columns 19 to 27).
    QString AddressPart(int part) const { return text(Field(StoreSchema::Address0 + part)); }
    QString VanCode() const { return text(StoreSchema::VanCode); }
    QString StAddr() const { return text(StoreSchema::StAddr); }
    QString Tel050() const { return text(StoreSchema::Tel050); }
    QString RoadFactor() const { return text(StoreSchema::RoadFactor); }
    QString DeliveryAmount() const { return text(StoreSchema::DeliveryAmount); }
    QString CardServiceYn() const { return text(StoreSchema::CardServiceYn); }
};

struct GoodsSchema {
    enum Field {
        BrCode, StCode, GoodsCode, SellYn, SearchYn, Price, Barcode, KindCode, DetailKindCode, GoodsName, Col10,
        Col11, StName, Col14, Category, SortWeight, Col16, Col18, Price2, ListAYn, Col21, MenuYn, Count
    };
    static const FieldSpec fields[Count];
    static constexpr int kColumns = 23;   // a goods row must hold them all
};

// One goods item of a store.
class TGOODS_LIST : public PackedRecord<GoodsSchema> {
public:
    using PackedRecord::PackedRecord;
    TGOODS_LIST(PackedRecord other) : PackedRecord(std::move(other)) {}
    QString BrCode() const { return text(GoodsSchema::BrCode); }
    QString StCode() const { return text(GoodsSchema::StCode); }
    QString GoodsCode() const { return text(GoodsSchema::GoodsCode); }
    QString SellYn() const { return text(GoodsSchema::SellYn); }
    QString SearchYn() const { return text(GoodsSchema::SearchYn); }
    qint32 Price() const { return integer(GoodsSchema::Price); }
    QString Barcode() const { return text(GoodsSchema::Barcode); }
    QString KindCode() const { return text(GoodsSchema::KindCode); }
    QString DetailKindCode() const { return text(GoodsSchema::DetailKindCode); }
    QString GoodsName() const { return text(GoodsSchema::GoodsName); }
    QString StName() const { return text(GoodsSchema::StName); }
    QString Category() const { return text(GoodsSchema::Category); }
    double SortWeight() const { return real(GoodsSchema::SortWeight); }
    qint32 Price2() const { return integer(GoodsSchema::Price2); }
    QString ListAYn() const { return text(GoodsSchema::ListAYn); }
    QString MenuYn() const { return text(GoodsSchema::MenuYn); }
    // Goods code followed by store code: the line of the key lists.
    QString key() const { return GoodsCode() + StCode(); }
};

struct TelSchema {
    enum Field { Code, Col4, StCode, Col5, Kind, Tel, Count };
    static const FieldSpec fields[Count];
};

// One representative telephone number.
class TTEL_INFO : public PackedRecord<TelSchema> {
public:
    using PackedRecord::PackedRecord;
    TTEL_INFO(PackedRecord other) : PackedRecord(std::move(other)) {}
    QString Code() const { return text(TelSchema::Code); }
    QString StCode() const { return text(TelSchema::StCode); }
    QString Kind() const { return text(TelSchema::Kind); }
    QString Tel() const { return text(TelSchema::Tel); }
};

struct SurchargeSchema {
    enum Field { StCode, LowerAmount, UpperAmount, FixedAmount, RatePercent, Count };
    static const FieldSpec fields[Count];
};

// One surcharge band of a store.
class TSTORE_SURCHARGE : public PackedRecord<SurchargeSchema> {
public:
    using PackedRecord::PackedRecord;
    TSTORE_SURCHARGE(PackedRecord other) : PackedRecord(std::move(other)) {}
    QString StCode() const { return text(SurchargeSchema::StCode); }
    QString LowerAmount() const { return text(SurchargeSchema::LowerAmount); }
    QString UpperAmount() const { return text(SurchargeSchema::UpperAmount); }
    QString FixedAmount() const { return text(SurchargeSchema::FixedAmount); }
    QString RatePercent() const { return text(SurchargeSchema::RatePercent); }
};

// ---- Goods tables and their key lists ----

// A goods table that finds a row by goods code + store code.
class GoodsTable : public PackedTable<TGOODS_LIST> {
public:
    using PackedTable::PackedTable;

    void clear();
    void replace(int row, const TGOODS_LIST& record);
    std::size_t memoryBytes() const { return PackedRows::memoryBytes() + slots_.capacity() * sizeof(qint32); }
    // The first row whose goods code followed by store code equals key; -1 when none.
    int indexOfKey(QStringView key) const;
    QString keyAt(int row) const;

private:
    void indexUpTo(int rows) const;
    bool keyEquals(int row, std::string_view key) const;

    // Open addressing over row numbers, extended as rows are appended.
    mutable std::vector<qint32> slots_;
    mutable int indexed_ = 0;
};

// The parallel key list of a goods table: line i is the key of row i.
class GoodsKeyList {
public:
    explicit GoodsKeyList(const GoodsTable& table) : table_(table) {}
    qsizetype count() const { return table_.count(); }
    qsizetype size() const { return table_.count(); }
    bool isEmpty() const { return table_.count() == 0; }
    QString at(qsizetype i) const { return table_.keyAt(int(i)); }
    QString operator[](qsizetype i) const { return at(i); }
    qsizetype indexOf(const QString& key) const { return table_.indexOfKey(key); }
    bool contains(const QString& key) const { return indexOf(key) >= 0; }

private:
    const GoodsTable& table_;
};

// ---- The tables ----

constexpr int kBranchRows = 101;
constexpr int kStoreRows = 1001;
constexpr int kGoodsRows = 200001;
constexpr int kBranchTelRows = 201;
constexpr int kStoreTelRows = 10001;
constexpr int kSurchargeRows = 10001;
constexpr int kBankEntries = 50;

extern PackedTable<TBR_NO_LIST> g_BranchList;
extern QStringList g_BranchCodes;

extern PackedTable<TST_NO_LIST> g_StoreList;
extern PackedTable<TST_NO_LIST> g_StoreListB;   // stores whose column 11 (delivery agency) is "Y"
extern PackedTable<TST_NO_LIST> g_StoreListC;   // stores whose column 10 (order agency) is "Y"
extern QStringList g_StoreCodesB;
extern QStringList g_StoreCodesC;
extern QStringList g_Store050Numbers;
extern QString g_StoreCardServiceFlag;

extern GoodsTable g_GoodsListA;   // goods whose column 20 is "Y": delivery agency and the goods menus
extern GoodsTable g_GoodsListB;   // goods whose column 4 is "Y": on sale, order agency
extern const GoodsKeyList g_GoodsKeysA;
extern const GoodsKeyList g_GoodsKeysB;

extern PackedTable<TTEL_INFO> g_BranchTelList;
extern QStringList g_BranchTelNumbers;
extern PackedTable<TTEL_INFO> g_BranchStoreTelList;   // store numbers of kind "01"
extern QStringList g_BranchStoreTelNumbers;
extern QStringList g_BranchStoreTelCodes;
extern PackedTable<TTEL_INFO> g_StoreTelList;         // store numbers of kind "02"
extern QStringList g_StoreTelNumbers;
extern QStringList g_StoreTelCodes;

extern PackedTable<TSTORE_SURCHARGE> g_StoreSurchargeList;
extern QStringList g_StoreSurchargeCodes;

extern std::array<QString, kBankEntries> g_BankCodes;
extern std::array<QString, kBankEntries> g_BankNames;

extern QStringList g_StoreGroups;        // store code (7 characters) + group name
extern QStringList g_GroupGoodsKeys;     // goods code + store code of each grouped goods
extern QStringList g_GroupGoodsGroups;   // store code + group name, parallel to g_GroupGoodsKeys

// ---- Writers ----

// The main window's creation: every table and list empty.
void ClearMasterData();

void ClearBranchTable();
// Adds one branch row (rows of fewer than two columns are passed over); false when it was not added.
bool AddBranchRow(const QStringList& columns);

// Empties the three store tables and their lists, and sets g_StoreCardServiceFlag to "N".
void ClearStoreTables();
// Adds one store row to the tables it belongs to; a store user's card-service store sets
// g_StoreCardServiceFlag. Throws MasterRowError for a row of fewer than 42 columns.
TST_NO_LIST AddStoreRow(const QStringList& columns, bool storeUser);

void ClearBranchTelTable();
bool AddBranchTelRow(const QStringList& columns);
void ClearStoreTelTables();
bool AddStoreTelRow(const QStringList& columns);

void ClearSurchargeTable();
bool AddSurchargeRow(const QStringList& columns);

void ClearStoreGroups();
bool AddStoreGroupRow(const QStringList& columns);
void ClearGroupGoods();
bool AddGroupGoodsRow(const QStringList& columns);

// Overwrites the bank entries from the first one; the entries past the rows stay.
void FillBankList(const QList<QStringList>& rows);

// Fills both goods tables from the reply pages of the goods download.
void proc_GoodsDownloadParse(const QStringList& pages, const DownloadUi& ui = {});
