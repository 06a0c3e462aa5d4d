#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/QV_ViewController.h"
#include "foundation/ShopRequest.h"
#include "platform/core/Timer.h"
#include "platform/ui/Button.h"

// The SMS-code button of the account forms and its 60-second countdown: one
// repeating one-second timer; the code is asked for at the first tick, one
// second after the tap, and the button counts "60秒后重发" down to "2秒后重发"
// until the countdown ends ("重发验证码") or the request fails ("发送验证码").
// While it runs the timer keeps the screen alive, also after the member left
// it. At most one countdown runs: a tap while it runs is the screen's to ignore.
class SmsCodeCountdown : public std::enable_shared_from_this<SmsCodeCountdown> {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kSeconds = 60;

    // Gives `button` its resting look with the title "获取验证码". `sendRequestGetSMS`
    // sends the screen's code request (usually through requestCode).
    static std::shared_ptr<SmsCodeCountdown> create(std::shared_ptr<platform::Button> button,
                                                    std::weak_ptr<ShopReplyScreen> screen,
                                                    std::function<void()> sendRequestGetSMS);

    std::weak_ptr<platform::Button> buttonCode;
    // Seconds left; 60 at rest.
    int codeTimer = kSeconds;
    // The first tick asks for a code only while this is set; every reset sets it.
    bool isFrist = true;
    // Held weakly: the run loop keeps a running timer alive.
    std::weak_ptr<platform::Timer> timerCode;

    bool isCounting() const;
    // The button ignores touches and the timer starts.
    void start();
    void timerFireMethod();
    // The network probe, then the screen's request; offline, the button takes
    // touches again and the countdown goes on.
    void getNewCode();
    // Back to rest with `title`: "重发验证码" at the natural end, "发送验证码"
    // after a refused or failed request.
    void reset(const std::string& title);

    // The code request with the account forms' reactions: "00" runs `sent`;
    // a refusal shows its repMsg ("03" too) and resets; no reply resets and
    // shows the network hint 200 pt higher. The reply keeps the screen alive.
    void requestCode(const ShopRequest& request, std::function<void(const Json& reply)> sent);

private:
    SmsCodeCountdown() = default;
    void setButtonTouchable(bool touchable);
    void showRestingLook(const std::string& title);

    std::weak_ptr<ShopReplyScreen> screen_;
    std::function<void()> sendRequestGetSMS_;
};
