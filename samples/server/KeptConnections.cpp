/*
 * Configures an httplib server so that every connection it hands to its thread pool is first
 * reported through a callback, and sets how long an idle kept connection lives and how many
 * requests it may carry. The pool is made through the server's `new_task_queue` factory, so the
 * settings must be in place before the server starts listening. Separately, the `/proc/self/fd`
 * entries of this process are scanned for connected IPv4 sockets whose own port matches, so a
 * stopped store can shut down the connections it still holds.
 */
#include "server/KeptConnections.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>
#include <string>
#include <utility>

namespace standin {

namespace {

constexpr time_t kIdleSeconds = 60;
constexpr std::size_t kRequestsPerConnection = 1000;

// The server's pool of threads, telling of each connection handed to it.
class AcceptingPool : public httplib::ThreadPool {
  public:
    AcceptingPool(std::size_t threads, std::function<void()> accepted)
        : httplib::ThreadPool(threads), accepted_(std::move(accepted)) {}

    void enqueue(std::function<void()> connection) override {
        // Runs on the thread that calls `enqueue`, before the connection is queued, so every
        // accepted connection is reported even while all pool threads are busy.
        if (accepted_) accepted_();
        httplib::ThreadPool::enqueue(std::move(connection));
    }

  private:
    std::function<void()> accepted_;
};

}  // namespace

void serveKeptConnections(httplib::Server& server, std::size_t threads,
                          std::function<void()> accepted) {
    // The factory captures copies of `threads` and `accepted`, so each pool it makes is
    // independent of the caller's variables.
    server.new_task_queue = [threads, accepted] { return new AcceptingPool(threads, accepted); };
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_keep_alive_max_count(kRequestsPerConnection);
}

void shutDownConnections(int port) {
    // `shutdown` rather than `close` leaves the descriptor owned by the server thread: that thread
    // then reads end of stream and ends the connection itself, and the descriptor number is not
    // freed for reuse while that thread still uses it.
    forEachConnection(port, [](int fd, int) { ::shutdown(fd, SHUT_RDWR); });
}

void forEachConnection(int port, const std::function<void(int fd, int peerPort)>& each) {
    std::error_code ec;
    // If `/proc/self/fd` cannot be read, `ec` is set and the loop runs no times, so nothing is
    // reported.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            // Entries whose names are not numbers make `stoi` throw and are skipped.
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        // Descriptors that are not sockets, including the directory's own, fail here and are
        // skipped.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0) continue;
        // Only IPv4 sockets are matched, so an IPv6 connection on the same port is never reported.
        if (local.ss_family != AF_INET) continue;
        // Only a connected socket has a peer: the listening one has none.
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
        if (ntohs(reinterpret_cast<const sockaddr_in*>(&local)->sin_port) == port)
            each(fd, ntohs(reinterpret_cast<const sockaddr_in*>(&peer)->sin_port));
    }
}

}  // namespace standin
