#pragma once
// The grid model's own records: the list it was given, then the pages appended after it in
// chunks of a fixed size. A page never makes the records already held move to a larger
// block: with 200,000 records that move is a 4.8 MB copy into memory the process has not
// touched before, which costs a page more than its sort, its insert and the paint together.
#include <QList>
#include <QStringList>
#include <vector>

class RecordChunks {
public:
    qsizetype size() const { return head_.size() + tailSize_; }
    const QStringList& at(qsizetype i) const {
        return i < head_.size() ? head_.at(i) : tail_[size_t(tailChunk(i))].at(tailSlot(i));
    }
    QStringList& operator[](qsizetype i) {
        return i < head_.size() ? head_[i] : tail_[size_t(tailChunk(i))][tailSlot(i)];
    }

    // The list given becomes the records as it is, without a copy.
    void reset(QList<QStringList> records);
    void append(const QList<QStringList>& records);
    // The records after it move up one index.
    void removeAt(qsizetype i);

private:
    static constexpr int kChunkBits = 10;
    static constexpr qsizetype kChunk = qsizetype(1) << kChunkBits;

    qsizetype tailChunk(qsizetype i) const { return (i - head_.size()) >> kChunkBits; }
    qsizetype tailSlot(qsizetype i) const { return (i - head_.size()) & (kChunk - 1); }

    QList<QStringList> head_;
    // Every chunk but the last holds kChunk records.
    std::vector<QList<QStringList>> tail_;
    qsizetype tailSize_ = 0;
};
