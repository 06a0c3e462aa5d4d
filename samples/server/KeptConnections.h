#pragma once

#include <cstddef>
#include <functional>

namespace httplib {
class Server;
}

namespace standin {

// Serves the client's kept connections as a real store's front end would.
// The client keeps up to six connections to a store between requests, for
// half a minute at most; each takes one of the store's `threads` while it
// lasts, so the pool holds those of every client expected at once and a new
// connection never waits for a kept one to go. An idle connection is kept
// longer than the client keeps it, so it is the client that lets it go, never
// the store under a request on its way; one connection carries up to a
// thousand requests. `accepted`, when given, runs on the listening thread for every
// connection the store accepts.
void serveKeptConnections(httplib::Server& server, std::size_t threads,
                          std::function<void()> accepted = nullptr);

// Shuts down every connection that the store listening on `port` in this
// process accepted: once the store stops, a kept connection would otherwise
// hold its thread, and the store's end, until its idle time ran out.
void shutDownConnections(int port);

// Calls `each` with the descriptor and the peer's port of every connected
// loopback socket of this process whose own port is `port`: the connections
// a store listening there accepted, or the client's end of one connection
// when `port` is the client's.
void forEachConnection(int port, const std::function<void(int fd, int peerPort)>& each);

}  // namespace standin
