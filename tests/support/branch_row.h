#pragma once
// A branch as the download stores it in the branch table: distributor, its name, branch, its
// name, the other fields empty.
#include <QStringList>

inline QStringList branchRow(const char* hd, const char* hdName, const char* br, const char* brName) {
    QStringList row(19);
    row[0] = QString::fromUtf8(hd);
    row[1] = QString::fromUtf8(hdName);
    row[2] = QString::fromUtf8(br);
    row[3] = QString::fromUtf8(brName);
    return row;
}
