#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/QV_ViewController.h"
#include "foundation/ShopRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

// The pieces the account forms share.

// Their hints stand 200 pt above the usual place.
inline constexpr double kAccountHintOffset = -200;

// A white row with a 1-pt grey border and corner radius 5 at `rowFrame` on
// `parent`: a black 14-pt label of width 60 at `labelX`, a grey 1 x 30 line
// right after it, and the row's 14-pt text field from x 100, `fieldWidth`
// wide, tagged `tag`, with return key "Done". Answers the field.
std::shared_ptr<platform::TextField> addAccountFormRow(platform::View& parent, platform::Rect rowFrame, double labelX,
                                                       const std::string& label, const std::string& placeholder,
                                                       double fieldWidth, long tag,
                                                       std::weak_ptr<platform::TextFieldDelegate> delegate);

// The forms' submit button: white 17-pt title on the theme colour, corner radius 5.
std::shared_ptr<platform::Button> accountSubmitButton(const std::string& title, platform::Rect frame);

// A form's submit request: `button` takes touches again once the reply or the
// failure lands, also after the member left (the reply keeps the screen);
// "00" runs `success`; any other code shows its repMsg ("03" too); no reply
// shows the network hint 200 pt higher.
void sendAccountSubmit(const ShopRequest& request, const std::shared_ptr<ShopReplyScreen>& screen,
                       const std::shared_ptr<platform::Button>& button,
                       std::function<void(const nlohmann::ordered_json& reply)> success);

// A request whose loading overlay covers the screen's whole navigation
// controller (bars included), or the screen when it has none. The login gate,
// when asked for, comes first.
bool sendOverNavigation(const ShopRequest& request, platform::ViewController& screen,
                        const std::shared_ptr<ShopReplyScreen>& replies, StandardOptions options,
                        StandardHandlers handlers);
