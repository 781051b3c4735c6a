/*
 * Runs a list's procedure page by page and turns its reply rows into grid records. A search starts
 * at the first page and fetching more goes on from the row count or the last sequence number, both
 * through one fetch that sends the call, filters the rows by width and updates the paging state.
 * That state decides whether another page may be asked for, so a search has to come first. The
 * rest builds a ProcCall from a declared list call, matching values to schema inputs by name, and
 * reads a long reply one page at a time.
 */
#include "core/grid/list_search.h"

#include "core/files/log.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"

#include <algorithm>

ListSearch::ListSearch(ListQuery query) : query_(std::move(query)) {}

void ListSearch::setQuery(ListQuery query) {
    query_ = std::move(query);
    // No page can follow until search() runs under the new query; search() also resets
    // endedShort_, which is left as it is here.
    searched_ = false;
    rowsFetched_ = 0;
    lastPageRows_ = 0;
    lastSequence_.clear();
}

ListFetch ListSearch::search() {
    rowsFetched_ = 0;
    lastPageRows_ = 0;
    lastSequence_.clear();
    searched_ = true;
    endedShort_ = false;
    ListFetch f = fetch(ListPage{0, QString(), query_.pageSize});
    f.restarted = true;
    return f;
}

bool ListSearch::canFetchMore() const {
    // A page size of zero is ruled out first because the ByOffset test divides by it. With pages
    // of 500, 1,000 rows fetched allow another page and 730 do not.
    if (!searched_ || endedShort_ || query_.paging == ListPaging::None || query_.pageSize <= 0)
        return false;
    // A page shorter than asked was the last one.
    if (query_.paging == ListPaging::ByOffset)
        return rowsFetched_ > 0 && rowsFetched_ % query_.pageSize == 0;
    return lastPageRows_ == query_.pageSize;
}

ListFetch ListSearch::more() {
    if (!canFetchMore()) {
        ShowMessageBox(kNoMoreRows, kBoxInfo);
        ListFetch refused;
        refused.refused = true;
        return refused;
    }
    ListFetch f = fetch(ListPage{rowsFetched_, lastSequence_, query_.pageSize});
    if (f.ran && f.result.sent && f.records.isEmpty())
        ShowMessageBox(kNoMoreRows, kBoxInfo);
    return f;
}

ListFetch ListSearch::fetch(const ListPage& page) {
    ListFetch f;
    if (!query_.call)
        return f;
    f.ran = true;
    f.result = RunProc(query_.call(page));
    f.records = readListRows(f.result.rows, query_.rowRule,
                             [this](const Row& row, int) { return query_.readRow ? query_.readRow(row) : row; },
                             &f.endedShort);
    if (f.endedShort)
        endedShort_ = true;
    // Counts reply rows, not records: rows passed over by the rule still belong to the page, so
    // 500 rows with 3 skipped remain a full page and the next offset is 500.
    lastPageRows_ = int(f.result.rows.size());
    rowsFetched_ += lastPageRows_;
    if (query_.paging == ListPaging::BySequence && !f.result.rows.isEmpty())
        lastSequence_ = f.result.row(f.result.rows.size() - 1)[query_.sequenceColumn];
    return f;
}

// timeoutMs and replyPaging keep their defaults, so build() takes the page's own size as the reply
// paging; the values are left empty for the caller.
ListCallSpec listPageCall(const QString& proc, int placeholders, const QString& dumpName,
                          const QString& noDataText) {
    ListCallSpec call;
    call.proc = proc;
    call.placeholders = placeholders;
    call.dumpName = dumpName;
    call.bareRefusal = true;
    call.refusalCategory = kBoxInfo;
    call.stopAtBadPage = true;
    call.noDataText = noDataText;
    return call;
}

