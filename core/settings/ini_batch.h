#pragma once
// Many writes to one INI file made as one: the file is read once, the writes and erasures
// change that reading in the order they are made, and commit() writes the whole once,
// leaving the file as the same calls made one by one on the IniFile would. For a layout of
// hundreds of keys written at once, where each single write reads and rewrites the file.
#include <QString>
#include <memory>

class IniFile;

class IniBatch {
public:
    explicit IniBatch(const IniFile& ini);
    ~IniBatch();
    IniBatch(const IniBatch&) = delete;
    IniBatch& operator=(const IniBatch&) = delete;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void EraseSection(const QString& section);
    // False when the file cannot be written (it is then as it was). Nothing is written when
    // nothing changed.
    bool commit();

private:
    struct Edits;
    std::unique_ptr<Edits> edits_;
};
