/*
 * Implements the recording share service: a singleton that keeps the registered platforms and
 * their configurations and holds at most one open share sheet and one sign-in, each waiting for a
 * test or the driver to answer it. showShareActionSheet and getUserInfo append a record to shares_
 * or signIns_ and store the pending request with its handler. answerPendingShare and
 * answerPendingSignIn update that record, clear the request unless the answer is Begin, and then
 * call the handler. A request that cannot start fails through a handler posted to the main run
 * loop, which runs it after the caller returns.
 */
#include "platform/kits/ShareService.h"

#include <algorithm>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// The provider a target belongs to: the friends and moments of WeChat are
// WeChat, the space and friends of QQ are QQ.
int parentPlatform(int platform) {
    // Registration lists parent ids, so for example WeChatTimeline counts as active when WeChat is
    // registered; any other id is its own parent.
    switch (platform) {
        case SharePlatform::WeChatSession:
        case SharePlatform::WeChatTimeline:
            return SharePlatform::WeChat;
        case SharePlatform::QZone:
        case SharePlatform::QQFriend:
            return SharePlatform::QQ;
        default:
            return platform;
    }
}

const char* authTypeName(ShareAuthType type) {
    switch (type) {
        case ShareAuthType::SSO:
            return "sso";
        case ShareAuthType::Web:
            return "web";
        case ShareAuthType::Both:
            return "both";
    }
    // Reached only for a value outside the enum.
    return "both";
}

// Secrets never leave the service: a dump says only whether one was given.
Json secretMark(const std::string& secret) {
    // An empty secret dumps as "", and any other secret as "<set>", so the value itself never
    // appears.
    return secret.empty() ? "" : "<set>";
}

Json imageJson(const Image& image) {
    // A null image dumps as JSON null; any other image dumps as its description text.
    return image.isNull() ? Json(nullptr) : Json(image.description());
}

Json platformList(const std::vector<int>& platforms) {
    Json list = Json::array();
    for (int platform : platforms) list.push_back(sharePlatformName(platform));
    return list;
}

}  // namespace

std::string sharePlatformName(int platform) {
    switch (platform) {
        case SharePlatform::SinaWeibo:
            return "SinaWeibo";
        case SharePlatform::QZone:
            return "QZone";
        case SharePlatform::WeChatSession:
            return "WeChatSession";
        case SharePlatform::WeChatTimeline:
            return "WeChatTimeline";
        case SharePlatform::QQFriend:
            return "QQFriend";
        case SharePlatform::WeChat:
            return "WeChat";
        case SharePlatform::QQ:
            return "QQ";
        default:
            // Ids without a name print as their number, so 99 becomes "99".
            return std::to_string(platform);
    }
}

const char* shareResponseStateName(ShareResponseState state) {
    switch (state) {
        case ShareResponseState::Begin:
            return "begin";
        case ShareResponseState::Success:
            return "success";
        case ShareResponseState::Fail:
            return "fail";
        case ShareResponseState::Cancel:
            return "cancel";
    }
    return "fail";
}

// The match is exact and case-sensitive against the lowercase names, so "Success" gives nothing.
std::optional<ShareResponseState> shareResponseStateNamed(std::string_view name) {
    for (ShareResponseState state : {ShareResponseState::Begin, ShareResponseState::Success,
                                     ShareResponseState::Fail, ShareResponseState::Cancel}) {
        if (name == shareResponseStateName(state)) return state;
    }
    return std::nullopt;
}

const char* shareContentTypeName(ShareContentType type) {
    switch (type) {
        case ShareContentType::Auto:
            return "auto";
        case ShareContentType::Text:
            return "text";
        case ShareContentType::Image:
            return "image";
        case ShareContentType::WebPage:
            return "webpage";
    }
    return "auto";
}

// Each setup overwrites only its own fields. This one leaves authType as it was, so a config
// filled by one setup and then another keeps the union of the fields.
void SharePlatformConfig::setupWeChat(std::string id, std::string secret) {
    appId = std::move(id);
    appSecret = std::move(secret);
}

void SharePlatformConfig::setupQQ(std::string id, std::string key, ShareAuthType auth) {
    appId = std::move(id);
    appKey = std::move(key);
    authType = auth;
}

void SharePlatformConfig::setupSinaWeibo(std::string key, std::string secret, std::string redirect,
                                         ShareAuthType auth) {
    appKey = std::move(key);
    appSecret = std::move(secret);
    redirectUri = std::move(redirect);
    authType = auth;
}

void ShareParams::setupShareParams(std::string text_, std::vector<Image> images_, std::string url_,
                                   std::string title_, ShareContentType type_) {
    text = std::move(text_);
    images = std::move(images_);
    url = std::move(url_);
    title = std::move(title_);
    type = type_;
}

