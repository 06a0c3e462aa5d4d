/*
 * Builds shop requests of two kinds: api URLs from act and op, sent as POST forms, and action URLs
 * looked up from a request code, sent by GET with device fields and an empty sign field. A request
 * carries its URL, an operation name for the client's kind, and its parameters. runStandard wraps
 * a send in the standard reply handling: an optional login gate and loading overlay, then success,
 * refusal or failure routed to the screen and the caller's handlers. Pager keeps the page number
 * of list screens as text.
 */
#include "foundation/ShopRequest.h"

#include <map>

#include "foundation/AppSettings.h"
#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/StoreOperations.h"
#include "foundation/Value.h"

using platform::HttpClient;
using platform::HttpError;
using platform::Params;

std::string apiPath(const std::string& act, const std::string& op) {
    // Act "goods" with op "list", for example, gives "api/index.php?act=goods&op=list".
    return "api/index.php?act=" + act + "&op=" + op;
}

std::string apiURL(const std::string& act, const std::string& op) { return ServerBaseURL() + apiPath(act, op); }

std::string apiPath(const std::string& act) { return "api/index.php?act=" + act; }

std::string apiURL(const std::string& act) { return ServerBaseURL() + apiPath(act); }

std::string actionPath(const std::string& reqCode) {
    static const std::map<std::string, std::string> kPaths{
        {"0118", "app/luckdraw/getUserPrize.action"},
        {"0120", "app/product/getGoodsCategory.action"},
        {"0200", "app/product/getGoodsCategory.action"},
        {"0201", "app/product/getGoodsList.action"},
        {"0202", "app/product/getGoodsDetail.action"},
        {"0205", "app/product/getReaptWatchGoods.action"},
        {"0210", "app/tag/getBaseTag.action"},
        {"0301", "app/cart/addCart.action"},
        {"0409", "app/refund/applyRefund.action"},
        {"0413", "app/refund/produceRefund.action"},
        {"0414", "app/refund/getRefundList.action"},
        {"0415", "app/refund/getRefunddetail.action"},
        {"0502", "app/product/getGoodsListByActivityId.action"},
        {"0503", "app/product/getGoodsListByTime.action"},
    };
    auto it = kPaths.find(reqCode);
    // An unknown code gives "", so actionURL is then the base URL alone.
    return it == kPaths.end() ? std::string() : it->second;
}

std::string actionURL(const std::string& reqCode) { return ServerBaseURL() + actionPath(reqCode); }

std::string pageURL(const std::string& path) { return ServerBaseURL() + path; }

namespace Envelope {
std::string repCode(const Json& reply) { return textAt(reply, "repCode"); }
std::string repMsg(const Json& reply) { return shownTextAt(reply, "repMsg"); }
// Points into reply and is null when absent, so it is usable only while reply lives.
const Json* listData(const Json& reply) { return valueAt(reply, "listData"); }
// Success is decided by repCode alone, compared as text.
bool isSuccess(const Json& reply) { return repCode(reply) == kSuccess; }
}  // namespace Envelope

std::optional<std::string> ShopRequest::storeId() {
    auto record = QV_AppCache::addressVo();
    if (!record) return std::nullopt;
    // nullopt when no store record has been saved, such as before sign-in or guest entry.
    return record->communityId;
}

ShopRequest ShopRequest::api(const std::string& act, const std::string& op) {
    ShopRequest r = bareApi(act, op);
    r.set("userid", Session::userid());
    r.set("store_id", storeId());
    return r;
}

ShopRequest ShopRequest::storeApi(const std::string& act, const std::string& op) {
    ShopRequest r = bareApi(act, op);
    r.set("store_id", storeId());
    // The same two fields as api, set in the other order.
    r.set("userid", Session::userid());
    return r;
}

ShopRequest ShopRequest::bareApi(const std::string& act, const std::string& op) {
    // The operation name is "act/op", such as "goods/list"; no session fields are added.
    return ShopRequest(apiURL(act, op), act + "/" + op, false);
}

ShopRequest ShopRequest::bareApi(const std::string& act) { return ShopRequest(apiURL(act), act, false); }

ShopRequest ShopRequest::action(const std::string& reqCode, bool withCommunity, bool withUser) {
    ShopRequest r(actionURL(reqCode), reqCode, true);
    const Json device = Session::device();
    // Every device entry goes as text, then reqCode; community and user follow only when asked
    // for.
    for (const auto& [key, value] : device.items()) r.set(key, textOf(value));
    r.set("reqCode", reqCode);
    if (withCommunity) r.set("community", storeId());
    if (withUser) r.set("user", Session::userid());
    return r;
}

ShopRequest& ShopRequest::set(const std::string& key, const std::string& value) {
    params_.set(key, value);
    return *this;
}

ShopRequest& ShopRequest::set(const std::string& key, const std::optional<std::string>& value) {
    params_.set(key, value);
    return *this;
}

ShopRequest& ShopRequest::remove(const std::string& key) {
    params_.remove(key);
    return *this;
}

