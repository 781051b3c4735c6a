#include "core/grid/record_chunks.h"

#include <algorithm>

void RecordChunks::reset(QList<QStringList> records) {
    head_ = std::move(records);
    tail_.clear();
    tailSize_ = 0;
}

void RecordChunks::append(const QList<QStringList>& records) {
    for (qsizetype from = 0; from < records.size();) {
        if (tail_.empty() || tail_.back().size() == kChunk) {
            tail_.emplace_back();
            tail_.back().reserve(kChunk);
        }
        QList<QStringList>& chunk = tail_.back();
        const qsizetype take = std::min(kChunk - chunk.size(), records.size() - from);
        for (qsizetype i = from; i < from + take; ++i)
            chunk.append(records.at(i));
        from += take;
        tailSize_ += take;
    }
}

// Removals are rare and cost a pass over the records anyway: the chunks join the head first,
// so that every chunk but the last stays full.
void RecordChunks::removeAt(qsizetype i) {
    if (i < 0 || i >= size())
        return;
    if (!tail_.empty()) {
        head_.reserve(size());
        for (QList<QStringList>& chunk : tail_)
            head_.append(std::move(chunk));
        tail_.clear();
        tailSize_ = 0;
    }
    head_.removeAt(i);
}
