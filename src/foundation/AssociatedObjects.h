#pragma once

#include <any>
#include <memory>
#include <string>
#include <type_traits>

// Objects attached to another object under a key and kept alive for it, so
// that the owner can find them later (the validation alert attached to its
// delegate). An attachment lasts while its owner lives; attachments of owners
// that are gone are let go of at the next use of the map. Main thread only.
class AssociatedObjects {
  public:
    AssociatedObjects() = delete;

    // Attaches `value` to `owner` under `key`, replacing what was there; a
    // null value removes the attachment. A null owner attaches nothing.
    template <class Owner, class T>
    static void set(const std::shared_ptr<Owner>& owner, const std::string& key,
                    std::shared_ptr<T> value) {
        if (!owner) return;
        std::weak_ptr<const void> life = std::shared_ptr<const void>(owner);
        if (value)
            store(identity(owner.get()), std::move(life), key, std::any(std::move(value)));
        else
            store(identity(owner.get()), std::move(life), key, std::any());
    }

    // What is attached to `owner` under `key`, when it is a T; else null.
    template <class T, class Owner>
    static std::shared_ptr<T> get(const Owner* owner, const std::string& key) {
        if (!owner) return nullptr;
        const std::any* found = find(identity(owner), key);
        if (!found) return nullptr;
        const auto* value = std::any_cast<std::shared_ptr<T>>(found);
        return value ? *value : nullptr;
    }

  private:
    // One object seen through any of its base classes is one owner.
    template <class Owner>
    static const void* identity(const Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>)
            return dynamic_cast<const void*>(owner);
        else
            return owner;
    }

    static void store(const void* owner, std::weak_ptr<const void> life, const std::string& key,
                      std::any value);
    static const std::any* find(const void* owner, const std::string& key);
};
