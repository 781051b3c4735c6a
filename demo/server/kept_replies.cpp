/*
 * Finds, replaces and drops kept replies in a list with the newest first, changing the byte total
 * under the same lock as the list so that the two agree.
 */
#include "demo/server/kept_replies.h"

#include "demo/server/shared_reply.h"

std::shared_ptr<const SharedReply> KeptReplies::find(const QString& query, const QString& version) const {
    const std::lock_guard<std::mutex> hold(lock_);
    for (const Kept& k : kept_)
        if (k.query == query)
            return k.version == version ? k.reply : nullptr;
    return nullptr;
}

void KeptReplies::keep(const QString& query, const QString& version, std::shared_ptr<const SharedReply> reply) {
    // A reply larger than the whole budget isn't kept, and the query's earlier one stays.
    if (!reply || reply->size() > budget_)
        return;
    const std::lock_guard<std::mutex> hold(lock_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->query == query) {
            bytes_ -= it->reply->size();
            kept_.erase(it);
            break;
        }
    bytes_ += reply->size();
    kept_.push_front(Kept{query, version, std::move(reply)});
    while (bytes_ > budget_) {
        bytes_ -= kept_.back().reply->size();
        kept_.pop_back();
    }
}
