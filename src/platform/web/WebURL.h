#pragma once

#include <string>
#include <string_view>

namespace platform {

// The scheme of an address in lower case ("" when it has none).
std::string urlScheme(std::string_view url);
// Whether the web view loads the address itself (http and https).
bool isWebScheme(std::string_view url);
// Whether the address is the app store's: its download pages (itms-apps,
// itms-appss, itms) and an enterprise install (itms-services).
bool isAppStoreScheme(std::string_view url);
// `reference` as an absolute address, resolved against `base` the way a
// page's links are. Blanks, control characters and non-ASCII text a web
// address holds raw are percent-encoded (upper-case hex), whether it was
// written relative or absolute. A reference with another scheme of its own is
// kept exactly as written (the shop's in-page markers are not web addresses);
// one that cannot be resolved is answered unchanged.
std::string resolveURL(const std::string& base, const std::string& reference);
// Whether two web addresses have the same scheme, host and port (a missing
// port is the scheme's own). Anything that is not a web address answers false.
bool isSameOrigin(const std::string& a, const std::string& b);

}  // namespace platform