Params ShopRequest::fields() const {
    Params out = params_;
    if (isAction_) {
        out.remove("sign");
        // On action requests any sign the caller set is replaced by an empty one; api requests
        // keep their parameters as set.
        out.set("sign", std::string());
    }
    return out;
}

void ShopRequest::send(HttpClient::Success success, HttpClient::Failure failure) const {
    auto client = HttpClient::create();
    client->kind = requestKindOf(operation_);
    // Action requests go as GET, all others as POST.
    if (isAction_) client->GET(url_, fields(), std::move(success), std::move(failure));
    else client->POST(url_, fields(), std::move(success), std::move(failure));
}

void ShopRequest::upload(const std::string& jpeg, HttpClient::Success success, HttpClient::Failure failure) const {
    auto client = HttpClient::create();
    client->kind = requestKindOf(operation_);
    client->acceptableContentTypes = {"text/json", "text/html", "application/json"};
    std::vector<platform::UploadPart> parts{
        {"imgFile", "", "", jpeg},
        {"imgFile", "iconImg.png", "imgFile", jpeg},
    };
    client->POSTMultipart(url_, fields(), std::move(parts), std::move(success), std::move(failure));
}

namespace {
// Holds the screen weakly, or strongly when its reply keeps it alive.
class ScreenRef {
public:
    ScreenRef(const std::shared_ptr<ReplyScreen>& screen, bool strong)
        : weak_(screen), strong_(strong ? screen : nullptr) {}
    // A strong hold wins; otherwise the screen is there only while something else keeps it alive.
    std::shared_ptr<ReplyScreen> get() const { return strong_ ? strong_ : weak_.lock(); }

private:
    std::weak_ptr<ReplyScreen> weak_;
    std::shared_ptr<ReplyScreen> strong_;
};

using Sender = std::function<void(HttpClient::Success, HttpClient::Failure)>;

bool runStandard(const Sender& sendIt, const std::shared_ptr<ReplyScreen>& screen, StandardOptions options,
                 StandardHandlers handlers) {
    // The gate refuses before anything is shown or sent, and the caller gets false.
    if (options.loginGate && Session::isSignedOut()) {
        if (screen) screen->showLoginPrompt();
        return false;
    }
    if (screen && options.loading) screen->showLoading(*options.loading);
    ScreenRef ref(screen, options.keepScreenAlive);
    // One shared copy of the handlers serves both callbacks, whichever fires.
    auto shared = std::make_shared<StandardHandlers>(std::move(handlers));
    sendIt(
        [ref, options, shared](const nlohmann::ordered_json& reply) {
            auto s = ref.get();
            // With no screen given, or one already released, the reply is dropped: no HUD change
            // and no handler runs.
            if (!s) return;
            // The overlay is hidden before any branch, so every outcome clears it.
            s->hideHud();
            if (!reply.is_object()) {
                // Not an envelope at all: as good as no reply.
                if (options.hintOnFailure) s->showHint(kNetworkFailureHint);
                if (shared->failed) shared->failed();
                return;
            }
            if (Envelope::isSuccess(reply)) {
                if (shared->success) shared->success(reply);
                return;
            }
            // When the screen opts in, a session-ended code shows the login prompt in place of the
            // server message; the refused handler runs in every non-success case either way.
            if (Envelope::repCode(reply) == Envelope::kSessionEnded && options.handlesSessionEnd) {
                s->showLoginPrompt();
            } else if (options.alertOnError) {
                s->showServerMessage(Envelope::repMsg(reply));
            }
            if (shared->refused) shared->refused(reply);
        },
        [ref, options, shared](const HttpError&) {
            auto s = ref.get();
            if (!s) return;
            s->hideHud();
            if (options.hintOnFailure) s->showHint(kNetworkFailureHint);
            if (shared->failed) shared->failed();
        });
    return true;
}
}  // namespace

bool sendStandard(const ShopRequest& request, const std::shared_ptr<ReplyScreen>& screen, StandardOptions options,
                  StandardHandlers handlers) {
    // The request is captured by reference; runStandard calls send before it returns, while the
    // reference is still valid.
    return runStandard([&request](auto ok, auto fail) { request.send(std::move(ok), std::move(fail)); }, screen,
                       std::move(options), std::move(handlers));
}

bool uploadStandard(const ShopRequest& request, const std::string& jpeg, const std::shared_ptr<ReplyScreen>& screen,
                    StandardOptions options, StandardHandlers handlers) {
    return runStandard(
        [&request, &jpeg](auto ok, auto fail) { request.upload(jpeg, std::move(ok), std::move(fail)); }, screen,
        std::move(options), std::move(handlers));
}

void Pager::loadNew() {
    isremo = true;
    // isremo true marks a reload from the first page.
    page = "1";
}

void Pager::loadMore() {
    isremo = false;
    // "3", for example, becomes "4".
    page = format("%d", intValueOf(page) + 1);
}

void Pager::stepBack() {
    // Never steps below "1": "2" becomes "1", and "1" stays.
    if (page != "1") page = format("%d", intValueOf(page) - 1);
}
