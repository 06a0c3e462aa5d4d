#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Pickers.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

// The birthday wheel of the profile screens with its toolbar "取消", "清空",
// "完成". Both are made on first use and wait just below the host view's
// visible area; shown, the toolbar sits right above the wheel.
class BirthdayPicker {
public:
    struct Actions {
        std::function<void()> docancel;
        std::function<void()> doclear;
        std::function<void()> done;
    };
    // `maximumDate`, when given, is the latest day that can be picked.
    BirthdayPicker(std::weak_ptr<platform::View> host, Actions actions, std::optional<double> maximumDate);

    std::shared_ptr<platform::DatePicker> selectDate();
    std::shared_ptr<platform::Toolbar> toolBar();
    void show();
    void hide();
    // "yyyy-MM-dd" of the wheel's date in the device's time zone.
    std::string pickedDay();

private:
    std::weak_ptr<platform::View> host_;
    Actions actions_;
    std::optional<double> maximumDate_;
    std::shared_ptr<platform::DatePicker> selectDate_;
    std::shared_ptr<platform::Toolbar> toolBar_;
};
