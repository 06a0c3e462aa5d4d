#include "payment/getIPhoneIP.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {
std::string dotted(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? text : "";
}
}  // namespace

std::string getIPhoneIP::getIPAddress() {
    std::string address = "error";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return address;
    for (const ifaddrs* it = list; it; it = it->ifa_next) {
        if (it->ifa_addr && it->ifa_addr->sa_family == AF_INET && std::strcmp(it->ifa_name, "en0") == 0) {
            address = dotted(it->ifa_addr);
        }
    }
    freeifaddrs(list);
    return address;
}

std::optional<std::vector<std::string>> getIPhoneIP::getIpAddresses() {
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) return std::nullopt;
    char buffer[4096];
    ifconf config{};
    config.ifc_len = sizeof buffer;
    config.ifc_buf = buffer;
    std::vector<std::string> addresses;
    if (ioctl(sock, SIOCGIFCONF, &config) == 0) {
        std::string previous;
        const std::size_t count = static_cast<std::size_t>(config.ifc_len) / sizeof(ifreq);
        for (std::size_t i = 0; i < count; ++i) {
            ifreq entry;
            std::memcpy(&entry, buffer + i * sizeof(ifreq), sizeof entry);
            if (entry.ifr_addr.sa_family != AF_INET) continue;
            std::string name(entry.ifr_name, strnlen(entry.ifr_name, IFNAMSIZ));
            name = name.substr(0, name.find(':'));
            if (name == previous) continue;
            previous = name;
            const sockaddr address = entry.ifr_addr;
            if (ioctl(sock, SIOCGIFFLAGS, &entry) == 0 && (entry.ifr_flags & IFF_UP)) {
                addresses.push_back(dotted(&address));
            }
        }
    }
    close(sock);
    return addresses;
}