void ShareParams::setupQQParams(std::string text_, std::string title_, std::string url_,
                                Image thumbImage, Image image, ShareContentType type_,
                                int platformSubType) {
    // One entry per subtype; a second call for the same subtype replaces the first.
    qqParams[platformSubType] =
        QQShareParams{std::move(text_),      std::move(title_), std::move(url_),
                      std::move(thumbImage), std::move(image),  type_};
}

Json ShareParams::toJson() const {
    Json imageList = Json::array();
    for (const Image& image : images) imageList.push_back(imageJson(image));
    Json qq = Json::object();
    // qqParams is keyed by int id, so the targets dump in id order under their names.
    for (const auto& [target, p] : qqParams) {
        qq[sharePlatformName(target)] = Json{{"text", p.text},
                                             {"title", p.title},
                                             {"url", p.url},
                                             {"thumbImage", imageJson(p.thumbImage)},
                                             {"image", imageJson(p.image)},
                                             {"type", shareContentTypeName(p.type)}};
    }
    return Json{{"text", text},
                {"images", imageList},
                {"url", url},
                {"title", title},
                {"type", shareContentTypeName(type)},
                {"clientShare", useClientShare},
                {"qq", qq}};
}

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

// Replaces the platform list and clears every config and connected kit. For each platform in list
// order, it runs the import callback and then the configuration callback. With no configuration
// callback, no configs are stored and state() shows none. A platform listed twice gets both
// callbacks twice and keeps the second config.
void ShareService::registerApp(const std::string& appKey, const std::vector<int>& activePlatforms,
                               ImportHandler onImport, ConfigurationHandler onConfiguration) {
    registered_ = true;
    appKey_ = appKey;
    platforms_ = activePlatforms;
    configs_.clear();
    kits_.clear();
    for (int platform : platforms_) {
        if (onImport) onImport(platform);
        if (onConfiguration) {
            SharePlatformConfig config;
            onConfiguration(platform, config);
            configs_[platform] = std::move(config);
        }
    }
}

// A later call for the same platform replaces the kit name, and the next registerApp drops all of
// them.
void ShareService::connectPlatformKit(int platform, const std::string& kit) {
    kits_[platform] = kit;
}

// The pointer refers into configs_ and is invalidated by the next registerApp, which clears the
// map.
const SharePlatformConfig* ShareService::platformConfig(int platform) const {
    auto it = configs_.find(platform);
    return it == configs_.end() ? nullptr : &it->second;
}

// The parent must be registered itself. With only QZone registered, isActive(QZone) is false,
// because QZone's parent is QQ and QQ is not in the list.
bool ShareService::isActive(int platform) const {
    const int parent = parentPlatform(platform);
    return std::find(platforms_.begin(), platforms_.end(), parent) != platforms_.end();
}

std::shared_ptr<ShareSheet> ShareService::showShareActionSheet(const std::shared_ptr<View>& anchor,
                                                               const std::vector<int>& items,
                                                               const ShareParams& params,
                                                               ShareStateHandler onStateChanged) {
    // A new sheet replaces the one still open; its owner hears it was cancelled.
    if (pendingShare_) answerPendingShare(ShareResponseState::Cancel);

    std::vector<int> offered;
    // An empty item list offers every registered platform. Either way, each item is filtered
    // through isActive and keeps its order.
    for (int platform : items.empty() ? platforms_ : items) {
        if (isActive(platform)) offered.push_back(platform);
    }
    auto sheet = std::make_shared<ShareSheet>();
    Json record{{"items", platformList(offered)}, {"params", params.toJson()}};
    // The anchor is recorded only by class name; a null anchor records null.
    record["anchor"] = anchor ? Json(anchor->className()) : Json(nullptr);

    if (offered.empty()) {
        // Nothing registered to share with: the service fails at once.
        record["state"] = "fail";
        shares_.push_back(std::move(record));
        if (onStateChanged) {
            // The handler is posted, so it runs on the main loop after this call returns, with
            // platform 0 and end set to true. The sheet returned never becomes pending.
            RunLoop::main().post([handler = std::move(onStateChanged)] {
                handler(ShareResponseState::Fail, 0,
                        ShareError{-1, "No platform is registered for sharing."}, true);
            });
        }
        return sheet;
    }
    record["state"] = "open";
    shares_.push_back(std::move(record));
    // Only an offer with at least one item becomes pending, which answerPendingShare relies on
    // when it picks items.front(). The anchor is kept weakly, so pendingShareAnchor() returns null
    // once the view is gone.
    pendingShare_ = PendingShare{anchor, offered, params, sheet, std::move(onStateChanged)};
    return sheet;
}

const ShareParams* ShareService::pendingShareParams() const {
    return pendingShare_ ? &pendingShare_->params : nullptr;
}

std::shared_ptr<View> ShareService::pendingShareAnchor() const {
    return pendingShare_ ? pendingShare_->anchor.lock() : nullptr;
}

