#pragma once

#include <memory>
#include <string>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TextView.h"

// "投诉": the member writes a complaint or suggestion and sends it to the
// store, or calls customer service instead. The submit button turns active
// with the first edit that puts something in at the start of the text.
class ComplaintsViewController : public QV_ViewController, public platform::TextViewDelegate {
public:
    static constexpr long kTextViewTag = 1000;
    static constexpr long kSubmitTag = 5555;

    static std::shared_ptr<ComplaintsViewController> create();
    std::string className() const override { return "ComplaintsViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A touch outside the controls closes the keyboard.
    bool handlesTouches() const override { return true; }
    void touchesBegan() override;

    // Back: closes the keyboard, then pops the screen.
    void leftBarButtonItem();
    // The call button: asks, then dials customer service.
    void buttonClick();
    // The submit button: an empty text gets an alert, anything else is sent.
    void buttonPressedClick();
    // member_feedback/feedback_add with the text as typed.
    void sendRequest();

    bool shouldChangeTextInRange(platform::TextView& textView, platform::TextRange range,
                                 const std::string& replacement) override;

    // Customer service's number as shown ("ServicePhone") and as dialled
    // ("ServicePhoneDial").
    std::string callString;
    static std::string servicePhone();
    static std::string servicePhoneDial();

protected:
    ComplaintsViewController() = default;

private:
    std::shared_ptr<platform::TextView> textView();
    std::shared_ptr<platform::View> submitButton();
};
