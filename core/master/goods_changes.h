#pragma once
// The store goods change list: the goods changed on the server since a stamp, written over
// the rows of both goods tables that hold them (or appended), so that the tables the start-up
// download filled stay current without a new download.
#include "core/master/packed_table.h"

#include <QString>
#include <string>

namespace pugi {
class xml_document;
}

// The two flags after the goods row's columns: "Y" puts the row into that table. Their places
// are taken from the change list's schema once, for the page reader's byte-wise split.
struct GoodsChangeFlags {
    int toListB;
    int toListA;
    static const GoodsChangeFlags& ofSchema();
};
// Rows in one page from which the board shows its loading notice.
inline constexpr int kGoodsLoadingNoticeRows = 30;

// The stamp a change list is asked with: "yyyymmddhhnnss". A stamp of another length asks
// for the whole list.
inline constexpr int kGoodsStampLength = 14;
QString goodsStampToSend(const QString& stamp);
// The stamp a reply's Return Value gives: its field 0 when characters 1 to 14 form a date and
// time, else empty; the kept stamp when the Value has no fields.
QString goodsStampOfReply(const QString& returnValue, const QString& kept);

// One change row into the tables its flags name: over the row of the same goods and store,
// else appended. False when a table is full (its writer logs that once).
bool upsertGoodsChange(const packed::Columns& columns, std::string& scratch,
                       const GoodsChangeFlags& flags = GoodsChangeFlags::ofSchema());

// The change list fed one parsed page at a time, as the link reads it.
class GoodsChangeWriter {
public:
    explicit GoodsChangeWriter(QString stamp) : stamp_(std::move(stamp)) {}
    void take(const pugi::xml_document* page);   // null: a page that is not well-formed
    bool wantsMore() const { return outcome_ == Outcome::Waiting || outcome_ == Outcome::Taking; }
    // Shows what ended the load early, once the reply is whole; sent is false when the request
    // never went out.
    void finish(bool sent);
    const QString& stamp() const { return stamp_; }
    int rowsTaken() const { return rowsTaken_; }

private:
    enum class Outcome { Waiting, Taking, Full, Malformed, Refused };
    Outcome outcome_ = Outcome::Waiting;
    QString stamp_;
    QString refusal_;
    int rowsTaken_ = 0;
    const GoodsChangeFlags& flags_ = GoodsChangeFlags::ofSchema();
    packed::Columns columns_;
    std::string scratch_;
};
