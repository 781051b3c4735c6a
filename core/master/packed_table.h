#pragma once
// The packed rows behind the master-data tables: each record's fields as UTF-8 texts cut
// to their CP949 byte limits, or numbers, one after another in one arena per table, read
// back through accessors. A table keeps the fixed row count of the original as its limit.
#include "core/master/huge_pages.h"
#include "core/wire/proc_schema.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How one field of a record is read from its reply column and kept.
struct FieldSpec {
    enum Kind : unsigned char { Text, Integer, Real };
    int column = -1;     // reply column, found by its name in the download's schema; -1 when the
                         // writer fills the field itself
    Kind kind = Text;
    int maxBytes = 0;    // CP949 bytes a text keeps; 0 for a text without limit
    int fromChar = 0;    // characters of the column passed over before the text starts
    int fallback = 0;    // an integer column that is not a number reads as this
};

// The packed form shared by every record and table.
namespace packed {
using Columns = std::vector<std::string_view>;   // UTF-8 of each reply column

struct Layout {
    const FieldSpec* fields;
    int count;
};

// Appends one record read from reply columns; columnOf[i] (or the field's own column
// when columnOf is null) names the reply column of field i, -1 for none.
void appendRecord(std::string& out, Layout layout, const Columns& cols, const int* columnOf = nullptr);
void appendEmptyRecord(std::string& out, Layout layout);
// Start of a field inside a record's bytes.
const char* seek(const char* record, Layout layout, int field);
std::string_view textBytes(const char* fieldStart);
QString text(const char* fieldStart);
qint32 integer(const char* fieldStart);
double real(const char* fieldStart);
// A field as text, whatever its kind.
QString fieldText(const char* record, Layout layout, int field);
// The reply column as it was kept (the fields read from it, in order).
QString columnText(const char* record, Layout layout, int column);
std::size_t recordSize(const char* record, Layout layout);
// The record with one field replaced.
std::string withText(const std::string& record, Layout layout, int field, std::string_view utf8);
std::string withInteger(const std::string& record, Layout layout, int field, qint32 value);
std::string withReal(const std::string& record, Layout layout, int field, double value);
// The longest start of utf8 that takes at most maxBytes bytes in CP949, cut between characters.
std::string_view cutToCp949Bytes(std::string_view utf8, int maxBytes);
// Splits a reply row (UTF-8) on the field separator.
void splitRow(std::string_view row, Columns& out);
} // namespace packed

// One record held packed; an empty record reads as all texts empty and numbers 0.
template <class Schema>
class PackedRecord {
public:
    using Field = typename Schema::Field;
    static constexpr packed::Layout layout() { return {Schema::fields, Schema::Count}; }

    PackedRecord() = default;
    explicit PackedRecord(std::string bytes) : bytes_(std::move(bytes)) {}
    // The record as a reply row fills it.
    static PackedRecord fromColumns(const QStringList& columns);

    bool isEmpty() const { return bytes_.empty(); }
    QString text(Field f) const { return isEmpty() ? QString() : packed::text(at(f)); }
    qint32 integer(Field f) const { return isEmpty() ? 0 : packed::integer(at(f)); }
    double real(Field f) const { return isEmpty() ? 0.0 : packed::real(at(f)); }
    // The fields read from the named reply column of the record's download, as text: for the
    // columns the record gives no accessor of their own.
    QString column(QAnyStringView replyColumn) const {
        const int at = Schema::wire().column(replyColumn);
        return isEmpty() ? QString() : packed::columnText(bytes_.data(), layout(), at);
    }

    void setText(Field f, const QString& value) {
        bytes_ = packed::withText(filled(), layout(), f, value.toStdString());
    }
    void setInteger(Field f, qint32 value) { bytes_ = packed::withInteger(filled(), layout(), f, value); }
    void setReal(Field f, double value) { bytes_ = packed::withReal(filled(), layout(), f, value); }

    const std::string& bytes() const { return bytes_; }

private:
    const char* at(Field f) const { return packed::seek(bytes_.data(), layout(), f); }
    std::string filled() const {
        if (!isEmpty())
            return bytes_;
        std::string zero;
        packed::appendEmptyRecord(zero, layout());
        return zero;
    }

    std::string bytes_;
};

// A fixed-capacity table of packed records; rows past the filled ones read empty.
class PackedRows {
public:
    PackedRows(const char* name, int capacity, packed::Layout layout);
    // A copy holds its own arena: the rows are laid out again, one after another.
    PackedRows(const PackedRows& other);
    PackedRows& operator=(const PackedRows& other);
    PackedRows(PackedRows&&) noexcept = default;
    PackedRows& operator=(PackedRows&&) noexcept = default;

