#pragma once
// The eight pages of the statistics window as data: names, captions, who sees them, the
// query of each and its grid, so that one page class serves them all.
#include "core/grid/list_grid_model.h"
#include "reports/stat_figures.h"

#include <QList>
#include <QString>

namespace statpages {

enum class Period { Days, Months };

struct PageDef {
    int index;
    QString name;            // the tab page
    QString caption;         // its tab text
    QString grid;            // the grid view
    bool store;              // a store page (store-level users) rather than a branch page
    Period period;
    bool hourPage;
    QString searchButton;    // "검색", named after its handler
    QString excelButton;     // "엑셀다운"
    QString proc;
    QString dumpName;
    QString noDataText;      // the failure text of an empty reply list
    statfig::LayoutKind layout;
    QString excelSuffix;     // the default file name after the branch (and store) name
};

const QList<PageDef>& pages();

// The layout's columns on the list kit: bands, counts grouped, shares with one decimal.
ListGridSpec gridSpec(statfig::LayoutKind kind);

// The default file name of a page's "엑셀다운".
QString excelName(const PageDef& page, const QString& branchName, const QString& storeName);

// The value sent for a choice: "전체" stands for every code and goes out empty.
QString codeValue(const QString& listText);

} // namespace statpages
