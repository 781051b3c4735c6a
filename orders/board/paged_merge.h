#pragma once
// A search reply merged page by page as the link hands the pages over. While the link reads
// the next page, a worker thread reads the rows of the pages before it (each row's order
// number, status and texts); the rows enter the raw view on the thread that takes the pages,
// page after page and row after row in the order they came. A reply of one page, or a sender
// that cannot hand its parse on, merges each page at once.
#include "core/link/request_sender.h"
#include "orders/board/order_search.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PagedMerge {
public:
    PagedMerge(OrderMerge& merge, const QString& statusSet);
    // Whatever was taken enters the raw view first.
    ~PagedMerge();
    PagedMerge(const PagedMerge&) = delete;
    PagedMerge& operator=(const PagedMerge&) = delete;

    // One page, counted from 1: its outcome as func_AcceptInsert gives it. Its rows may enter
    // later, before settle() returns.
    OrderMerge::Outcome take(const ParsedPage& page, int pageNo);
    // Every row of the pages taken is in the raw view.
    void settle();
    // Pages whose rows were read on the worker.
    int pagesReadAhead() const { return readAhead_; }

    // Pages read ahead of their merge at most (each holds its parse meanwhile).
    static constexpr int kPagesAhead = 4;

private:
    struct Page {
        std::shared_ptr<const pugi::xml_document> parse;   // the rows point into it
        std::vector<ReplyRow> rows;
    };
    void enterRead(bool waitForOne);
    void readPages();

    OrderMerge& merge_;
    const StatusSet set_;
    int inFlight_ = 0;   // pages taken, not yet entered
    int readAhead_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Page> toRead_;
    std::deque<Page> read_;
    bool closing_ = false;
    // A whole load's rows are all new: the worker packs each page's texts in one block. A
    // refresh's rows are mostly as its orders hold them already, and a block would be held by
    // the few that changed: each is made alone.
    bool packPages_ = false;
    std::thread worker_;
};
