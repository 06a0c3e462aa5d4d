#include <string>

#include "fuzz/ReplyOperations.h"
#include "fuzz/Targets.h"

namespace fuzz {

namespace {
// The user defaults and the store record after any walk through the sample
// shop (under 300 bytes), with room to spare; on top, two bytes for every byte
// of the reply.
constexpr std::uintmax_t kSampleShopStored = 1024;
constexpr std::uintmax_t kStoredPerReplyByte = 2;
}  // namespace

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
    const std::string body = input.rest();
    app.answer(operation->name, body);
    operation->show(app);
    if (app.requestCount(operation->name) == 0)
        FuzzApp::fail(operation->name + " was never sent: its row no longer reaches it");
    if (operation->then) operation->then(app);
    app.advance(3);  // hints hide, timers run
    app.checkInvariants();
    // What the client keeps of a reply grows with the reply at most: a text
    // that is a list keeps nothing of its nesting.
    const std::uintmax_t stored = app.storedBytes();
    if (stored > kSampleShopStored + kStoredPerReplyByte * body.size())
        FuzzApp::fail("a reply of " + std::to_string(body.size()) + " bytes left " + std::to_string(stored) +
                      " bytes in the user defaults and the store record");
    return 0;
}

}  // namespace fuzz
