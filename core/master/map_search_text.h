#pragma once
// The searched fields of a loaded map file joined into one text, so that a detail search
// over a file of a million lines is one pass of a string matcher instead of millions of
// small compares. Per line: for a dong file ("1") the village, the parcel number and the
// place name; for a road file ("2") the place name and the road name, a blank and the
// building number, which the search matches as one text.
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class MapFileIndex;
class MapFieldList;

class MapSearchText {
public:
    // Straight from the file's bytes.
    MapSearchText(const QString& kind, const MapFileIndex& file);
    // From a slot's lists as they are now. Entry i of each list belongs to line i; the
    // parcel-number list gives the line count.
    MapSearchText(const QString& kind, const MapFieldList& village, const MapFieldList& parcel,
                  const MapFieldList& place, const MapFieldList& road, const MapFieldList& building);

    const QString& kind() const { return kind_; }
    int lineCount() const { return int(starts_.size()) - 1; }
    // The lines in which key occurs (case-sensitive, on the text), ascending. An empty key
    // occurs nowhere, nor does any key of a file of another kind.
    QList<int> find(const QString& key) const;

private:
    void endLine();
    bool startsCharacter(qsizetype offset, qsizetype lineStart) const;

    QString kind_;
    QByteArray text_;               // CP949, as the file has it
    std::vector<quint32> starts_;   // where each line begins, and the end of the text
};
