/*
 * Applies a reply of changed goods rows to the two in-memory goods tables, page by page. take()
 * reads a page's return code and stamp, then packs each row and writes it over the row with the
 * same key or appends it. An outcome state carries across pages: once it is neither waiting nor
 * taking, later pages are ignored. finish() comes last, clears the loading flag and turns a failed
 * outcome into a message box.
 */
#include "core/master/goods_changes.h"

#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"

#include <QDateTime>
#include <pugixml.hpp>

namespace {

const QString kLoadingNotice = QStringLiteral("상품정보를 불러오고 있습니다.");
const QString kNoPages = QStringLiteral("변경된 상품정보를 불러오는데 실패하였습니다.\r\n");
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");

// A column past the row's end counts as not flagged; a negative index becomes a huge unsigned one
// and fails the same test.
bool flagged(const packed::Columns& columns, int column) {
    return std::size_t(column) < columns.size() && columns[std::size_t(column)].substr(0, 1) == "Y";
}

// The row of the table that holds this record's goods and store, or the record appended.
bool upsertInto(GoodsTable& table, std::string_view record, const std::string& key) {
    // Only an append can report a full table; a key already present counts as stored.
    const int row = table.indexOfKeyUtf8(key);
    if (row >= 0) {
        table.replace(row, record);
        return true;
    }
    return table.appendBytes(record);
}

} // namespace

const GoodsChangeFlags& GoodsChangeFlags::ofSchema() {
    static const GoodsChangeFlags flags = [] {
        const ProcSchema& schema = procSchema(u"SP_CSC_0218_GET_ST_GOODS_LIST");
        return GoodsChangeFlags{schema.column(u"toListB"), schema.column(u"toListA")};
    }();
    return flags;
}

QString goodsStampToSend(const QString& stamp) {
    return stamp.size() == kGoodsStampLength ? stamp : QString();
}

// An impossible date such as 20240230101500 gives an empty stamp, not the kept one, and
// goodsStampToSend() then asks for the whole list.
QString goodsStampOfReply(const QString& returnValue, const QString& kept) {
    if (returnValue.isEmpty())
        return kept;
    const QString field0 = SplitText(kFieldSep, returnValue).value(0);
    const QDateTime at = QDateTime::fromString(field0.left(kGoodsStampLength), QStringLiteral("yyyyMMddHHmmss"));
    return field0.size() >= kGoodsStampLength && at.isValid() ? field0 : QString();
}

bool upsertGoodsChange(const packed::Columns& columns, std::string& scratch, const GoodsChangeFlags& flags) {
    // The record is appended to the buffer, so the previous row's bytes must go first.
    scratch.clear();
    packed::appendRecord(scratch, TGOODS_LIST::layout(), columns);
    // The key as the tables keep it: goods code and store code cut to their limits.
    const packed::Layout layout = TGOODS_LIST::layout();
    std::string key(packed::textBytes(packed::seek(scratch.data(), layout, GoodsSchema::GoodsCode)));
    key += packed::textBytes(packed::seek(scratch.data(), layout, GoodsSchema::StCode));
    bool stored = true;
    if (flagged(columns, flags.toListB))
        stored = upsertInto(g_GoodsListB(), scratch, key);
    // The write stands before `&& stored`, so table A still gets the row when table B was full.
    if (flagged(columns, flags.toListA))
        stored = upsertInto(g_GoodsListA(), scratch, key) && stored;
    return stored;
}

void GoodsChangeWriter::take(const pugi::xml_document* page) {
    if (!wantsMore())
        return;
    if (!page) {
        outcome_ = Outcome::Malformed;
        return;
    }
    try {
        const QString code = GetDocReturnCode(*page);
        if (code != QLatin1String("1")) {
            refusal_ = code;
            outcome_ = Outcome::Refused;
            return;
        }
    } catch (const XmlReadError&) {
        outcome_ = Outcome::Malformed;
        return;
    }
    // Set before any row is read, so an accepted page without rows counts as a success and
    // finish() shows no box for it.
    outcome_ = Outcome::Taking;
    const pugi::xml_node service = page->child("Mirelo").child("Service");
    stamp_ = goodsStampOfReply(QString::fromUtf8(service.child("Return").attribute("Value").value()), stamp_);
    const pugi::xml_node data = service.child("Data");
    int listed = 0;
    // Counting stops at 31, enough to know that the limit of 30 is passed; a page of exactly 30
    // rows shows no notice.
    for (pugi::xml_node list = data.child("List"); list && listed <= kGoodsLoadingNoticeRows;
         list = list.next_sibling("List"))
        ++listed;
    if (listed > kGoodsLoadingNoticeRows) {
        // A notice that closes itself once the flag drops again at the end of the load.
        ShowMessageBox(kLoadingNotice, QStringLiteral("TIMER"));
        g_GoodsLoading = 1;
    }
    for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List")) {
        packed::splitRow(list.attribute("Value").value(), columns_);
        if (columns_.size() < 2)
            continue;
        // Rows already written stay in the tables; the row that failed is not counted, even if the
        // other table took it.
        if (!upsertGoodsChange(columns_, scratch_, flags_)) {
            outcome_ = Outcome::Full;
            return;
        }
        ++rowsTaken_;
    }
}

void GoodsChangeWriter::finish(bool sent) {
    // Cleared before the early return, so the loading notice also closes after a failed load.
    g_GoodsLoading = 0;
    if (!sent) {
        ShowMessageBox(kReceiveError, kBoxError);
        return;
    }
    switch (outcome_) {
    case Outcome::Waiting:
        ShowMessageBox(kNoPages, kBoxError);
        break;
    case Outcome::Malformed:
        ShowMessageBox(kMalformed, kBoxInfo);
        break;
    case Outcome::Refused:
        ShowMessageBox(kReceiveError + refusal_, kBoxError);
        break;
    case Outcome::Taking:
    case Outcome::Full:
        break;
    }
}
