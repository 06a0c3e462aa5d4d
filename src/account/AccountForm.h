#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

// The pieces the account forms share.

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
