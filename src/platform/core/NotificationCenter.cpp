#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace platform {

Observation::Observation(Observation&& other) noexcept : center_(other.center_), id_(other.id_) {
    other.id_ = 0;
}

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        reset();
        center_ = other.center_;
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Observation::~Observation() { reset(); }

void Observation::reset() {
    if (id_ && center_) center_->remove(id_);
    id_ = 0;
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: objects that outlive main (the application, the kits
    // and the screens they hold) end their observations at exit, whatever
    // order the statics go in.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

Observation NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    std::uint64_t id = nextId_++;
    entries_.push_back({id, owner, name, std::make_shared<Handler>(std::move(handler))});
    return Observation(this, id);
}

void NotificationCenter::remove(std::uint64_t id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::removeObserver(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

void NotificationCenter::post(const std::string& name, const void* object,
                              const nlohmann::ordered_json& userInfo) {
    posted_.push_back(name);
    Notification note{name, object, userInfo};
    // Observers may add or remove observers (or be destroyed) while we deliver:
    // deliver to those present now that are still registered at their turn.
    std::vector<std::uint64_t> ids;
    for (const auto& e : entries_)
        if (e.name == name) ids.push_back(e.id);
    for (auto id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        auto handler = it->handler;
        (*handler)(note);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }));
}

void NotificationCenter::reset() {
    auto entries = std::move(entries_);
    entries_.clear();
    posted_.clear();
}

}  // namespace platform
