/*
 * Answers whether a URL's host could be reached now without sending anything. The host and port
 * are parsed with libcurl's URL API and resolved by an asynchronous getaddrinfo_a lookup bounded
 * to half a second. Each returned address is then tested by connecting a datagram socket, which
 * only asks the kernel for a route. A lookup still running at the deadline that cannot be
 * cancelled goes into a process-wide ParkedLookups list, which each new resolve reaps first. A set
 * override answers instead of the probe.
 */
#include "platform/net/Reachability.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The lookup's whole budget of half a second, in nanoseconds so it can be added to a timespec.
constexpr long kLookupNanoseconds = 500'000'000;

std::optional<bool>& overrideSetting() {
    static std::optional<bool> value;
    return value;
}

struct HostAndPort {
    std::string host;
    std::string port;
};

std::optional<HostAndPort> hostOf(const std::string& url) {
    CURLU* handle = curl_url();
    if (handle == nullptr) return std::nullopt;
    std::optional<HostAndPort> result;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            std::string name(host);
            // An IPv6 literal comes back in brackets.
            if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
                name = name.substr(1, name.size() - 2);
            }
            if (!name.empty()) result = HostAndPort{name, port};
        }
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    return result;
}

// One asynchronous name lookup. Its fields must stay put while the resolver
// works on them, so a lookup that outlives its probe is parked, not freed.
struct Lookup {
    std::string host;
    std::string port;
    addrinfo hints{};
    gaicb request{};

    Lookup(std::string h, std::string p) : host(std::move(h)), port(std::move(p)) {
        // Datagram hints keep one entry per address rather than one per socket type; routeExists
        // opens datagram sockets in any case.
        hints.ai_socktype = SOCK_DGRAM;
        // The request points into host and port, which is why a Lookup can be neither copied nor
        // moved.
        request.ar_name = host.c_str();
        request.ar_service = port.c_str();
        request.ar_request = &hints;
    }
    ~Lookup() {
        if (request.ar_result) freeaddrinfo(request.ar_result);
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
};

class ParkedLookups {
  public:
    void park(std::unique_ptr<Lookup> lookup) {
        std::lock_guard lock(mutex_);
        reapLocked();
        parked_.push_back(std::move(lookup));
    }
    void reap() {
        std::lock_guard lock(mutex_);
        reapLocked();
    }

  private:
    void reapLocked() {
        std::erase_if(parked_, [](const std::unique_ptr<Lookup>& lookup) {
            // Only lookups the resolver has finished with, done, failed or cancelled, are dropped;
            // one still in progress stays parked.
            return gai_error(&lookup->request) != EAI_INPROGRESS;
        });
    }
    std::mutex mutex_;
    std::vector<std::unique_ptr<Lookup>> parked_;
};

// Never destroyed: the resolver may still write into a parked lookup at exit.
ParkedLookups& parked() {
    static auto* lookups = new ParkedLookups;
    return *lookups;
}

// Resolved addresses of the host, or nothing when the lookup failed or took too long.
std::unique_ptr<Lookup> resolve(const HostAndPort& target) {
    parked().reap();
    auto lookup = std::make_unique<Lookup>(target.host, target.port);
    gaicb* list[] = {&lookup->request};
    // GAI_NOWAIT returns at once; a nonzero result means the lookup never started, so there is
    // nothing to park.
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) return nullptr;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_nsec += kLookupNanoseconds;
    // Carries whole seconds out of tv_nsec: 0.7 s plus the 0.5 s budget gives tv_nsec
    // 1,200,000,000, stored as one more second and 200,000,000.
    deadline.tv_sec += deadline.tv_nsec / 1'000'000'000;
    deadline.tv_nsec %= 1'000'000'000;
    while (gai_error(&lookup->request) == EAI_INPROGRESS) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        long left =
            (deadline.tv_sec - now.tv_sec) * 1'000'000'000L + (deadline.tv_nsec - now.tv_nsec);
        if (left <= 0) break;
        timespec wait{left / 1'000'000'000L, left % 1'000'000'000L};
        const gaicb* waiting[] = {&lookup->request};
        // gai_suspend may return before the wait ends, so the loop checks the status again and
        // recomputes what is left.
        gai_suspend(waiting, 1, &wait);
    }
    const int status = gai_error(&lookup->request);
    if (status == EAI_INPROGRESS) {
        // Only a lookup the resolver reports as cancelled is freed on return; otherwise it may
        // still be written to, so it is parked instead.
        if (gai_cancel(&lookup->request) != EAI_CANCELED) parked().park(std::move(lookup));
        return nullptr;
    }
    if (status != 0 || lookup->request.ar_result == nullptr) return nullptr;
    return lookup;
}

// connect() on a datagram socket only picks a route: no packet leaves.
bool routeExists(const addrinfo& address) {
    const int fd = ::socket(address.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool routed = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    ::close(fd);
    return routed;
}

}  // namespace

bool Reachability::isReachable(const std::string& url) {
    if (overrideSetting()) return *overrideSetting();
    const std::optional<HostAndPort> target = hostOf(url);
    if (!target) return false;
    const std::unique_ptr<Lookup> lookup = resolve(*target);
    if (!lookup) return false;
    // Reachable as soon as any one resolved address has a route.
    for (const addrinfo* a = lookup->request.ar_result; a != nullptr; a = a->ai_next) {
        if (routeExists(*a)) return true;
    }
    return false;
}

void Reachability::setOverride(std::optional<bool> reachable) {
    overrideSetting() = reachable;
}

}  // namespace platform
