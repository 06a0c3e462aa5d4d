#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct Notification {
    std::string name;
    const void* object = nullptr;
    nlohmann::ordered_json userInfo;
};

class NotificationCenter;

// Keeps one observation alive; destroying it stops the observation, so an
// observer that holds its Observation is removed when it is destroyed.
class Observation {
public:
    Observation() = default;
    Observation(NotificationCenter* center, std::uint64_t id) : center_(center), id_(id) {}
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation();
    void reset();
    bool active() const { return id_ != 0; }

private:
    NotificationCenter* center_ = nullptr;
    std::uint64_t id_ = 0;
};

// Synchronous delivery by name, in the order observers were added.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // `owner` identifies the observer for removeObserver(owner); may be null.
    [[nodiscard]] Observation addObserver(const void* owner, const std::string& name, Handler handler);
    void removeObserver(const void* owner);
    void removeObserver(const void* owner, const std::string& name);
    void remove(std::uint64_t id);

    void post(const std::string& name, const void* object = nullptr,
              const nlohmann::ordered_json& userInfo = nullptr);

    std::size_t observerCount(const std::string& name) const;
    // Every posted name, in order; tests read it.
    const std::vector<std::string>& postedNames() const { return posted_; }
    void clearPosted() { posted_.clear(); }
    void reset();

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        std::string name;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> posted_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
