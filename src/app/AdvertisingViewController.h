/*
 * Declares the advertisement screen, which keeps the advertisement's JSON, the countdown label,
 * the timer and the seconds left.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/core/Timer.h"
#include "platform/ui/Label.h"

// An advertisement with a three-second countdown and a skip button.
class AdvertisingViewController : public QV_ViewController {
public:
    using Json = nlohmann::ordered_json;
    static std::shared_ptr<AdvertisingViewController> create(const Json& dic);
    std::string className() const override { return "AdvertisingViewController"; }

    // Description of the advertisement. Its imgLink gives the picture, and the whole object goes
    // to the delegate on a tap.
    Json dic;
    std::shared_ptr<platform::Label> timelabelF;
    std::shared_ptr<platform::Timer> timerCode;
    // Seconds left, set to 3 when the view loads.
    long problemsTimer = 0;

    void viewDidLoad() override;
    void timerFireMethod(platform::Timer& timer);
    // Skip.
    void buttonClick();
    // The advertisement tapped.
    void button1Click();

protected:
    AdvertisingViewController() = default;
};
