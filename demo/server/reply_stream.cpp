#include "demo/server/reply_stream.h"

#include "core/link/frame.h"
#include "demo/server/reply_page.h"

#include <vector>

namespace {

// A page's rows stop short of this, so the page with its envelope fits one frame.
constexpr qsizetype kPageBodyLimit = kMaxFramePayload - 1024;

} // namespace

ReplyStream::ReplyStream(StreamQuery query, int framesAhead) : query_(std::move(query)), framesAhead_(framesAhead) {}

void ReplyStream::produce(Db* db, const std::function<void()>& ready) {
    QString error;
    try {
        if (!db)
            throw DbError{QStringLiteral("no reader connection")};
        Db::Cursor cursor(*db, query_.sql, query_.params);
        std::vector<QByteArrayView> columns;
        QByteArray body;
        body.reserve(qMin(qsizetype(query_.paging) * 256, kPageBodyLimit));
        bool have = cursor.next();
        int page = 0;
        do {
            int rows = 0;
            body.resize(0);
            while (have && rows < query_.paging) {
                columns.resize(size_t(cursor.columns()));
                for (int c = 0; c < cursor.columns(); ++c)
                    columns[size_t(c)] = cursor.text(c);
                const qsizetype before = body.size();
                appendListElement(body, columns.data(), int(columns.size()));
                if (rows > 0 && body.size() > kPageBodyLimit) {
                    // The row opens the next page; the cursor stays on it.
                    body.truncate(before);
                    break;
                }
                ++rows;
                have = cursor.next();
            }
            if (!push(streamedFrame(++page, have, rows, query_.paging, body, query_.returnValue)))
                return;
            ready();
        } while (have);
    } catch (const DbError& e) {
        error = e.what.isEmpty() ? QStringLiteral("failed") : e.what;
    }
    finish(error);
    ready();
}

bool ReplyStream::push(QByteArray frame) {
    std::unique_lock<std::mutex> hold(lock_);
    if (framesAhead_ > 0)
        room_.wait(hold, [this] { return cancelled_ || qsizetype(frames_.size()) < framesAhead_; });
    if (cancelled_)
        return false;
    frames_.push_back(std::move(frame));
    return true;
}

void ReplyStream::finish(const QString& error) {
    const std::lock_guard<std::mutex> hold(lock_);
    finished_ = true;
    error_ = error;
}

ReplyStream::Next ReplyStream::take(QByteArray& frame, QString& error) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (frames_.empty()) {
            if (!finished_)
                return Next::Later;
            error = error_;
            return error_.isEmpty() ? Next::Done : Next::Failed;
        }
        frame = std::move(frames_.front());
        frames_.pop_front();
        ++taken_;
    }
    room_.notify_one();
    return Next::Frame;
}

void ReplyStream::cancel() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        cancelled_ = true;
    }
    room_.notify_one();
}