    int capacity() const { return capacity_; }
    int count() const { return int(rows_.size()); }
    bool isFull() const { return count() >= capacity_; }
    // Empties every row and releases the memory.
    void clear();
    // False, with one line to the daily log per fill, when the table is full.
    bool appendBytes(std::string_view record);
    // Appends a row that owner already holds, without a copy: the two tables share the
    // record's memory, which lasts as long as either of them still holds it. A table that
    // lends rows may be cleared or refilled; what it lent stays where it is.
    bool appendRowOf(const PackedRows& owner, int row);
    void replaceBytes(int row, std::string_view record);
    const char* rowData(int row) const { return rows_[std::size_t(row)]; }
    // What the table's own arena and row list take; rows it shares with another are counted there.
    std::size_t memoryBytes() const {
        return (arena_ ? arena_->bytes : 0) + rows_.capacity() * sizeof(const char*);
    }
    // Room for this many rows set aside at once (a download that knows its size ahead).
    void reserveRows(int rows);
    // No more rows are coming for now: memory taken ahead for them goes back.
    void rowsComplete();
    std::string rowBytes(int row) const;

protected:
    bool rowFilled(int row) const { return row >= 0 && row < count(); }
    packed::Layout layout_;

private:
    // A copy of the record in the arena, which grows by whole chunks: what it holds never
    // moves, so growing copies nothing and needs no second arena for a moment.
    const char* store(std::string_view record);

    bool rowRoomLeft();

    const char* name_;
    int capacity_;
    struct ChunkFree {
        void operator()(char* p) const;
    };
    // The chunks that hold the records, shared with the tables that took rows from them.
    struct Arena {
        std::vector<std::unique_ptr<char, ChunkFree>> chunks;
        std::size_t bytes = 0;      // what the chunks hold together, the spare included
        char* free = nullptr;       // the unused end of the last chunk
        std::size_t freeBytes = 0;
        std::size_t records = 0;    // records written into the chunks
        // The next largest chunk, taken ahead while rows are still expected, its pages being
        // faulted in beside the writer; waited for before any chunk is freed (declared last).
        std::unique_ptr<char, ChunkFree> spare;
        std::future<void> spareFaulted;
    };
    // Takes the next largest chunk ahead when the rows still expected will not fit in what is left.
    void prepareSpare(Arena& a) const;
    // True when the arena is this table's own or one it keeps already.
    bool holds(const void* arena) const;

    std::shared_ptr<Arena> arena_;
    std::vector<std::shared_ptr<const Arena>> borrowed_;   // arenas of rows taken from other tables
    std::vector<const char*, HugePagesAllocator<const char*>> rows_;
    bool overflowLogged_ = false;
};

template <class Record>
class PackedTable : public PackedRows {
public:
    using Field = typename Record::Field;

    PackedTable(const char* name, int capacity) : PackedRows(name, capacity, Record::layout()) {}

    Record operator[](int row) const { return rowFilled(row) ? Record(rowBytes(row)) : Record(); }
    Record at(int row) const { return (*this)[row]; }
    // Reads one field without copying the row (for readers that walk a whole table).
    QString text(int row, Field f) const {
        return rowFilled(row) ? packed::text(packed::seek(rowData(row), layout_, f)) : QString();
    }
    qint32 integer(int row, Field f) const {
        return rowFilled(row) ? packed::integer(packed::seek(rowData(row), layout_, f)) : 0;
    }
    double real(int row, Field f) const {
        return rowFilled(row) ? packed::real(packed::seek(rowData(row), layout_, f)) : 0.0;
    }
    std::string_view textBytes(int row, Field f) const {
        return rowFilled(row) ? packed::textBytes(packed::seek(rowData(row), layout_, f)) : std::string_view();
    }

    bool append(const Record& record) {
        if (!record.isEmpty())
            return appendBytes(record.bytes());
        std::string zero;
        packed::appendEmptyRecord(zero, layout_);
        return appendBytes(zero);
    }
    // Appends the record a reply row fills.
    bool appendColumns(const QStringList& columns) { return append(Record::fromColumns(columns)); }
};

// Reply columns as UTF-8 views (the QStringList's texts kept alive in utf8).
packed::Columns utf8Columns(const QStringList& columns, std::vector<QByteArray>& utf8);

template <class Schema>
PackedRecord<Schema> PackedRecord<Schema>::fromColumns(const QStringList& columns) {
    std::vector<QByteArray> keep;
    std::string bytes;
    packed::appendRecord(bytes, layout(), utf8Columns(columns, keep));
    return PackedRecord(std::move(bytes));
}
