#pragma once
// The search-and-fill of the lookup windows beside the order window: the grid emptied, one
// request, every reply row of more than one column as a record, and at the end the cursor
// back to default and what went wrong shown once.
#include "core/link/request.h"

#include <QString>
#include <QStringList>
#include <functional>

class GridModel;

struct LookupSearch {
    // How failed pages are told. Collected: each failure notes its text (a later one
    // replacing an earlier one), every page is read, and the last note is shown once at the
    // end. Stopping: the first failing page is shown at once and ends the reading; the rows
    // of the pages before it stay.
    enum class Failures { Collected, Stopping };

    ProcCall call;
    Failures failures = Failures::Collected;
    QString malformedText = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
    QString malformedCategory = QStringLiteral("QMLXE");
    QString noPagesText;        // a reply without any page
    QString requestFailedText;  // the request itself failed; nothing shown when empty
    // A reply row becomes a record from this many columns on.
    int minColumns = 2;
    // The records are added after those the model holds (a grid filled by several searches).
    bool appendRows = false;
    // The record of a reply row; an empty record leaves the row out.
    std::function<QStringList(const Row& reply)> record;
    // After the rows are in the grid, while the pages read count; stopping searches only.
    std::function<void(int pagesRead)> afterPages;
    QString logTag;             // the daily-log line of an exception
};

// Fills the model (emptied first unless the search appends) and returns how many records it took.
int runLookupSearch(GridModel& model, LookupSearch search);
