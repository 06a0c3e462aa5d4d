/*
 * Builds a three-row password form, checks it when the confirm button is pressed, asks for
 * confirmation in an alert and only then sends the change to the shop. Control runs from
 * buttonPressedClick to the alert's clickedButtonAtIndex and then to sendRequest. No copies of the
 * text are kept: each step looks the fields up by tag and reads them again. On success a dialog
 * reports it, and its button pops the screen.
 */
#include "account/ChangePasswordViewController.h"

#include "account/AccountForm.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;
using Json = nlohmann::ordered_json;

std::shared_ptr<ChangePasswordViewController> ChangePasswordViewController::create() {
    return std::shared_ptr<ChangePasswordViewController>(new ChangePasswordViewController());
}

// Gives null when no view under the root carries the tag or it is not a TextField, so the callers
// rely on viewDidLoad having built the form first.
std::shared_ptr<TextField> ChangePasswordViewController::field(long tag) {
    return std::dynamic_pointer_cast<TextField>(view()->viewWithTag(tag));
}

void ChangePasswordViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("修改登录密码");
    navigationItem().setLeftBarButtonItem(UIBarButtonItem_Extension::itemWithImage(
        "back", "back", this, &ChangePasswordViewController::leftBarButtonItem));

    // Rows sit 10 in from each side, are 50 high and start 60 apart from y 10, so the last row
    // ends at 180 and the button at 210 clears it.
    const double rowWidth = Screen::main().width() - 20;
    struct Row {
        double y;
        const char* label;
        const char* placeholder;
        long tag;
    };
    const Row rows[] = {{10, "当前密码", "请输入当前密码", kCurrentTag},
                        {70, "新密码", "请输入新密码", kNewTag},
                        {130, "确认密码", "请输入确认密码", kConfirmTag}};
    for (const auto& r : rows) {
        auto box = std::make_shared<View>(Rect(10, r.y, rowWidth, 50));
        box->setBackgroundColor(Color::white());
        box->layer().cornerRadius = 5;
        box->setClipsToBounds(true);
        box->layer().borderWidth = 1;
        box->layer().borderColor = Color::rgb(233, 233, 233);
        view()->addSubview(box);
        auto label = std::make_shared<Label>(Rect(10, 0, 65, 50));
        label->setText(r.label);
        label->setTextColor(Color::black());
        label->setFont(Font::systemFont(14));
        box->addSubview(label);
        auto line = std::make_shared<ImageView>(Rect(75, 10, 1, 30));
        line->setImage(Image::named("line_03.png"));
        box->addSubview(line);
        // The field starts right of the 65-wide label and the divider at 75, and fills the rest of
        // the row.
        auto input = std::make_shared<TextField>(Rect(100, 0, rowWidth - 100, 50));
        input->setPlaceholder(r.placeholder);
        input->setSecureTextEntry(true);
        input->setFont(Font::systemFont(14));
        input->setTextAlignment(TextAlignment::Left);
        input->setClearButtonMode(TextFieldViewMode::WhileEditing);
        input->setReturnKeyType(ReturnKeyType::Done);
        input->setTag(r.tag);
        // Every field reports to this screen, so Return in any of them ends editing through
        // textFieldShouldReturn.
        input->setDelegate(sharedAs<TextFieldDelegate>());
        box->addSubview(input);
    }
    auto confirm = accountSubmitButton("确认", {10, 210, view()->frame().width() - 20, 45});
    confirm->setTag(kButtonTag);
    confirm->addTarget(this, &ChangePasswordViewController::buttonPressedClick, ControlEvent::TouchUpInside);
    view()->addSubview(confirm);

    // A tap anywhere on the view ends editing; with cancelsTouchesInView false the same tap still
    // reaches the fields and the button.
    auto tap = std::make_shared<TapGestureRecognizer>(this, &ChangePasswordViewController::touchesBegan);
    tap->cancelsTouchesInView = false;
    view()->addGestureRecognizer(tap);
}

void ChangePasswordViewController::leftBarButtonItem() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool ChangePasswordViewController::textFieldShouldReturn(TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void ChangePasswordViewController::touchesBegan() {
    // Only the field holding the keyboard is asked to give it up; a tag that finds no field is
    // skipped.
    for (long tag : {kCurrentTag, kNewTag, kConfirmTag})
        if (auto input = field(tag); input && input->isFirstResponder()) input->resignFirstResponder();
}

void ChangePasswordViewController::buttonPressedClick(Button& sender) {
    // Only the button tagged kButtonTag gets past here.
    if (sender.tag() != kButtonTag) return;
    const std::string current = field(kCurrentTag)->text();
    const std::string next = field(kNewTag)->text();
    const std::string again = field(kConfirmTag)->text();
    // Any empty field stops the flow before the two new entries are compared. The current password
    // is compared with nothing on this screen.
    if (QV_CommonTool::isEmpty(current) || QV_CommonTool::isEmpty(next) || QV_CommonTool::isEmpty(again)) {
        showHint("请填写完全部信息", kAccountHintOffset);
        return;
    }
    if (again != next) {
        showHint("两次输入的密码不一致", kAccountHintOffset);
        return;
    }
    // Nothing is sent yet: the member's answer comes back through clickedButtonAtIndex.
    auto alert = std::make_shared<AlertView>("提示", "是否确认修改密码", sharedAs<AlertViewDelegate>(),
                                             std::string("取消"), std::vector<std::string>{"确定"});
    alert->show();
}

void ChangePasswordViewController::clickedButtonAtIndex(AlertView&, long buttonIndex) {
    // Index 1 is "确定", the one button listed after the "取消" cancel title.
    if (buttonIndex == 1) sendRequest();
}

void ChangePasswordViewController::sendRequest() {
    const auto request = ShopRequest::storeApi("member_index", "edit_password")
                             .set("old_password", field(kCurrentTag)->text())
                             .set("password", field(kNewTag)->text())
                             .set("password_confirm", field(kConfirmTag)->text());
    StandardOptions options;
    options.handlesSessionEnd = false;
    // The closures hold only a weak pointer, so a screen already closed when the reply or the
    // dialog's button arrives is left alone.
    std::weak_ptr<ChangePasswordViewController> weak = sharedAs<ChangePasswordViewController>();
    sendOverNavigation(request, *this, sharedAs<ShopReplyScreen>(), options, {.success = [weak](const Json&) {
                           AlertDialog::show("提示", "密码修改成功，下次登录请使用新密码。", std::string("确定"), {}, {},
                                             [weak](AlertDialog&, long) {
                                                 auto screen = weak.lock();
                                                 if (!screen) return;
                                                 if (auto nav = screen->navigationController())
                                                     nav->popViewControllerAnimated(true);
                                             });
                       }});
}
