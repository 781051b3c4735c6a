#pragma once
// The order search's rows as they go out, kept by the server between searches: each order's
// List element written once, plainly and with the customer's numbers masked, under the row
// version the database gives the order at every write (migrateOrderRowVersions). A whole-day
// search reads only the orders' versions and the few columns its conditions need, and writes
// again only the orders whose version moved since it was kept.
//
// Why a kept element is never older than what a search sees: a version is given once, in the
// transaction that writes the row, by whichever connection or process writes it, so an element
// kept under the version a search reads in its own snapshot is exactly that snapshot's row.
#include <QByteArray>
#include <QtGlobal>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

class OrderRowCache {
public:
    // One order's element; `masked` is `plain` itself when the order has no numbers to mask.
    struct Element {
        qint64 version = -1;
        QByteArray plain;
        QByteArray masked;
    };
    // What a search asks for: the order's row id, the version its snapshot holds, and which of
    // its elements the caller gets.
    struct Wanted {
        qint64 rowId = 0;
        qint64 version = 0;
        bool masked = false;
    };

    // Past this many bytes of elements, everything kept is let go and kept anew: the days
    // searched lately come back at their next search.
    static constexpr qsizetype kDefaultBudget = 256 * 1024 * 1024;
    explicit OrderRowCache(qsizetype budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
    OrderRowCache(const OrderRowCache&) = delete;
    OrderRowCache& operator=(const OrderRowCache&) = delete;

    // The kept element of each wanted order at that version, masked or plain as wanted, into
    // `out` (same index: the reply's rows as they go out); the indexes of the orders with none
    // kept at their version go into `missing`, their places in `out` left empty.
    void take(const std::vector<Wanted>& wanted, std::vector<QByteArray>& out, std::vector<size_t>& missing) const;
    // Keeps elements written by a search; any of them replaces what its order had.
    void keep(const std::vector<std::pair<qint64, Element>>& written);

private:
    const qsizetype budget_;
    mutable std::shared_mutex lock_;
    std::unordered_map<qint64, Element> byRowId_;
    qsizetype bytes_ = 0;
};
