#include "foundation/Session.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/Targets.h"
#include "platform/kits/AlipayKit.h"
#include "platform/kits/WeChatKit.h"
#include "platform/ui/Application.h"

namespace fuzz {

// A byte choosing the stored pay style (ali, wechat, none) and the entry
// point; a byte for the WeChat answer's kind and one for its code; the
// address up to a newline; then what the Alipay app answers for a payment
// under way.
int urlsTarget(const std::uint8_t* data, std::size_t size) {
    InputReader input(data, size);
    const std::uint8_t choice = input.byte();
    const auto kind = static_cast<platform::WeChatResp::Kind>(input.byte() % 4);
    const int code = static_cast<std::int8_t>(input.byte());
    const std::string url = input.line();
    const std::string alipayAnswer = input.rest();

    auto& app = FuzzApp::shared();
    app.reset();
    app.returningMember();
    static const char* const kPayStyles[] = {"ali", "wechat", nullptr};
    if (const char* style = kPayStyles[choice % 3]) app.setDefault(SessionKey::payStyle, style);
    app.launch();

    auto& application = platform::Application::shared();
    auto delegate = application.delegate();
    if (!delegate) FuzzApp::fail("the app did not launch");
    switch ((choice / 3) % 3) {
        case 0:
            delegate->handleOpenURL(application, url);
            break;
        case 1:
            delegate->openURL(application, url, "com.tencent.xin", nullptr);
            break;
        default:
            delegate->openURL(application, url,
                              FuzzApp::Json{{platform::Application::kSourceApplicationKey, "com.alipay.iphoneclient"}});
            break;
    }
    app.settle();
    platform::WeChatKit::shared().deliverResponse(kind, code);
    auto answer = FuzzApp::Json::parse(alipayAnswer, nullptr, false);
    if (!answer.is_discarded()) platform::AlipayKit::shared().answerPendingPayment(answer);
    app.settle();
    app.checkInvariants();
    return 0;
}

}  // namespace fuzz
