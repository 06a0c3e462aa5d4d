#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Image.h"

namespace platform {

class View;

// The share service's platform codes.
namespace SharePlatform {
inline constexpr int SinaWeibo = 1;
inline constexpr int QZone = 6;  // QQ's space: a target of QQ's own parameters
inline constexpr int WeChatSession = 22;
inline constexpr int WeChatTimeline = 23;
inline constexpr int QQFriend = 24;
inline constexpr int WeChat = 997;
inline constexpr int QQ = 998;
}  // namespace SharePlatform

// Name of a platform code for dumps ("WeChat", "QQ", ...; the number otherwise).
std::string sharePlatformName(int platform);

enum class ShareAuthType { SSO, Web, Both };
enum class ShareContentType { Auto = 0, Text = 1, Image = 2, WebPage = 3 };
// The states a share or a sign-in passes through, as the service reports them.
enum class ShareResponseState { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };

const char* shareResponseStateName(ShareResponseState state);
// The state of a name as shareResponseStateName writes it ("success", ...).
std::optional<ShareResponseState> shareResponseStateNamed(std::string_view name);
const char* shareContentTypeName(ShareContentType type);

struct ShareError {
    int code = 0;
    std::string description;  // what the screens show with "%@"
};

// One platform's settings as the app gives them at registration. The app
// reads every value from its settings file; the service keeps them only in
// memory and never shows the secrets.
struct SharePlatformConfig {
    std::string appId;
    std::string appKey;
    std::string appSecret;
    std::string redirectUri;
    std::optional<ShareAuthType> authType;

    void setupWeChat(std::string id, std::string secret);
    void setupQQ(std::string id, std::string key, ShareAuthType auth);
    void setupSinaWeibo(std::string key, std::string secret, std::string redirect,
                        ShareAuthType auth);
};

// QQ's own parameters for one of its targets (the space or a friend).
struct QQShareParams {
    std::string text;
    std::string title;
    std::string url;
    Image thumbImage;
    Image image;  // null: none
    ShareContentType type = ShareContentType::Auto;
};

// What a share hands over.
struct ShareParams {
    std::string text;
    std::vector<Image> images;
    std::string url;
    std::string title;
    ShareContentType type = ShareContentType::Auto;
    // Share through the provider's own app when it is installed.
    bool useClientShare = false;
    // Per-platform parameters, keyed by the target platform's code.
    std::map<int, QQShareParams> qqParams;

    void setupShareParams(std::string text, std::vector<Image> images, std::string url,
                          std::string title, ShareContentType type);
    void setupQQParams(std::string text, std::string title, std::string url, Image thumbImage,
                       Image image, ShareContentType type, int platformSubType);
    void enableUseClientShare() { useClientShare = true; }

    nlohmann::ordered_json toJson() const;
};

// The sheet the service shows; the caller may add platforms that share
// straight away, without the editing screen.
struct ShareSheet {
    std::vector<int> directSharePlatforms;
};

// A provider account as a social sign-in reports it.
struct SocialUser {
    int platform = 0;
    std::string uid;
    std::string nickname;
    std::string icon;
    int gender = 0;  // 0 male, 1 female, 2 unknown
    std::string credentialToken;
    nlohmann::ordered_json rawData = nlohmann::ordered_json::object();
};

// Stand-in for the social share and sign-in service client. It keeps what the
// app registered and asked for; the share sheet and the sign-in wait until a
// test or the driver answers them, as the person in front of the provider's
// app would. Answers run synchronously on the caller's thread (the main loop).
class ShareService {
  public:
    using Json = nlohmann::ordered_json;
    using ImportHandler = std::function<void(int platform)>;
    using ConfigurationHandler = std::function<void(int platform, SharePlatformConfig& config)>;
    using ShareStateHandler = std::function<void(ShareResponseState state, int platform,
                                                 const std::optional<ShareError>& error, bool end)>;
    using UserHandler = std::function<void(ShareResponseState state, const SocialUser& user,
                                           const std::optional<ShareError>& error)>;

    static ShareService& shared();

    // Registers under the app's service key with the platforms in order;
    // `onImport` is asked once per platform to connect its client kit
    // (connectPlatformKit), `onConfiguration` once per platform for its settings.
    void registerApp(const std::string& appKey, const std::vector<int>& activePlatforms,
                     ImportHandler onImport, ConfigurationHandler onConfiguration);
    // Called from the import handler: `kit` is the provider's kit connected.
    void connectPlatformKit(int platform, const std::string& kit);

    bool isRegistered() const { return registered_; }
    const std::string& appKey() const { return appKey_; }
    const std::vector<int>& activePlatforms() const { return platforms_; }
    // The settings given for a platform (null when none were).
    const SharePlatformConfig* platformConfig(int platform) const;
    const std::map<int, std::string>& connectedKits() const { return kits_; }

    // Shows the share sheet anchored at `anchor`. An empty `items` means the
    // registered platforms. A sheet still open is answered "cancel" first.
    std::shared_ptr<ShareSheet> showShareActionSheet(const std::shared_ptr<View>& anchor,
                                                     const std::vector<int>& items,
                                                     const ShareParams& params,
                                                     ShareStateHandler onStateChanged);
    bool hasPendingShare() const { return pendingShare_.has_value(); }
    // The open sheet's parameters and anchor (tests read them).
    const ShareParams* pendingShareParams() const;
    std::shared_ptr<View> pendingShareAnchor() const;

    // Tests and the driver answer the open sheet. `platform` 0 means the
    // sheet's first platform. Begin leaves the sheet open; success, fail and
    // cancel close it. A failure carries `errorDescription`. Answers whether
    // a sheet was open.
    bool answerPendingShare(ShareResponseState state, int platform = 0,
                            const std::string& errorDescription = "The share failed.");

    // Social sign-in: asks the platform's app for the account.
    void getUserInfo(int platform, UserHandler onStateChanged);
    void cancelAuthorize(int platform);
    bool hasPendingSignIn() const { return pendingSignIn_.has_value(); }
    std::optional<int> pendingSignInPlatform() const;
    // Tests and the driver answer the open sign-in: success hands over `user`
    // (its platform set to the one asked for); fail and cancel hand over none.
    bool answerPendingSignIn(ShareResponseState state, SocialUser user = {},
                             const std::string& errorDescription = "The authorization failed.");

    // What the app registered and asked for; secrets show only as "<set>".
    Json state() const;
    void reset();

  private:
    struct PendingShare {
        std::weak_ptr<View> anchor;
        std::vector<int> items;
        ShareParams params;
        std::shared_ptr<ShareSheet> sheet;
        ShareStateHandler handler;
    };
    struct PendingSignIn {
        int platform;
        UserHandler handler;
        std::size_t record;  // its entry in signIns_
    };

    bool isActive(int platform) const;

    bool registered_ = false;
    std::string appKey_;
    std::vector<int> platforms_;
    std::map<int, SharePlatformConfig> configs_;
    std::map<int, std::string> kits_;
    std::optional<PendingShare> pendingShare_;
    std::optional<PendingSignIn> pendingSignIn_;
    Json shares_ = Json::array();
    Json signIns_ = Json::array();
    std::vector<int> cancelledAuthorizations_;
};

}  // namespace platform
