/*
 * Drives an SMS-code button through a resting look and a counting look with one repeating
 * one-second timer. start makes the button ignore touches and schedules the timer. Each tick of
 * timerFireMethod lowers codeTimer, asks for a code on the first tick through getNewCode, and at
 * zero hands over to reset, which invalidates the timer and restores the resting look. requestCode
 * sends the screen's request and resets the countdown when the shop refuses or no reply comes. The
 * button and the screen are held weakly, so every step first checks that they still exist.
 */
#include "account/SmsCodeCountdown.h"

#include <nlohmann/json.hpp>

#include "account/AccountForm.h"
#include "foundation/AppSettings.h"
#include "foundation/Value.h"
#include "platform/net/Reachability.h"

using namespace platform;

namespace {
// Background of the button at rest.
const Color kTheme = Color::rgb(251, 124, 175);
}  // namespace

std::shared_ptr<SmsCodeCountdown> SmsCodeCountdown::create(std::shared_ptr<Button> button,
                                                           std::weak_ptr<ShopReplyScreen> screen,
                                                           std::function<void()> sendRequestGetSMS) {
    // The constructor is private, so make_shared cannot reach it. Shared ownership is still needed
    // because start and requestCode call shared_from_this.
    auto countdown = std::shared_ptr<SmsCodeCountdown>(new SmsCodeCountdown());
    countdown->buttonCode = button;
    countdown->screen_ = std::move(screen);
    countdown->sendRequestGetSMS_ = std::move(sendRequestGetSMS);
    if (button) {
        button->layer().cornerRadius = 5;
        button->titleLabel()->setFont(Font::systemFont(13));
    }
    countdown->showRestingLook("获取验证码");
    return countdown;
}

bool SmsCodeCountdown::isCounting() const {
    auto timer = timerCode.lock();
    return timer && timer->isValid();
}

void SmsCodeCountdown::setButtonTouchable(bool touchable) {
    if (auto button = buttonCode.lock()) button->setUserInteractionEnabled(touchable);
}

void SmsCodeCountdown::showRestingLook(const std::string& title) {
    auto button = buttonCode.lock();
    if (!button) return;
    button->setTitle(title);
    button->setTitleColor(Color::white());
    button->setBackgroundColor(kTheme);
    button->layer().borderWidth = 0;
    button->layer().borderColor = Color::rgb(217, 217, 217);
}

void SmsCodeCountdown::start() {
    // Without this check, a second start would schedule a second timer, and both timers would
    // count down the same codeTimer.
    if (isCounting()) return;
    setButtonTouchable(false);
    // The timer holds the countdown and its screen until it is invalidated.
    auto timer = Timer::scheduledTimer(1.0, true, [self = shared_from_this(), keep = screen_.lock()](Timer&) {
        (void)keep;
        self->timerFireMethod();
    });
    timerCode = timer;
}

void SmsCodeCountdown::timerFireMethod() {
    // Trace: on the first tick n is 60, so the title reads 60秒后重发 and codeTimer drops to 59, which
    // equals kSeconds - 1, so the code is requested. At n = 2 the title is 2秒后重发 and codeTimer
    // becomes 1. At n = 1 codeTimer becomes 0 and reset takes over.
    const int n = codeTimer;
    const std::string text = format("%d秒后重发", n);
    codeTimer = n - 1;
    if (codeTimer >= 1) {
        if (isFrist && codeTimer == kSeconds - 1) getNewCode();
        if (auto button = buttonCode.lock()) {
            button->setTitle(text);
            button->setTitleColor(Color::white());
            button->setBackgroundColor(Color::rgb(204, 204, 204));
            button->layer().borderWidth = 0.5;
            button->layer().borderColor = Color::rgb(217, 217, 217);
        }
    } else if (codeTimer == 0) {
        reset("重发验证码");
    } else if (auto timer = timerCode.lock()) {
        timer->invalidate();
    }
}

void SmsCodeCountdown::getNewCode() {
    // The button stays untouchable while the request is under way.
    setButtonTouchable(false);
    if (Reachability::isReachable(ServerBaseURL())) {
        if (sendRequestGetSMS_) sendRequestGetSMS_();
        return;
    }
    setButtonTouchable(true);
    if (auto screen = screen_.lock()) screen->showHint(kNoNetworkHint, kAccountHintOffset);
}

void SmsCodeCountdown::reset(const std::string& title) {
    // Clearing timerCode makes isCounting false, so the next start can schedule again. Putting
    // codeTimer back to 60 makes the next first tick request a code once more.
    isFrist = true;
    setButtonTouchable(true);
    codeTimer = kSeconds;
    if (auto timer = timerCode.lock()) timer->invalidate();
    timerCode.reset();
    showRestingLook(title);
}

void SmsCodeCountdown::requestCode(const ShopRequest& request, std::function<void(const Json& reply)> sent) {
    auto screen = screen_.lock();
    // With no live screen nothing is sent and no reset happens, so the countdown keeps running.
    if (!screen) return;
    StandardOptions options;
    options.handlesSessionEnd = false;
    // The automatic failure hint is off because the failed branch shows its own hint, after the
    // reset.
    options.hintOnFailure = false;
    options.keepScreenAlive = true;
    auto self = shared_from_this();
    sendStandard(request, screen, options,
                 {.success = std::move(sent),
                  .refused = [self](const Json&) { self->reset("发送验证码"); },
                  .failed =
                      [self, screen] {
                          self->reset("发送验证码");
                          screen->showHint(kNetworkFailureHint, kAccountHintOffset);
                      }});
}
