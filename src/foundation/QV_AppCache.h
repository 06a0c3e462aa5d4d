#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/AddressVo.h"

// The store record and the app's small file caches. Archives are our own
// JSON files; an unreadable one reads as nothing.
class QV_AppCache {
public:
    using Json = nlohmann::ordered_json;

    // The store record: "registeredCommunity.data" in the documents folder.
    static void save(const AddressVo& record);
    static std::shared_ptr<AddressVo> addressVo();
    static void removeAddressVo();

    // Caches/AppUserInfo/user_Info.
    static bool saveUserInfo(const Json& object);
    static std::optional<Json> takeOutUserInfo();
    // Caches/friendInfo/<name>; a name that is not a plain file name is refused.
    static bool saveUserFriendInfo(const Json& object, const std::string& name);
    static std::optional<Json> takeOutFriendInfo(const std::string& name);

    // Caches/AppCache, created when missing.
    static std::filesystem::path cacheDirectory();
    static void clearCache();
    // The name inside cacheDirectory(); nullopt for a name that is not a plain
    // file name ("", ".", "..", or one containing "/").
    static std::optional<std::filesystem::path> fullpathOfFilename(const std::string& name);
    static bool cacheData(const std::string& data, const std::string& name);
    static std::optional<std::string> dataForFile(const std::string& name);
    static bool cacheInformationItems(const Json& object);
    static std::optional<Json> getCacheInformationItems();
    // YES when "information" was last written more than 60 seconds ago.
    static bool isDynamicInformationItemsStale();

    static bool isPlainFileName(const std::string& name);
};
