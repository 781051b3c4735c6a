#pragma once
// One reply row read by column name through its procedure's schema.
#include "core/wire/proc_schema.h"

#include <utility>

class WireRow {
public:
    WireRow(const ProcSchema& schema, const QStringList& fields) : schema_(&schema), fields_(&fields) {}

    // The named column's text; empty when the row is shorter than the schema (the server sent
    // fewer fields). WireNameError when the schema does not name the column.
    QString operator[](QAnyStringView column) const { return fields_->value(schema_->column(column)); }
    QString text(QAnyStringView column) const { return (*this)[column]; }
    // Whether the row reaches the named column at all.
    bool has(QAnyStringView column) const { return schema_->column(column) < fields_->size(); }
    qsizetype size() const { return fields_->size(); }
    const QStringList& fields() const { return *fields_; }
    const ProcSchema& schema() const { return *schema_; }

private:
    const ProcSchema* schema_;
    const QStringList* fields_;
};

// A reply's rows with their schema, to hand rows on to code that reads them by name.
class WireRows {
public:
    WireRows(const ProcSchema& schema, const QList<QStringList>& rows) : schema_(&schema), rows_(&rows) {}
    qsizetype size() const { return rows_->size(); }
    bool isEmpty() const { return rows_->isEmpty(); }
    WireRow at(qsizetype i) const { return WireRow(*schema_, rows_->at(i)); }
    WireRow first() const { return at(0); }
    const ProcSchema& schema() const { return *schema_; }

    class const_iterator {
    public:
        const_iterator(const WireRows* rows, qsizetype i) : rows_(rows), i_(i) {}
        WireRow operator*() const { return rows_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

    private:
        const WireRows* rows_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    const ProcSchema* schema_;
    const QList<QStringList>* rows_;
};

// Writes one reply row by column name: every column the schema names starts empty.
class WireRowWriter {
public:
    explicit WireRowWriter(const ProcSchema& schema) : schema_(&schema), fields_(schema.columns.size()) {}
    WireRowWriter& set(QAnyStringView column, const QString& text) {
        fields_[schema_->column(column)] = text;
        return *this;
    }
    const QStringList& fields() const { return fields_; }
    QStringList take() { return std::exchange(fields_, QStringList(schema_->columns.size())); }

private:
    const ProcSchema* schema_;
    QStringList fields_;
};
