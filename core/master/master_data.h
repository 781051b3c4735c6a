#pragma once
// The master data every window reads until the next download replaces it: branches,
// stores, goods, representative numbers, surcharge bands, store goods groups and the
// bank list. Each table keeps the fixed row count of the original as its limit; its
// rows are packed (texts as UTF-8, cut to their CP949 byte limit) so that two goods
// tables of 200,000 rows stay small, and readers reach every field through accessors.
#include "core/session/velmor_error.h"
#include "core/master/master_download.h"
#include "core/master/packed_table.h"
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

// Thrown by a writer for a reply row it cannot take (too few columns).
class MasterRowError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

// ---- The records ----

struct BranchSchema {
    enum Field {
        HdCode, HdName, BrCode, BrName, CallCenterCode, Col5, Col8, Col10, Col11, BrTel, MapX, MapY, Col6,
        Col7, VAccount, VanCode, Col13, RoadFactor, Count
    };
    static const FieldSpec fields[Count];
    static const ProcSchema& wire();   // the branch download's reply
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
    static const ProcSchema& wire();   // the store download's reply
    static const int kColumns;         // a store row must hold them all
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
    // Part 0 to 8 of the store's address (the reply's addrSido to addrDetail).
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
    static const ProcSchema& wire();   // the goods download's reply
    static const int kColumns;         // a goods row must hold them all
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
    static const ProcSchema& wire();   // the surcharge download's reply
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
    // A record of the same goods and store keeps the index as it is; another one rebuilds it.
    void replace(int row, const TGOODS_LIST& record) { replace(row, std::string_view(record.bytes())); }
    void replace(int row, std::string_view record);
    std::size_t memoryBytes() const { return PackedRows::memoryBytes() + slots_.capacity() * sizeof(qint32); }
    // The first row whose goods code followed by store code equals key; -1 when none.
    int indexOfKey(QStringView key) const;
    int indexOfKeyUtf8(std::string_view key) const;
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
extern QStringList g_StoreCodesB;
extern QStringList g_StoreCodesC;
extern QStringList g_Store050Numbers;
extern QString g_StoreCardServiceFlag;

// The store and goods tables the start-up download splits by kind, owned in one place and
// reached by their usual names.
class MasterTables {
public:
    static MasterTables& instance();
    PackedTable<TST_NO_LIST> storeListB;   // stores whose deliveryAgencyYn is "Y"
    PackedTable<TST_NO_LIST> storeListC;   // stores whose orderAgencyYn is "Y"
    GoodsTable goodsListA;   // goods whose listAYn is "Y": delivery agency and the goods menus
    GoodsTable goodsListB;   // goods whose sellYn is "Y": on sale, order agency

private:
    MasterTables();
};
inline PackedTable<TST_NO_LIST>& g_StoreListB() { return MasterTables::instance().storeListB; }
inline PackedTable<TST_NO_LIST>& g_StoreListC() { return MasterTables::instance().storeListC; }
inline GoodsTable& g_GoodsListA() { return MasterTables::instance().goodsListA; }
inline GoodsTable& g_GoodsListB() { return MasterTables::instance().goodsListB; }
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
// Each takes a reply row of its download read by name; the forms that take the bare columns
// read them as a row of the same download (the fixtures of the tests build rows so).

// The main window's creation: every table and list empty.
void ClearMasterData();

void ClearBranchTable();
// Adds one branch row (rows of fewer than two columns are passed over); false when it was not added.
bool AddBranchRow(const WireRow& row);
bool AddBranchRow(const QStringList& columns);   // the columns of a branch download row

// Empties the three store tables and their lists, and sets g_StoreCardServiceFlag to "N".
void ClearStoreTables();
// Adds one store row to the tables it belongs to; a store user's card-service store sets
// g_StoreCardServiceFlag. Throws MasterRowError for a row of fewer than 42 columns.
TST_NO_LIST AddStoreRow(const WireRow& row, bool storeUser);
TST_NO_LIST AddStoreRow(const QStringList& columns, bool storeUser);   // of a store download row
// The same from the row's UTF-8 bytes, as the download hands them over.
TST_NO_LIST AddStoreRow(std::string_view row, bool storeUser);

void ClearBranchTelTable();
bool AddBranchTelRow(const WireRow& row);
bool AddBranchTelRow(const QStringList& columns);
void ClearStoreTelTables();
bool AddStoreTelRow(const WireRow& row);
bool AddStoreTelRow(const QStringList& columns);
// The same from a reply row's UTF-8 bytes, as the download hands them over.
bool AddStoreTelRow(std::string_view row);

void ClearSurchargeTable();
bool AddSurchargeRow(const WireRow& row);
bool AddSurchargeRow(const QStringList& columns);
// The same from a reply row's UTF-8 bytes, as the download hands them over.
bool AddSurchargeRow(std::string_view row);

void ClearStoreGroups();
bool AddStoreGroupRow(const WireRow& row);
bool AddStoreGroupRow(const QStringList& columns);
void ClearGroupGoods();
bool AddGroupGoodsRow(const WireRow& row);
bool AddGroupGoodsRow(const QStringList& columns);

// Overwrites the bank entries from the first one; the entries past the rows stay.
void FillBankList(const WireRows& rows);
void FillBankList(const QList<QStringList>& rows);   // rows of the code list

// Fills both goods tables from the reply pages of the goods download.
void proc_GoodsDownloadParse(const QStringList& pages, const DownloadUi& ui = {});

// The goods writer fed one parsed page at a time as the link reads them; what it shows and
// hides waits for finish(), once the reply is whole and the link free again.
class GoodsPageWriter {
public:
    explicit GoodsPageWriter(const DownloadUi& ui);
    void take(const pugi::xml_document* page);   // null: a page that is not well-formed
    bool wantsMore() const { return outcome_ == Outcome::Waiting || outcome_ == Outcome::Taking; }
    void finish();

private:
    enum class Outcome { Waiting, Taking, Ended, Refused, Failed };
    const DownloadUi& ui_;
    Outcome outcome_ = Outcome::Waiting;
    QString refusal_;
    bool accepted_ = false;   // the first page parsed with return code "1"
    int pagesTaken_ = 0;
};
