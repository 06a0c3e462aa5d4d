#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A payment request handed to the WeChat app, as the merchant's server prepared it.
struct WeChatPayReq {
    std::string appId;
    std::string partnerId;
    std::string prepayId;
    std::string package;
    std::string nonceStr;
    std::uint32_t timeStamp = 0;
    std::string sign;
};

// What the WeChat app answers when it returns to the client.
struct WeChatResp {
    enum class Kind { Payment, SendMessage, Auth, Other };
    Kind kind = Kind::Other;
    int errCode = 0;  // 0 success, -1 error, -2 cancelled by the user
    std::string errStr;
    std::string returnKey;  // payment responses only
};

const char* weChatRespKindName(WeChatResp::Kind kind);
// The kind of a name as weChatRespKindName writes it ("payment", ...).
std::optional<WeChatResp::Kind> weChatRespKindNamed(std::string_view name);

// The app's side of the WeChat kit: responses to requests it sent.
class WeChatApiDelegate {
  public:
    virtual ~WeChatApiDelegate() = default;
    virtual void onResp(const WeChatResp& resp) { (void)resp; }
};

// Stand-in for the WeChat client kit. It records the registration and every
// request, takes the URLs the WeChat app opens the client with (their scheme
// is the registered application id), and hands responses to the response
// delegate. A returning payment URL ("<appid>://pay/?returnKey=&ret=0") carries
// its error code and is answered to the delegate at once, as the kit does;
// tests and the driver can also answer with deliverResponse.
class WeChatKit {
  public:
    using Json = nlohmann::ordered_json;

    static WeChatKit& shared();

    // The app's id comes from its settings file; an empty id registers nothing.
    bool registerApp(const std::string& appId, const std::string& description);
    bool isRegistered() const { return !appId_.empty(); }
    const std::string& appId() const { return appId_; }

    // Whether the WeChat app is on the phone (a test switch; yes by default).
    bool isWXAppInstalled() const { return installed_; }
    void setWXAppInstalled(bool installed) { installed_ = installed; }

    // Answers whether the URL was the WeChat app's; a URL it takes makes
    // `delegate` the response delegate.
    bool handleOpenURL(const std::string& url, const std::shared_ptr<WeChatApiDelegate>& delegate);
    // Hands the request to the WeChat app: answers false when the kit is not
    // registered or the app is not installed. Every request is recorded.
    bool sendReq(const WeChatPayReq& request);
    const std::vector<WeChatPayReq>& sentRequests() const { return requests_; }

    void setResponseDelegate(const std::shared_ptr<WeChatApiDelegate>& delegate) {
        delegate_ = delegate;
    }
    std::shared_ptr<WeChatApiDelegate> responseDelegate() const { return delegate_.lock(); }

    // Tests and the driver: the WeChat app answers. Calls the response
    // delegate synchronously; answers whether one was there to hear it.
    bool deliverResponse(WeChatResp::Kind kind, int errCode, const std::string& errStr = "");
    bool deliverResponse(const WeChatResp& resp);

    Json state() const;
    void reset();

  private:
    std::string appId_;
    std::string description_;
    bool installed_ = true;
    std::weak_ptr<WeChatApiDelegate> delegate_;
    std::vector<WeChatPayReq> requests_;
    Json openedURLs_ = Json::array();
    Json responses_ = Json::array();
};

}  // namespace platform
