/*
 * Runs the page writer on one worker thread, fed through a short queue guarded by one mutex and
 * one condition variable. take() blocks while the queue is full, run() takes pages off in order,
 * and finish() closes the queue, joins the thread and hands on its exception.
 */
#include "core/master/goods_page_thread.h"

#include "core/master/master_data.h"

#include <pugixml.hpp>

// thread_ is declared last, so the lock, queue and flags exist before run() starts.
GoodsPageThread::GoodsPageThread(GoodsPageWriter& writer) : writer_(writer), thread_([this] { run(); }) {}

GoodsPageThread::~GoodsPageThread() { stop(); }

void GoodsPageThread::take(const ParsedPage& page) {
    Page next;
    next.xml = page.doc != nullptr;
    if (next.xml && page.held)
        next.held = page.held;
    else if (next.xml)
        next.bytes.assign(page.bytes.begin(), page.bytes.end());
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return pages_.size() < kPagesAhead; });
    pages_.push_back(std::move(next));
    changed_.notify_all();
}

void GoodsPageThread::finish() {
    // The join comes first: failure_ has no lock and may be read here only once the thread has
    // ended.
    stop();
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void GoodsPageThread::stop() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
        changed_.notify_all();
    }
    // False on a second call, as when the destructor follows finish().
    if (thread_.joinable())
        thread_.join();
}

void GoodsPageThread::run() {
    while (true) {
        Page page;
        {
            std::unique_lock<std::mutex> hold(lock_);
            // Closing drops no pages: the loop ends only when the queue is empty too.
            changed_.wait(hold, [this] { return closed_ || !pages_.empty(); });
            if (pages_.empty())
                return;
            page = std::move(pages_.front());
            pages_.pop_front();
            changed_.notify_all();
        }
        // After a failure the pages still handed on are only let go, as the writer lets go of
        // the pages after its end.
        if (failure_ || !writer_.wantsMore())
            continue;
        try {
            if (page.held || !page.xml) {
                writer_.take(page.held.get());
            } else {
                // The same bytes parsed the same way as the link parsed them whole.
                pugi::xml_document doc;
                const bool parsed = bool(doc.load_buffer_inplace(page.bytes.data(), page.bytes.size(),
                                                                 pugi::parse_default, pugi::encoding_utf8));
                writer_.take(parsed ? &doc : nullptr);
            }
        } catch (...) {
            // An exception leaving the thread function would end the program, so it is kept for
            // finish().
            failure_ = std::current_exception();
        }
    }
}
