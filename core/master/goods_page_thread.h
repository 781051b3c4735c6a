#pragma once
// The goods reply's pages packed on a thread of their own, in the order they came, while the
// link reads, checks and parses the next ones on the UI thread: the goods step then waits only
// for what is left of the packing after the last page. The writer is touched by that thread
// alone until finish() returns; its own finish() (boxes, the overlay) stays on the UI thread.
#include "core/link/request_sender.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class GoodsPageWriter;

class GoodsPageThread {
public:
    explicit GoodsPageThread(GoodsPageWriter& writer);
    ~GoodsPageThread();   // waits for the thread, as finish() does, without rethrowing
    GoodsPageThread(const GoodsPageThread&) = delete;
    GoodsPageThread& operator=(const GoodsPageThread&) = delete;

    // Hands the page on: the link's parse where the link lets it be kept, else a copy of its
    // bytes, parsed there as the link parsed them. A page the link could not parse is handed on
    // as one (the writer takes it as null). Waits while kPagesAhead pages are not yet taken.
    void take(const ParsedPage& page);
    // Waits until the writer has taken every page handed on; rethrows what it threw.
    void finish();

private:
    static constexpr size_t kPagesAhead = 4;
    struct Page {
        std::shared_ptr<const pugi::xml_document> held;
        bool xml = false;
        std::vector<char> bytes;   // when not held
    };
    void run();
    void stop();

    GoodsPageWriter& writer_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Page> pages_;   // under lock_
    bool closed_ = false;      // under lock_
    std::exception_ptr failure_;   // set by the thread before it ends
    std::thread thread_;
};
