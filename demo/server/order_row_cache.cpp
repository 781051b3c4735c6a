#include "demo/server/order_row_cache.h"

#include <mutex>

namespace {

qsizetype sizeOf(const OrderRowCache::Element& e) {
    // A masked element that is the plain one's bytes costs nothing more.
    return e.plain.size() + (e.masked.isSharedWith(e.plain) ? 0 : e.masked.size());
}

} // namespace

// Each element is copied once, straight into the reply's rows: at a hundred thousand orders an
// element of each kind copied on the way and let go again cost the day's search more than its
// sort.
void OrderRowCache::take(const std::vector<Wanted>& wanted, std::vector<QByteArray>& out,
                         std::vector<size_t>& missing) const {
    out.clear();
    out.reserve(wanted.size());
    missing.clear();
    const std::shared_lock<std::shared_mutex> reading(lock_);
    for (size_t i = 0; i < wanted.size(); ++i) {
        const auto it = byRowId_.find(wanted[i].rowId);
        if (it != byRowId_.end() && it->second.version == wanted[i].version) {
            out.push_back(wanted[i].masked ? it->second.masked : it->second.plain);
        } else {
            out.emplace_back();
            missing.push_back(i);
        }
    }
}

void OrderRowCache::keep(const std::vector<std::pair<qint64, Element>>& written) {
    qsizetype coming = 0;
    for (const auto& one : written)
        coming += sizeOf(one.second);
    const std::unique_lock<std::shared_mutex> writing(lock_);
    if (bytes_ + coming > budget_) {
        byRowId_.clear();
        bytes_ = 0;
    }
    for (const auto& [rowId, element] : written) {
        auto [it, added] = byRowId_.try_emplace(rowId, element);
        if (!added) {
            // Another search may have kept a newer version of the order meanwhile.
            if (it->second.version >= element.version)
                continue;
            bytes_ -= sizeOf(it->second);
            it->second = element;
        }
        bytes_ += sizeOf(element);
    }
}
