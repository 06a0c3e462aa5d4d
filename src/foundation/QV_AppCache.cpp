/*
 * File-based storage for the store record, the user and friend info, and a general cache folder.
 * JSON archives are written by writeArchive, which creates the parent folder and writes
 * atomically. They are read by readArchive, which gives nullopt for a missing file and also, with
 * an error log, for unparsable text. Every caller-supplied name passes isPlainFileName before it
 * is joined to a folder, so it can only name an entry directly inside that folder. All functions
 * are static and keep no state besides the files.
 */
#include "foundation/QV_AppCache.h"

#include <chrono>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace fs = std::filesystem;
using platform::Paths;

namespace {
constexpr const char* kStoreRecordFile = "registeredCommunity.data";

bool writeArchive(const fs::path& file, const QV_AppCache::Json& object) {
    std::error_code ec;
    // A failure here is not reported on its own; the write that follows then fails, and its result
    // is returned.
    fs::create_directories(file.parent_path(), ec);
    return Paths::writeAtomically(file, object.dump());
}

std::optional<QV_AppCache::Json> readArchive(const fs::path& file) {
    std::string text;
    if (!Paths::readFile(file, text)) return std::nullopt;
    auto parsed = platform::parseJson(text);
    if (parsed.is_discarded()) {
        platform::Log::error("an archive in the app's folders is damaged; reading it as empty");
        return std::nullopt;
    }
    return parsed;
}
}  // namespace

bool QV_AppCache::isPlainFileName(const std::string& name) {
    // Rejecting "/", "." and ".." keeps the name inside its folder; a zero byte would cut the path
    // short when it is handed to the OS.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

void QV_AppCache::save(const AddressVo& record) {
    if (!writeArchive(Paths::documents() / kStoreRecordFile, record.encode()))
        platform::Log::error("the store record could not be written");
}

std::shared_ptr<AddressVo> QV_AppCache::addressVo() {
    auto archive = readArchive(Paths::documents() / kStoreRecordFile);
    if (!archive) return nullptr;
    return AddressVo::decode(*archive);
}

void QV_AppCache::removeAddressVo() {
    std::error_code ec;
    fs::remove(Paths::documents() / kStoreRecordFile, ec);
}

bool QV_AppCache::saveUserInfo(const Json& object) {
    return writeArchive(Paths::caches() / "AppUserInfo" / "user_Info", object);
}

std::optional<QV_AppCache::Json> QV_AppCache::takeOutUserInfo() {
    return readArchive(Paths::caches() / "AppUserInfo" / "user_Info");
}

bool QV_AppCache::saveUserFriendInfo(const Json& object, const std::string& name) {
    if (!isPlainFileName(name)) return false;
    return writeArchive(Paths::caches() / "friendInfo" / name, object);
}

std::optional<QV_AppCache::Json> QV_AppCache::takeOutFriendInfo(const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    return readArchive(Paths::caches() / "friendInfo" / name);
}

fs::path QV_AppCache::cacheDirectory() {
    fs::path dir = Paths::caches() / "AppCache";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void QV_AppCache::clearCache() {
    std::error_code ec;
    // Removes every entry inside the folder but keeps the folder itself. Errors, including a
    // failure to list the folder, are ignored and leave behind whatever could not be removed.
    for (const auto& entry : fs::directory_iterator(cacheDirectory(), ec)) fs::remove_all(entry.path(), ec);
}

std::optional<fs::path> QV_AppCache::fullpathOfFilename(const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    return cacheDirectory() / name;
}

bool QV_AppCache::cacheData(const std::string& data, const std::string& name) {
    auto path = fullpathOfFilename(name);
    return path && Paths::writeAtomically(*path, data);
}

std::optional<std::string> QV_AppCache::dataForFile(const std::string& name) {
    auto path = fullpathOfFilename(name);
    std::string data;
    if (!path || !Paths::readFile(*path, data)) return std::nullopt;
    return data;
}

bool QV_AppCache::cacheInformationItems(const Json& object) { return cacheData(object.dump(), "information"); }

std::optional<QV_AppCache::Json> QV_AppCache::getCacheInformationItems() {
    auto data = dataForFile("information");
    if (!data) return std::nullopt;
    auto parsed = platform::parseJson(*data);
    // Unparsable cached text reads as nothing, without the log that readArchive writes.
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

bool QV_AppCache::isDynamicInformationItemsStale() {
    auto path = fullpathOfFilename("information");
    std::error_code ec;
    // "information" is a plain name, so the path is always present here.
    auto modified = fs::last_write_time(*path, ec);
    if (ec) return true;  // never written: nothing fresh to show
    auto age = fs::file_time_type::clock::now() - modified;
    // An age of exactly 60 seconds still counts as fresh; a file written 61 seconds ago is stale.
    return age > std::chrono::seconds(60);
}
