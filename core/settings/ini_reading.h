#pragma once
// Many reads of one INI file made on one reading: while an IniReading lives, every read of
// that file on this thread (through any IniFile object of the same name) answers from one
// parse of it instead of reading and parsing the whole file per key. What the reads answer
// is what the single reads would: a write through IniFile or IniBatch, or any other change
// of the file seen by its size, time or inode, makes the next read read the file again.
// For runs of hundreds of reads at once (a board layout, the start-up settings).
#include <QString>

class IniFile;

class IniReading {
public:
    explicit IniReading(const IniFile& ini);
    ~IniReading();
    IniReading(const IniReading&) = delete;
    IniReading& operator=(const IniReading&) = delete;

private:
    QString fileName_;
};
