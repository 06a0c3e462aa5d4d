#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"
#include "platform/net/Params.h"

// How every screen talks to the store server.
//
// Main interface: POST <ServerBaseURL>api/index.php?act=<area>&op=<name>, form
// fields. Second interface: GET <ServerBaseURL>app/<area>/<name>.action with
// the launch's device fields, reqCode and an empty sign. Both answer with the
// envelope {"repCode", "repMsg", "listData"}.

// "api/index.php?act=<act>&op=<op>" and the same after the base address.
std::string apiPath(const std::string& act, const std::string& op);
std::string apiURL(const std::string& act, const std::string& op);
// The few operations the server names by "act" alone ("api/index.php?act=goods_class").
std::string apiPath(const std::string& act);
std::string apiURL(const std::string& act);
// The second interface's path for an operation code ("0202" →
// "app/product/getGoodsDetail.action"); empty for an unknown code.
std::string actionPath(const std::string& reqCode);
std::string actionURL(const std::string& reqCode);
// A page of the store's web site: the base address followed by `path`.
std::string pageURL(const std::string& path);

// The reply envelope.
namespace Envelope {
using Json = nlohmann::ordered_json;
inline constexpr const char* kSuccess = "00";
inline constexpr const char* kNotBound = "01";
inline constexpr const char* kSessionEnded = "03";
// "%@" of repCode ("(null)" when missing).
std::string repCode(const Json& reply);
// The server's message as the shopper reads it: empty when the reply has none.
std::string repMsg(const Json& reply);
// listData, or nullptr when missing.
const Json* listData(const Json& reply);
bool isSuccess(const Json& reply);
}  // namespace Envelope

// One request as a screen builds it: the address, the fields in order, and
// how it is sent. A field whose value is missing is left out.
class ShopRequest {
public:
    using Json = nlohmann::ordered_json;

    // Main interface with the stored `userid` and the store record's
    // `store_id`, each only when present.
    static ShopRequest api(const std::string& act, const std::string& op);
    // The same fields the other way round: `store_id`, then `userid`.
    static ShopRequest storeApi(const std::string& act, const std::string& op);
    // Main interface without the member's fields.
    static ShopRequest bareApi(const std::string& act, const std::string& op);
    // Main interface, an operation without "op", without the member's fields.
    static ShopRequest bareApi(const std::string& act);
    // Second interface: the launch's `device` and `deviceType`, `reqCode`,
    // `community` and `user` when asked for (and present). `sign` "" goes
    // last, after the operation's own fields.
    static ShopRequest action(const std::string& reqCode, bool withCommunity, bool withUser);
    // The store record's `communityId` (sent as "store_id" or "community"),
    // nullopt when no store is recorded.
    static std::optional<std::string> storeId();

    ShopRequest& set(const std::string& key, const std::string& value);
    ShopRequest& set(const std::string& key, const std::optional<std::string>& value);
    ShopRequest& set(const std::string& key, const char* value) { return set(key, std::string(value)); }
    ShopRequest& remove(const std::string& key);

    const std::string& url() const { return url_; }
    bool isAction() const { return isAction_; }
    // The operation as the store's log names it ("member_buy/buy_step2",
    // "goods_class", "0301"), which decides how it is sent (StoreOperations.h).
    const std::string& operation() const { return operation_; }
    // The fields as they will be sent (with `sign` last on the second interface).
    platform::Params fields() const;

    // Sends it, as a promise or a read as the operation is: one of the two
    // callbacks runs later, on the main loop.
    void send(platform::HttpClient::Success success, platform::HttpClient::Failure failure) const;
    // Image upload to a main-interface operation: `store_id` and `userid`,
    // then the JPEG twice, as the form field "imgFile" and as the file part
    // "imgFile" named "iconImg.png" with the content type "imgFile".
    void upload(const std::string& jpeg, platform::HttpClient::Success success,
                platform::HttpClient::Failure failure) const;

private:
    ShopRequest(std::string url, std::string operation, bool isAction)
        : url_(std::move(url)), operation_(std::move(operation)), isAction_(isAction) {}
    std::string url_;
    std::string operation_;
    bool isAction_;
    platform::Params params_;
};

