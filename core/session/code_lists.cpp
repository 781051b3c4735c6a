#include "core/session/code_lists.h"

#include "core/files/daily_log.h"
#include "core/session/message_box.h"
#include "core/link/request.h"
#include "core/session/server_session.h"

#include <functional>

std::array<TGoodsKind, kGoodsKindCount> g_GoodsKindList;
std::array<TGoodsDetailKind, kGoodsDetailKindCount> g_GoodsDetailKindList;

namespace {


struct MissingColumn {};

const QString& column(const Row& row, int index) {
    if (index >= row.size())
        throw MissingColumn{};
    return row.at(index);
}

// Reads one code group; fill gets each row of more than one column with its entry number
// and returns false once the table is full.
void loadCodeGroup(const QString& group, const QString& dumpName, const QString& noPagesText,
                   const std::function<bool(int entry, const Row& row)>& fill) {
    ProcCall call(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), 7);
    call.add(group).add(QString()).add(QString()).add(QString()).dump(dumpName);
    call.malformedNotice(kMainMalformedReply, kBoxInfo).stopAtBadPage().rawPages();
    const ProcResult raw = RunProc(call);
    if (!raw.sent) {
        ShowMessageBox(kReceiveError, kBoxError);
        return;
    }
    if (raw.pageTexts.isEmpty()) {
        ShowMessageBox(noPagesText, kBoxError);
        return;
    }
    int entry = 0;
    for (const QString& page : raw.pageTexts) {
        const ProcResult read = ReadPages({page}, call);
        if (read.malformed)
            return;
        try {
            for (const Row& row : read.rows) {
                if (row.size() <= 1)
                    continue;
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
                  QStringLiteral("상품종류를 불러오는데 실패하였습니다.\r\n"), [](int entry, const Row& row) {
                      if (entry >= kGoodsKindCount)
                          return false;
                      g_GoodsKindList[size_t(entry)] = {column(row, 1), column(row, 3)};
                      return true;
                  });
}

void proc_GoodsDetailKindLoad() {
    g_GoodsDetailKindList.fill({});
    loadCodeGroup(QStringLiteral("A3"), QStringLiteral("goods_detail_list"),
                  QStringLiteral("상품상세구분을 불러오는데 실패하였습니다.\r\n"),
                  [](int entry, const Row& row) {
                      if (entry >= kGoodsDetailKindCount)
                          return false;
                      g_GoodsDetailKindList[size_t(entry)] = {column(row, 1), column(row, 3), column(row, 5)};
                      return true;
                  });
}
