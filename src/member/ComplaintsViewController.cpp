/*
 * Shows a complaint form: a bordered box holding a text view, a button showing the service phone
 * number, and a submit button that starts grey and disabled. The text view's delegate is this
 * screen, and each edit recolours and re-enables or disables the submit button. Submitting checks
 * that the text is not empty, then sends a feedback request; its success alert pops the screen
 * when its only button is pressed. The phone button asks for confirmation, then opens a tel URL.
 * The text view and submit button are found again by tag rather than held, so those tags must stay
 * unique within the view.
 */
#include "member/ComplaintsViewController.h"

#include "foundation/AppSettings.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// Used only when the settings lack ServicePhone or ServicePhoneDial: the first is shown on the
// button, the second is dialled.
constexpr const char* kDefaultServicePhone = "400-000-0000";
constexpr const char* kDefaultServicePhoneDial = "4000000000";
}  // namespace

std::shared_ptr<ComplaintsViewController> ComplaintsViewController::create() {
    return std::shared_ptr<ComplaintsViewController>(new ComplaintsViewController());
}

// Read from the settings on each call, so a changed value takes effect on the next load or dial.
std::string ComplaintsViewController::servicePhone() {
    return AppSettings::shared().string("ServicePhone", kDefaultServicePhone);
}

std::string ComplaintsViewController::servicePhoneDial() {
    return AppSettings::shared().string("ServicePhoneDial", kDefaultServicePhoneDial);
}

void ComplaintsViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("投诉");
    // Cached once at load for the button title and the confirmation alert, while buttonClick dials
    // a freshly read servicePhoneDial.
    callString = servicePhone();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem_Extension::itemWithImage(
        "back", "back", this, &ComplaintsViewController::leftBarButtonItem));

    const double W = Screen::main().width();
    // The 230-point box holds the 200-point text view at y = 15, leaving a 15-point margin below
    // it.
    auto box = std::make_shared<View>(Rect(10, 27.5, view()->frame().width() - 20, 230));
    box->setBackgroundColor(Color::white());
    box->layer().borderWidth = 0.5;
    box->layer().borderColor = UIColor_KNColor::colorWithR(228, 228, 228);
    box->layer().cornerRadius = 5;
    box->setClipsToBounds(true);
    view()->addSubview(box);

    auto text = std::make_shared<TextView>(Rect(15, 15, box->frame().width() - 30, 200));
    text->setFont(Font::systemFont(15));
    // Makes this screen receive shouldChangeTextInRange for each edit.
    text->setDelegate(std::static_pointer_cast<TextViewDelegate>(sharedAs<ComplaintsViewController>()));
    text->setTextAlignment(TextAlignment::Justified);
    text->setReturnKeyType(ReturnKeyType::Done);
    text->setTag(kTextViewTag);
    text->setBackgroundColor(Color::clear());
    box->addSubview(text);

    // Placed 20 points below the box: y = 27.5 + 230 + 20 = 277.5.
    auto call = Button::create(ButtonType::Custom, Rect(10, box->frame().maxY() + 20, W - 20, 20));
    call->setBackgroundColor(Color::clear());
    call->setTitle("客服电话：" + callString);
    call->titleLabel()->setFont(Font::systemFont(13));
    call->setTitleColor(Color::black());
    call->addTarget(this, &ComplaintsViewController::buttonClick, ControlEvent::TouchUpInside);
    view()->addSubview(call);

    // Placed 20 points below the phone button: y = 277.5 + 20 + 20 = 317.5.
    auto submit = Button::create(ButtonType::Custom, Rect(10, call->frame().maxY() + 20, W - 20, 50));
    submit->layer().cornerRadius = 5;
    submit->setClipsToBounds(true);
    submit->setTag(kSubmitTag);
    submit->setTitle("提交");
    submit->titleLabel()->setFont(Font::systemFont(18));
    submit->setBackgroundColor(UIColor_KNColor::colorWithR(204, 204, 204));
    // Stays grey and disabled until the first edit that is not a clearing edit at position 0.
    submit->setUserInteractionEnabled(false);
    submit->addTarget(this, &ComplaintsViewController::buttonPressedClick, ControlEvent::TouchUpInside);
    view()->addSubview(submit);
}

void ComplaintsViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // The tab bar is hidden for as long as this screen is shown and restored in viewWillDisappear.
    setTabBarHidden(true);
}

void ComplaintsViewController::viewWillDisappear(bool animated) {
    QV_ViewController::viewWillDisappear(animated);
    setTabBarHidden(false);
}

std::shared_ptr<TextView> ComplaintsViewController::textView() {
    // Null when the tag is missing or names a view that is not a TextView; every caller checks for
    // this.
    return std::dynamic_pointer_cast<TextView>(view()->viewWithTag(kTextViewTag));
}

std::shared_ptr<View> ComplaintsViewController::submitButton() { return view()->viewWithTag(kSubmitTag); }

void ComplaintsViewController::leftBarButtonItem() {
    // Dismisses the keyboard before popping the screen.
    if (auto text = textView(); text && text->isFirstResponder()) text->resignFirstResponder();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void ComplaintsViewController::touchesBegan() {
    if (auto text = textView()) text->resignFirstResponder();
}

bool ComplaintsViewController::shouldChangeTextInRange(TextView& text, TextRange range,
                                                       const std::string& replacement) {
    // The look follows the edit, not the text it leaves.
    if (auto submit = submitButton()) {
        // Only the edit decides this: deleting the first character greys the button even when text
        // remains after it, while any other edit lights it.
        const bool clearsTheStart = range.location == 0 && QV_CommonTool::isEmpty(replacement);
        submit->setBackgroundColor(clearsTheStart ? UIColor_KNColor::colorWithR(204, 204, 204)
                                                  : UIColor_KNColor::themeColor());
        submit->setUserInteractionEnabled(!clearsTheStart);
    }
    // The Done key types "\n", which dismisses the keyboard and is refused, so no newline enters
    // the text.
    if (replacement == "\n") {
        text.resignFirstResponder();
        return false;
    }
    return true;
}

void ComplaintsViewController::buttonPressedClick() {
    auto text = textView();
    if (!text) return;
    if (text->isFirstResponder()) text->resignFirstResponder();
    // The button can be enabled while the text is empty, because enabling follows edits, so
    // emptiness is checked again here.
    if (text->text().empty()) {
        QV_UIAlertView::showMessage("投诉内容不能为空。", "确定");
        return;
    }
    sendRequest();
}

void ComplaintsViewController::sendRequest() {
    auto text = textView();
    if (!text) return;
    auto request = ShopRequest::bareApi("member_feedback", "feedback_add");
    request.set("content", text->text());
    request.set("userid", Session::userid());
    request.set("client_type", "ios");
    request.set("store_id", ShopRequest::storeId());
    StandardOptions options;
    // The standard session-end handling and error alert are turned off, and only a success handler
    // is passed.
    options.handlesSessionEnd = false;
    options.alertOnError = false;
    // Weak, so a pending reply or an open alert does not keep the screen alive; if the screen is
    // gone, nothing is popped.
    std::weak_ptr<ComplaintsViewController> weak = sharedAs<ComplaintsViewController>();
    sendStandard(request, replyScreen(), options, {[weak](const Json&) {
                                                        auto alert = QV_UIAlertView::showMessage(
                                                            "感谢您的建议或意见，我们将尽快处理您的反馈。", "确定");
                                                        alert->clickBlock = [weak](QV_UIAlertView&, long index) {
                                                            auto self = weak.lock();
                                                            // The alert has a single button, at index 0.
                                                            if (!self || index != 0) return;
                                                            if (auto nav = self->navigationController())
                                                                nav->popViewControllerAnimated(true);
                                                        };
                                                    },
                                                    {}, {}});
}

void ComplaintsViewController::buttonClick() {
    // Index 0 is the cancel button and index 1 is the call button.
    auto alert = QV_UIAlertView::showMessage("是否呼叫" + callString, "取消", "呼叫");
    alert->clickBlock = [](QV_UIAlertView&, long index) {
        if (index == 1) Application::shared().openURL("tel://" + servicePhoneDial());
    };
}
