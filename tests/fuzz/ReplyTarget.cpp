#include "fuzz/ReplyOperations.h"
#include "fuzz/Targets.h"

namespace fuzz {

// "<operation>[ <screen>]\n<reply body>": the operation's screen is brought up, its
// request answered with the body, and the user goes on as the row says.
int replyTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::string name = input.line();
    const ReplyOperation* operation = nullptr;
    for (const auto& row : replyOperations())
        if (row.inputName() == name) operation = &row;
    if (!operation) return 0;

    auto& app = FuzzApp::shared();
    app.reset();
    app.answer(operation->name, input.rest());
    operation->show(app);
    if (app.requestCount(operation->name) == 0)
        FuzzApp::fail(operation->name + " was never sent: its row no longer reaches it");
    if (operation->then) operation->then(app);
    app.advance(3);  // hints hide, timers run
    app.checkInvariants();
    return 0;
}

}  // namespace fuzz