bool ShareService::answerPendingShare(ShareResponseState state, int platform,
                                      const std::string& errorDescription) {
    if (!pendingShare_) return false;
    // Platform 0 stands for the first offered item.
    if (platform == 0) platform = pendingShare_->items.front();
    std::optional<ShareError> error;
    if (state == ShareResponseState::Fail) error = ShareError{-1, errorDescription};
    // Begin leaves the sheet open and can be followed by another answer; every other state ends
    // it.
    const bool end = state != ShareResponseState::Begin;

    // While a share is pending, its record is the last one in shares_, because every later call to
    // showShareActionSheet first cancels the pending share and only then appends its own record.
    Json& record = shares_.back();
    record["state"] = shareResponseStateName(state);
    record["platform"] = sharePlatformName(platform);

    // The sheet closes before its owner hears the outcome, so the owner may
    // open another one from its handler.
    ShareStateHandler handler = pendingShare_->handler;
    if (end) pendingShare_.reset();
    if (handler) handler(state, platform, error, end);
    return true;
}

void ShareService::getUserInfo(int platform, UserHandler onStateChanged) {
    // A sign-in still open is given up for the new one.
    if (pendingSignIn_) answerPendingSignIn(ShareResponseState::Cancel);
    signIns_.push_back({{"platform", sharePlatformName(platform)}, {"state", "open"}});
    // Activity is checked through the parent, as for sheets. An inactive platform records "fail"
    // and posts a handler with a user whose only field set is platform.
    if (!isActive(platform)) {
        signIns_.back()["state"] = "fail";
        if (onStateChanged) {
            RunLoop::main().post([platform, handler = std::move(onStateChanged)] {
                SocialUser none;
                none.platform = platform;
                handler(ShareResponseState::Fail, none,
                        ShareError{-1, "The platform is not registered."});
            });
        }
        return;
    }
    // Keeps the record's index rather than relying on back(), because the record is looked up
    // again only when the answer arrives.
    pendingSignIn_ = PendingSignIn{platform, std::move(onStateChanged), signIns_.size() - 1};
}

void ShareService::cancelAuthorize(int platform) {
    // Only recorded, in call order; a pending sign-in is left as it is.
    cancelledAuthorizations_.push_back(platform);
}

std::optional<int> ShareService::pendingSignInPlatform() const {
    if (!pendingSignIn_) return std::nullopt;
    return pendingSignIn_->platform;
}

bool ShareService::answerPendingSignIn(ShareResponseState state, SocialUser user,
                                       const std::string& errorDescription) {
    if (!pendingSignIn_) return false;
    const int platform = pendingSignIn_->platform;
    // Any answer other than Success hands over an empty user, with only platform filled in from
    // the request.
    if (state != ShareResponseState::Success) user = SocialUser{};
    user.platform = platform;
    std::optional<ShareError> error;
    if (state == ShareResponseState::Fail) error = ShareError{-1, errorDescription};

    Json& record = signIns_[pendingSignIn_->record];
    record["state"] = shareResponseStateName(state);
    // The uid is recorded only on success, and a Begin answer still leaves the sign-in pending.
    if (state == ShareResponseState::Success) record["uid"] = user.uid;
    UserHandler handler = pendingSignIn_->handler;
    if (state != ShareResponseState::Begin) pendingSignIn_.reset();
    if (handler) handler(state, user, error);
    return true;
}

Json ShareService::state() const {
    Json configs = Json::object();
    // Configs dump in registration order, and platforms without a stored config are skipped.
    for (int platform : platforms_) {
        auto it = configs_.find(platform);
        if (it == configs_.end()) continue;
        const SharePlatformConfig& c = it->second;
        configs[sharePlatformName(platform)] =
            Json{{"appId", c.appId},
                 {"appKey", secretMark(c.appKey)},
                 {"appSecret", secretMark(c.appSecret)},
                 {"redirectUri", c.redirectUri},
                 {"authType", c.authType ? Json(authTypeName(*c.authType)) : Json(nullptr)}};
    }
    Json kits = Json::object();
    for (const auto& [platform, kit] : kits_) kits[sharePlatformName(platform)] = kit;
    Json pending = nullptr;
    if (pendingShare_) {
        pending = Json{
            {"items", platformList(pendingShare_->items)},
            {"directSharePlatforms", platformList(pendingShare_->sheet->directSharePlatforms)}};
    }
    return Json{{"registered", registered_},
                {"appKey", secretMark(appKey_)},
                {"platforms", platformList(platforms_)},
                {"configurations", configs},
                {"kits", kits},
                {"shares", shares_},
                {"pendingShare", pending},
                {"signIns", signIns_},
                {"cancelledAuthorizations", platformList(cancelledAuthorizations_)}};
}

// Assigning a fresh instance drops both pending requests without calling their handlers, and the
// singleton keeps its address.
void ShareService::reset() {
    *this = ShareService();
}

}  // namespace platform
