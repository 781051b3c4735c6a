/*
 * Holds what distinguishes the statistics pages as one constant table and converts a layout into
 * the column list of the grid kit. The table is built on the first call of pages and handed out by
 * reference, so its entries stay valid while the program runs. The layout kind of an entry is the
 * link to statfig, which supplies the columns to gridSpec and the matching row texts. Two helpers
 * turn list texts into a file name and into the code a search sends.
 */
#include "reports/stat_pages.h"

namespace statpages {
namespace {

using statfig::LayoutKind;

PageDef page(int index, const char* name, const char* caption, const char* grid, Period period, bool hour,
             const char* search, const char* excel, const char* proc, const char* dump, const char* noData,
             LayoutKind layout, const char* suffix) {
    // The scope follows from the index alone: 0 to 3 are branch pages, 4 to 7 store pages. A page
    // inserted among the first four would need this limit moved.
    const bool store = index >= 4;
    return PageDef{index,
                   QString::fromUtf8(name),
                   QString::fromUtf8(caption),
                   QString::fromUtf8(grid),
                   store,
                   period,
                   hour,
                   QString::fromUtf8(search),
                   QString::fromUtf8(excel),
                   QString::fromUtf8(proc),
                   QString::fromUtf8(dump),
                   QString::fromUtf8(noData),
                   layout,
                   QString::fromUtf8(suffix)};
}

} // namespace

const QList<PageDef>& pages() {
    // The monthly branch page shares BranchDay with the daily one, while the monthly store page
    // has StoreMonth for its own period caption. The flag after the period is true for the two
    // hour pages and takes the Today preset off their menu.
    static const QList<PageDef> list = {
        page(0, "tabBrDayStatistics", "일별통계", "cxGridBrDay", Period::Days, false, "btnBrDaySearch",
             "ButtonBrDayExcelSave", "SP_CSC_0805_GET_BR_DAY", "br_day_statistics",
             "지사 일별통계를 가져오는데 실패하였습니다.", LayoutKind::BranchDay, " 지사 일별 통계.xls"),
        page(1, "tabBrMonthStatistics", "월별통계", "cxGridBrMon", Period::Months, false, "ButtonBrMonthSearch",
             "ButtonBrMonthExcelSave", "SP_CSC_0807_GET_BR_MON", "br_month_statistics",
             "지사 월별통계를 가져오는데 실패하였습니다.", LayoutKind::BranchDay, " 지사 월별 통계.xls"),
        page(2, "tabBrHourStatistics", "시간대별통계", "cxGridBrHour", Period::Days, true, "btnBrHourSearch",
             "ButtonBrHourExcelSave", "SP_CSC_0803_GET_BR_HOUR", "br_hour_statistics",
             "지사 시간통계를 가져오는데 실패하였습니다.", LayoutKind::BranchHour, " 지사 시간별 통계.xls"),
        page(3, "tabBrDayOfWeekStatistics", "요일별통계", "cxGridBrDayOfWeek", Period::Days, false,
             "ButtonBrDayOfWeekSearch", "ButtonBrDayOfWeekExcelSave", "SP_CSC_0809_GET_BR_DAYOFWEEK",
             "br_dayofweek_statistics", "지사 요일별통계를 가져오는데 실패하였습니다.", LayoutKind::BranchWeekday,
             " 지사 요일별 통계.xls"),
        page(4, "tabStDayStatistics", "일별통계", "cxGridStDay", Period::Days, false, "ButtonStDaySearch",
             "ButtonStDayExcelSave", "SP_CSC_0806_GET_ST_DAY", "st_day_statistics",
             "가맹점 일별통계를 가져오는데 실패하였습니다.", LayoutKind::StoreDay, " 가맹점 일별 통계.xls"),
        page(5, "tabStMonthStatistics", "월별통계", "cxGridStMon", Period::Months, false, "ButtonStMonthSearch",
             "ButtonStMonthExcelSave", "SP_CSC_0808_GET_ST_MON", "st_month_statistics",
             "가맹점 월별통계를 가져오는데 실패하였습니다.", LayoutKind::StoreMonth, " 가맹점 월별 통계.xls"),
        page(6, "tabStHourStatistics", "시간대별통계", "cxGridStHour", Period::Days, true, "btnStHourSearch",
             "ButtonStHourExcelSave", "SP_CSC_0804_GET_ST_HOUR", "st_hour_statistics",
             "가맹점 시간통계를 가져오는데 실패하였습니다.", LayoutKind::StoreHour, " 가맹점 시간별 통계.xls"),
        page(7, "tabStDayOfWeekStatistics", "요일별통계", "cxGridStDayOfWeek", Period::Days, false,
             "ButtonStDayOfWeekSearch", "ButtonStDayOfWeekExcelSave", "SP_CSC_0810_GET_ST_DAYOFWEEK",
             "st_dayofweek_statistics", "가맹점 요일별통계를 가져오는데 실패하였습니다.", LayoutKind::StoreWeekday,
             " 가맹점 요일별 통계.xls"),
    };
    return list;
}

// Appends the columns in layout order, which is also the order of the cells makeRow returns.
ListGridSpec gridSpec(statfig::LayoutKind kind) {
    ListGridSpec spec;
    for (const statfig::Column& c : statfig::layout(kind).columns) {
        // A band that stands alone becomes the heading itself, as 취소 does; 현금 is a caption and
        // goes under its band 완료건수.
        const QString caption = c.caption.isEmpty() ? c.band : c.caption;
        ListColumn column;
        switch (c.kind) {
        case statfig::Column::Kind::Text:
            column = ListColumn::text(caption, 90);
            break;
        case statfig::Column::Kind::Count:
            // The running number is a Count like the others and is recognised by its caption, so
            // renaming it in statfig would change its size here.
            column = ListColumn::money(caption, caption == QLatin1String("No") ? 40 : 70);
            break;
        case statfig::Column::Kind::Share:
            column = ListColumn::rate(caption, 60);
            break;
        }
        if (!c.caption.isEmpty())
            column.under(c.band);
        if (c.footer)
            column.sum();
        spec.columns.append(column);
    }
    return spec;
}

// The suffix brings its own leading space and the extension. On the daily pages, branch A gives "A
// 지사 일별 통계.xls", and branch A with store B gives "A 지사 B 가맹점 일별 통계.xls".
QString excelName(const PageDef& page, const QString& branchName, const QString& storeName) {
    if (!page.store)
        return branchName + page.excelSuffix;
    return branchName + QStringLiteral(" 지사 ") + storeName + page.excelSuffix;
}

// The match is on the exact word; other texts, an empty one included, pass through unchanged.
QString codeValue(const QString& listText) {
    return listText == QStringLiteral("전체") ? QString() : listText;
}

} // namespace statpages
