#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// What the app told the provider kits and the camera, one key per kit
// ("push", "share", "wechat", "alipay", "camera"): the driver's dump shows it.
nlohmann::ordered_json kitsState();
// Puts every kit and the camera back as at start (between tests).
void resetKits();

}  // namespace platform
