/*
 * Gathers the recorded state of the five kit singletons into one ordered JSON object, and resets
 * the same five. Both functions walk them in one fixed order (push, share, WeChat, Alipay,
 * camera), so the dump's keys always appear in that order.
 */
#include "platform/kits/KitsState.h"

#include "platform/kits/AlipayKit.h"
#include "platform/kits/Camera.h"
#include "platform/kits/PushService.h"
#include "platform/kits/ShareService.h"
#include "platform/kits/WeChatKit.h"

namespace platform {

nlohmann::ordered_json kitsState() {
    return nlohmann::ordered_json{{"push", PushService::shared().state()},
                                  {"share", ShareService::shared().state()},
                                  {"wechat", WeChatKit::shared().state()},
                                  {"alipay", AlipayKit::shared().state()},
                                  {"camera", Camera::shared().state()}};
}

// Each reset replaces a singleton's contents in place, so references already taken from shared()
// stay valid.
void resetKits() {
    PushService::shared().reset();
    ShareService::shared().reset();
    WeChatKit::shared().reset();
    AlipayKit::shared().reset();
    Camera::shared().reset();
}

}  // namespace platform
