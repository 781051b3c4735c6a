#pragma once
// The neighbourhoods a store may be given: the dongs of the region data in memory, narrowed
// by a district text and by a range of initial consonants of the dong's name.
#include <QList>
#include <QString>

struct TAreaTable;

struct AreaCandidate {
    QString district;   // 구군
    QString dong;       // 읍면동
    QString province;   // 시도
};

// The consonant range of a button: its own letter, or ㄱ to ㅎ for "전체".
struct ConsonantRange {
    QChar from;
    QChar to;
    static ConsonantRange of(const QString& caption);
    bool single() const { return from == to; }
};

// Entries of kind "1" in table order whose district holds the trimmed district text (when not
// empty) and whose name begins with a Hangul syllable whose initial lies in the range.
QList<AreaCandidate> AreaCandidates(const TAreaTable& table, const ConsonantRange& range, const QString& district);
