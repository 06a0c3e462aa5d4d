/*
 * Builds the rows and submit button shared by the account forms, plus two wrappers that finish in
 * sendStandard. addAccountFormRow and accountSubmitButton only assemble views and return the piece
 * the caller keeps. sendAccountSubmit fixes the options and handlers so the submit button takes
 * touches again on every outcome; the caller disables it before sending, as the baby form does.
 * sendOverNavigation runs the login gate and its own loading overlay before handing over.
 */
#include "account/AccountForm.h"

#include <nlohmann/json.hpp>

#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

// The label is always 60 wide, so the divider sits at labelX + 60 (labelX 10 puts it at x 70),
// while the field starts at x 100 whatever labelX is.
std::shared_ptr<TextField> addAccountFormRow(View& parent, Rect rowFrame, double labelX, const std::string& label,
                                             const std::string& placeholder, double fieldWidth, long tag,
                                             std::weak_ptr<TextFieldDelegate> delegate) {
    const Color line = Color::rgb(233, 233, 233);
    auto row = std::make_shared<View>(rowFrame);
    row->setBackgroundColor(Color::white());
    row->layer().borderWidth = 1;
    row->layer().borderColor = line;
    row->layer().cornerRadius = 5;
    // Clipping keeps the children inside the rounded corners.
    row->setClipsToBounds(true);
    parent.addSubview(row);

    auto title = std::make_shared<Label>(Rect(labelX, 0, 60, 50));
    title->setText(label);
    title->setTextColor(Color::black());
    title->setFont(Font::systemFont(14));
    title->setTextAlignment(TextAlignment::Left);
    row->addSubview(title);
    auto divider = std::make_shared<View>(Rect(title->frame().maxX(), 10, 1, 30));
    divider->setBackgroundColor(line);
    row->addSubview(divider);

    auto field = std::make_shared<TextField>(Rect(100, 0, fieldWidth, 50));
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(14));
    field->setBorderStyle(TextBorderStyle::None);
    field->setTextAlignment(TextAlignment::Left);
    field->setReturnKeyType(ReturnKeyType::Done);
    field->setTag(tag);
    // The delegate is held weakly, so the row never keeps it alive.
    field->setDelegate(std::move(delegate));
    row->addSubview(field);
    return field;
}

std::shared_ptr<Button> accountSubmitButton(const std::string& title, Rect frame) {
    auto button = Button::create(ButtonType::System, frame);
    button->setTitle(title);
    button->setTintColor(Color::white());
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(Font::systemFont(17));
    button->layer().cornerRadius = 5;
    button->setClipsToBounds(true);
    // The theme colour comes as a background image; clipping rounds that image's corners too.
    button->setBackgroundImage(QV_CommonTool::imageWithColor(Color::rgb(251, 124, 175)));
    return button;
}

void sendAccountSubmit(const ShopRequest& request, const std::shared_ptr<ShopReplyScreen>& screen,
                       const std::shared_ptr<Button>& button,
                       std::function<void(const nlohmann::ordered_json& reply)> success) {
    StandardOptions options;
    // The failure hint is turned off here because the failed handler shows its own, raised by
    // kAccountHintOffset.
    options.handlesSessionEnd = false;
    options.hintOnFailure = false;
    options.keepScreenAlive = true;
    // The failed handler holds the screen only weakly, so the hint shows only while the screen
    // still exists.
    std::weak_ptr<ShopReplyScreen> weak = screen;
    sendStandard(request, screen, options,
                 {.success =
                      [button, success = std::move(success)](const nlohmann::ordered_json& reply) {
                          button->setUserInteractionEnabled(true);
                          if (success) success(reply);
                      },
                  .refused = [button](const nlohmann::ordered_json&) { button->setUserInteractionEnabled(true); },
                  .failed =
                      [button, weak] {
                          button->setUserInteractionEnabled(true);
                          if (auto s = weak.lock()) s->showHint(kNetworkFailureHint, kAccountHintOffset);
                      }});
}

bool sendOverNavigation(const ShopRequest& request, ViewController& screen,
                        const std::shared_ptr<ShopReplyScreen>& replies, StandardOptions options,
                        StandardHandlers handlers) {
    // With the gate on and no one signed in, nothing is sent and no overlay appears; the caller
    // gets false.
    if (options.loginGate && Session::isSignedOut()) {
        replies->showLoginPrompt();
        return false;
    }
    // Cleared so sendStandard does not check the gate a second time.
    options.loginGate = false;
    if (options.loading) {
        auto nav = screen.navigationController();
        // The overlay goes on the navigation controller's view when there is one, so it covers the
        // bars.
        replies->showHudInView1(nav ? nav->view() : screen.view(), *options.loading);
        // Reset so sendStandard does not show a second overlay of its own.
        options.loading.reset();
    }
    return sendStandard(request, replies, std::move(options), std::move(handlers));
}