ProcResult runProcCountingPages(ProcCall call, const std::function<void(int rows)>& pageRead) {
    // The call is this function's own copy; raw pages make RunProc hand back the page texts, which
    // are then parsed one by one.
    call.rawPages();
    const ProcResult reply = RunProc(call);
    ProcResult all;
    all.sent = reply.sent;
    all.schema = reply.schema;
    for (const QString& page : reply.pageTexts) {
        ProcResult read = ReadPages({page}, call);
        all.pages += read.pages;
        if (!read.collected.isEmpty())
            all.collected = read.collected;
        if (pageRead)
            pageRead(int(read.rows.size()));
        all.rows.append(std::move(read.rows));
        // The rows of the malformed page are already appended; reading goes on past it only when
        // some page so far has given a collected result.
        if (read.malformed) {
            all.malformed = true;
            if (all.collected.isEmpty())
                break;
        }
    }
    return all;
}

QList<QStringList> readListRows(const QList<Row>& rows, const ListRowRule& rule,
                                const std::function<QStringList(const Row& row, int number)>& read, bool* ended) {
    QList<QStringList> records;
    records.reserve(rows.size());
    for (const Row& row : rows) {
        const int width = int(row.size());
        // With skipBelow 3 and endBelow 5, a row of 2 columns is passed over, one of 4 ends the
        // reading and one of 5 is read.
        if (width < rule.skipBelow)
            continue;
        if (width < rule.endBelow) {
            WriteLog(QStringLiteral("%1: reply row of %2 columns").arg(rule.logTag).arg(width), g_DailyLogPath, 0);
            if (ended)
                *ended = true;
            break;
        }
        // Numbered by the records kept, so a row passed over leaves no gap in the numbers.
        records.append(read(row, int(records.size()) + 1));
    }
    return records;
}

namespace {

QString valueText(const ListValue& v, const ListCriteria& criteria, const ListPage& page, ListPaging paging) {
    switch (v.kind) {
    case ListValue::Kind::Criterion:
        return criteria.value(v.criterion);
    case ListValue::Kind::Fixed:
        return v.text;
    case ListValue::Kind::Computed:
        return v.compute ? v.compute() : QString();
    case ListValue::Kind::PageStart:
        return paging == ListPaging::BySequence ? page.lastSequence : QString::number(page.offset);
    case ListValue::Kind::PageSize:
        return QString::number(page.size);
    }
    return QString();
}

// The call by its schema, each value set to its named input; WireNameError for a value
// without a name or a placeholder count other than the schema's.
ProcCall namedCall(const ProcSchema& schema, const ListCallSpec& spec, const ListCriteria& criteria,
                   const ListPage& page, ListPaging paging) {
    if (spec.placeholders != 0 && spec.placeholders != schema.placeholders)
        throw WireNameError(spec.proc.toStdString() + " is declared with " + std::to_string(spec.placeholders) +
                            " placeholders; its schema has " + std::to_string(schema.placeholders));
    ProcCall call(schema);
    for (const ListValue& v : spec.values) {
        if (v.name.isEmpty())
            throw WireNameError(schema.proc.toStdString() + ": a list value without the name of its input");
        call.set(v.name, valueText(v, criteria, page, paging));
    }
    return call;
}

} // namespace

ProcCall ListCallSpec::build(const ListCriteria& criteria, const ListPage& page, ListPaging paging) const {
    ProcCall call = namedCall(schema ? *schema : procSchema(proc), *this, criteria, page, paging);
    call.pageSize(replyPaging > 0 ? replyPaging : page.size).timeout(timeoutMs);
    // From here on an option is touched only when the spec asks for it; otherwise the ProcCall
    // keeps its own setting.
    if (!dumpName.isEmpty())
        call.dump(dumpName, replyDumpName);
    if (collected)
        call.collectFailures(collectedNoData);
    if (!refusalCategory.isEmpty())
        call.refusalCategory(refusalCategory);
    if (bareRefusal)
        call.refusalPrefix(QString());
    if (stopAtBadPage)
        call.stopAtBadPage();
    if (noReplyDump)
        call.noReplyDump();
    return call;
}