// What the standard reactions need of a screen: its progress overlay, its
// hints, the server-message alert and the login prompt.
class ReplyScreen {
public:
    virtual ~ReplyScreen() = default;
    // showHudInView1:hint: on the screen's own view.
    virtual void showLoading(const std::string& caption) = 0;
    virtual void hideHud() = 0;
    virtual void showHint(const std::string& text) = 0;
    // The standard server-error alert: "提示", the message, "确定".
    virtual void showServerMessage(const std::string& repMsg) = 0;
    // The login prompt.
    virtual void showLoginPrompt() = 0;
};

inline constexpr const char* kLoadingCaption = "加载中...";
inline constexpr const char* kNetworkFailureHint = "网络状况较差，加载失败，建议刷新试试";
inline constexpr const char* kNoNetworkHint = "当前网络不可用，请检查您的网络设置。";

struct StandardOptions {
    // The overlay's caption; nullopt shows none (background requests).
    std::optional<std::string> loading = kLoadingCaption;
    // Stop with the login prompt when the stored member id is "0".
    bool loginGate = false;
    // "03" (the member's session has ended) shows the login prompt. Only the
    // screens that tell "03" apart set it; everywhere else "03" is an ordinary
    // refusal and its repMsg shows in the standard alert.
    bool handlesSessionEnd = false;
    // Show the standard alert for codes other than "00" (and other than "03"
    // when the screen handles it).
    bool alertOnError = true;
    // Show the standard hint when the request fails.
    bool hintOnFailure = true;
    // The reply keeps the screen alive until it has run; otherwise a closed
    // screen's reply is dropped.
    bool keepScreenAlive = false;
};

struct StandardHandlers {
    // "00": the whole reply (read listData through Envelope::listData).
    std::function<void(const nlohmann::ordered_json& reply)> success;
    // Any other code, after the standard reaction.
    std::function<void(const nlohmann::ordered_json& reply)> refused;
    // No reply (no connection, time-out, bad reply), after the standard hint.
    std::function<void()> failed;
};

// The standard request of a screen: login gate, loading overlay, send, then
// hideHud first in both callbacks and the standard reactions. Answers false
// when the login gate stopped it (nothing was sent).
bool sendStandard(const ShopRequest& request, const std::shared_ptr<ReplyScreen>& screen,
                  StandardOptions options, StandardHandlers handlers);
// The same as an image upload.
bool uploadStandard(const ShopRequest& request, const std::string& jpeg,
                    const std::shared_ptr<ReplyScreen>& screen, StandardOptions options,
                    StandardHandlers handlers);

// Paging of a list: `page` as text from "1", the refresh flag `isremo`.
class Pager {
public:
    std::string page = "1";
    bool isremo = false;

    // Pull down: page "1", rows replaced by a non-empty first page.
    void loadNew();
    // Pull up: the next page, appended.
    void loadMore();
    // A failed or refused page: back by one, unless it is "1".
    void stepBack();

    // Merges one page of rows: a non-empty page replaces all rows on a
    // refresh, else is appended; an empty page leaves everything as it is.
    template <class Row>
    void merge(std::vector<Row>& rows, std::vector<Row> pageRows) const {
        if (pageRows.empty()) return;
        if (isremo) rows.clear();
        for (auto& row : pageRows) rows.push_back(std::move(row));
    }

    // The handlers of one page request of a list screen, holding the screen
    // weakly: "00" hands the reply to `page`; a refused or failed page steps
    // the screen's pager back.
    template <class Screen>
    static StandardHandlers handlers(const std::shared_ptr<Screen>& screen, Pager Screen::*pager,
                                     std::function<void(Screen&, const nlohmann::ordered_json&)> page) {
        std::weak_ptr<Screen> weak = screen;
        auto stepBack = [weak, pager] {
            if (auto self = weak.lock()) ((*self).*pager).stepBack();
        };
        return {[weak, page = std::move(page)](const nlohmann::ordered_json& reply) {
                    if (auto self = weak.lock()) page(*self, reply);
                },
                [stepBack](const nlohmann::ordered_json&) { stepBack(); }, stepBack};
    }
};
