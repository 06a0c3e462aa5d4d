/*
 * Keeps the attachments in one process-wide map keyed by owner address and key. Each entry holds a
 * weak pointer to its owner's life beside the value. Every store and find first sweeps out entries
 * whose owner has expired, then reads or writes the map.
 */
#include "foundation/AssociatedObjects.h"

#include <iterator>
#include <map>
#include <utility>

namespace {

struct Attachment {
    std::weak_ptr<const void> life;
    std::any value;
};

using Attachments = std::map<std::pair<const void*, std::string>, Attachment>;

Attachments& attachments() {
    static Attachments map;
    return map;
}

// An owner that is gone no longer holds anything, and a new object at its
// address must not inherit its attachments.
void dropAttachmentsOfGoneOwners() {
    auto& map = attachments();
    for (auto it = map.begin(); it != map.end();) {
        // The sweep walks the whole map on each use, so its cost grows with the number of
        // attachments.
        it = it->second.life.expired() ? map.erase(it) : std::next(it);
    }
}

}  // namespace

void AssociatedObjects::store(const void* owner, std::weak_ptr<const void> life,
                              const std::string& key, std::any value) {
    dropAttachmentsOfGoneOwners();
    auto& map = attachments();
    // An empty any means removal, which is how set passes a null value.
    if (!value.has_value()) {
        map.erase({owner, key});
        return;
    }
    map[{owner, key}] = Attachment{std::move(life), std::move(value)};
}

const std::any* AssociatedObjects::find(const void* owner, const std::string& key) {
    dropAttachmentsOfGoneOwners();
    auto& map = attachments();
    auto it = map.find({owner, key});
    // The pointer points into the map, so it is only valid until an entry is erased by a later
    // store or find.
    return it == map.end() ? nullptr : &it->second.value;
}
