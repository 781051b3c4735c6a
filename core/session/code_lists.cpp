/*
 * Loads two code groups into fixed tables through one shared reader. loadCodeGroup requests a
 * group, walks its pages and hands each usable row to the caller's fill function, which stores it
 * and says whether to go on. Each loader empties its table first, so a failed request leaves it
 * empty, while a load that stops midway keeps the rows stored so far.
 */
#include "core/session/code_lists.h"

#include "core/files/daily_log.h"
#include "core/link/desk_proc.h"
#include "core/session/message_box.h"
#include "core/link/request.h"
#include "core/session/server_session.h"

#include <functional>

std::array<TGoodsKind, kGoodsKindCount> g_GoodsKindList;
std::array<TGoodsDetailKind, kGoodsDetailKindCount> g_GoodsDetailKindList;

namespace {


// Thrown by column() inside a fill function and caught in loadCodeGroup, so it never leaves this
// code.
struct MissingColumn {};

// A column the row must reach: a shorter row ends the load.
QString column(const WireRow& row, QAnyStringView name) {
    if (!row.has(name))
        throw MissingColumn{};
    return row[name];
}

// Reads one code group; fill gets each row of more than one column with its entry number
// and returns false once the table is full.
void loadCodeGroup(const QString& group, const QString& dumpName, const QString& noPagesText,
                   const std::function<bool(int entry, const WireRow& row)>& fill) {
    ProcCall call(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"));
    call.set(u"groupCode", group).set(u"spare2", QString()).set(u"spare3", QString()).dump(dumpName);
    call.malformedNotice(kMainMalformedReply, kBoxInfo).stopAtBadPage().rawPages();
    const ProcResult raw = RunDeskProc(call);
    if (!raw.sent)
        return;
    if (raw.pageTexts.isEmpty()) {
        ShowMessageBox(noPagesText, kBoxError);
        return;
    }
    // Counts across pages, so the second page continues where the first ended. Skipped rows use no
    // number and leave no gap in the table.
    int entry = 0;
    for (const QString& page : raw.pageTexts) {
        const ProcResult read = ReadPages({page}, call);
        if (read.malformed)
            return;
        try {
            for (const WireRow row : read.named()) {
                if (row.size() <= 1)
                    continue;
                // A false return ends the whole load, not just this page.
                if (!fill(entry, row))
                    return;
                ++entry;
            }
        } catch (const MissingColumn&) {
            WriteDailyLog(QStringLiteral("code list %1: a row lacks a column").arg(group));
            return;
        }
    }
}

} // namespace

void proc_GoodsKindLoad() {
    g_GoodsKindList.fill({});
    loadCodeGroup(QStringLiteral("A2"), QStringLiteral("goods_kind_list"),
                  QStringLiteral("상품종류를 불러오는데 실패하였습니다.\r\n"), [](int entry, const WireRow& row) {
                      if (entry >= kGoodsKindCount)
                          return false;
                      // Both columns are read before the entry is assigned, so a row that lacks
                      // one leaves its entry empty.
                      g_GoodsKindList[size_t(entry)] = {column(row, u"code"), column(row, u"name")};
                      return true;
                  });
}

void proc_GoodsDetailKindLoad() {
    g_GoodsDetailKindList.fill({});
    loadCodeGroup(QStringLiteral("A3"), QStringLiteral("goods_detail_list"),
                  QStringLiteral("상품상세구분을 불러오는데 실패하였습니다.\r\n"),
                  [](int entry, const WireRow& row) {
                      // Entries run from 0 to 199; row 200 is refused before it could be written
                      // past the table.
                      if (entry >= kGoodsDetailKindCount)
                          return false;
                      g_GoodsDetailKindList[size_t(entry)] = {column(row, u"code"), column(row, u"name"),
                                                              column(row, u"parentCode")};
                      return true;
                  });
}
