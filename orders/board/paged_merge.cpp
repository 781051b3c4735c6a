#include "orders/board/paged_merge.h"

#include <pugixml.hpp>

PagedMerge::PagedMerge(OrderMerge& merge, const QString& statusSet)
    : merge_(merge), set_(statusSet) {}

PagedMerge::~PagedMerge() {
    try {
        settle();
    } catch (const std::exception&) {
        // Ending anyway: the rows not entered are dropped with the search.
    }
    if (worker_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
}

OrderMerge::Outcome PagedMerge::take(const ParsedPage& page, int pageNo) {
    const OrderMerge::Outcome head = merge_.acceptHead(page.doc, pageNo);
    if (head != OrderMerge::Outcome::Merged)
        return head;
    // Read ahead only while more pages follow; once one page is, all after it are, so that the
    // rows keep their order.
    if (!worker_.joinable() && (!page.held || merge_.lastPage())) {
        OrderMerge::forEachRow(*page.doc, [this](QByteArrayView text) {
            ReplyRow row = merge_.readRow(text, set_, false);
            merge_.enterRow(row);
        });
        return head;
    }
    if (!worker_.joinable()) {
        packPages_ = merge_.wholeLoad();
        worker_ = std::thread([this] { readPages(); });
    }
    {
        const std::lock_guard lock(mutex_);
        toRead_.push_back(Page{page.held, {}});
    }
    changed_.notify_all();
    ++inFlight_;
    ++readAhead_;
    enterRead(false);
    while (inFlight_ > kPagesAhead)
        enterRead(true);
    return head;
}

void PagedMerge::settle() {
    while (inFlight_ > 0)
        enterRead(true);
}

// The pages read so far, in order; with waitForOne, at least the next one.
void PagedMerge::enterRead(bool waitForOne) {
    while (true) {
        Page page;
        {
            std::unique_lock lock(mutex_);
            if (waitForOne)
                changed_.wait(lock, [this] { return !read_.empty(); });
            if (read_.empty())
                return;
            page = std::move(read_.front());
            read_.pop_front();
        }
        waitForOne = false;
        --inFlight_;
        for (ReplyRow& row : page.rows)
            merge_.enterRow(row);
        // The parse goes back to the link here, on its own thread, once its rows are in.
    }
}

void PagedMerge::readPages() {
    // The pages of a reply hold as many rows each but the last: room for the rows of the page
    // before.
    size_t rowsBefore = 0;
    while (true) {
        Page page;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return closing_ || !toRead_.empty(); });
            if (toRead_.empty())
                return;
            page = std::move(toRead_.front());
            toRead_.pop_front();
        }
        try {
            page.rows.reserve(rowsBefore);
            OrderMerge::forEachRow(*page.parse, [this, &page](QByteArrayView text) {
                page.rows.push_back(merge_.readRow(text, set_, !packPages_));
            });
            rowsBefore = page.rows.size();
            if (packPages_)
                merge_.packAhead(page.rows);
        } catch (const std::exception&) {
            // Out of memory: the rows read so far still enter.
        }
        {
            const std::lock_guard lock(mutex_);
            read_.push_back(std::move(page));
        }
        changed_.notify_all();
    }
}
