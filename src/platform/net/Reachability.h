#pragma once

#include <optional>
#include <string>

namespace platform {

// The network probe: can the host of an address be reached at the moment?
// It resolves the host and asks the system for a route to it; nothing is sent.
class Reachability {
  public:
    // Answers within about half a second, also when name lookup hangs.
    static bool isReachable(const std::string& url);
    // Tests force an answer; std::nullopt returns to the real probe.
    static void setOverride(std::optional<bool> reachable);
};

}  // namespace platform
