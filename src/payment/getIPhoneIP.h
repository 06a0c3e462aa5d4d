#pragma once

#include <optional>
#include <string>
#include <vector>

// The device's IPv4 addresses, for the WeChat order's "spbill_create_ip".
class getIPhoneIP {
public:
    // The (last) IPv4 address of the Wi-Fi interface "en0", or "error".
    static std::string getIPAddress();
    // The IPv4 address of every interface that is up, each interface once;
    // nullopt when no socket can be had.
    static std::optional<std::vector<std::string>> getIpAddresses();
};
