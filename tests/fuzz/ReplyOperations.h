#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fuzz/FuzzApp.h"

namespace fuzz {

// Every operation the client sends to the store, as the reply fuzzer reaches
// it: the request whose reply is the fuzzer's input, how the user gets the
// screen that sends it showing, and what the user may do next with the reply
// on screen (turn to the next page, tap the alert's button). Any other request
// on the way gets the sample store's reply.
//
// A new operation adds one row here (see the README's section on fuzzing).
struct ReplyOperation {
    // The request's key: "act/op" on the main interface, the reqCode on the second.
    std::string name;
    // From a reset client to the request being sent (launched, tapped to).
    std::function<void(FuzzApp&)> show;
    // Optional: after the reply was handled.
    std::function<void(FuzzApp&)> then;
    // Where two screens send the same operation, the one this row opens
    // ("cashier"): the input's first line is then "<name> <screen>".
    std::string screen;

    std::string inputName() const { return screen.empty() ? name : name + " " + screen; }
};

const std::vector<ReplyOperation>& replyOperations();

}  // namespace fuzz
