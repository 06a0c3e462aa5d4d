#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/console/AppDriver.h"
#include "platform/console/Console.h"
#include "platform/core/Clock.h"

namespace fuzz {

// The whole client as the fuzz targets drive it, in one process: an app home
// emptied before every input, the virtual clock, and the network answered
// inside the process (no socket, no thread), so every execution starts from
// the same state and no input can reach out of the machine.
//
// Every store request and web page is answered from the answers set for this
// input; anything without one gets the sample store's reply (so the way to a
// screen runs as in `make run`), and a page without one a 404.
class FuzzApp {
  public:
    using Json = nlohmann::ordered_json;

    // The one client of this process, made on first use.
    static FuzzApp& shared();

    // Before each input: no screen, no request, no timer, empty home, fresh
    // settings and kits, the default phone.
    void reset();

    // The key a request is scripted under: "act/op" on the main interface,
    // the reqCode on the second, the path without "/" for anything else.
    static std::string keyOf(const std::string& url);

    // This input's reply to every request of `key` (a store request or a page
    // path), as a server would send it.
    void answer(const std::string& key, std::string body, std::string contentType = "application/json",
                long status = 200);
    // This input's reply to every web page without an answer of its own.
    void answerPages(std::string body, std::string contentType);
    // The keys of the requests sent so far, in order.
    const std::vector<std::string>& requests() const { return requests_; }
    std::size_t requestCount(const std::string& key) const;

    // Stored before launch, as a returning user left them.
    void setDefault(const std::string& key, const Json& value);
    // A member who passed the guide and signs in again automatically (the
    // sample shop's member 1024), or a guest on the log-in screen.
    void returningMember();
    void guest();

    bool launch(const Json& options = Json::object());
    bool settle();
    // Moves the virtual clock on, firing timers (hints hide, countdowns tick).
    bool advance(double seconds);
    platform::AppDriver& driver() { return *driver_; }
    // Runs driver commands as `hlbb` would ("set 请输入密码 abc123", "tap 登录"),
    // each settling afterwards; what they print is dropped.
    void run(std::initializer_list<const char*> commands);

    // The rules every input must keep: a screen is still showing, no address
    // other than http and https was opened, the session record and the store
    // record still parse. A broken rule aborts with the reason, which the
    // fuzzer reports as a finding. A store record the input itself wrote
    // (`storeRecordAsGiven`) may stay as it was.
    void checkInvariants(const std::optional<std::string>& storeRecordAsGiven = std::nullopt) const;
    // The bytes the user defaults and the store record take on disk now.
    std::uintmax_t storedBytes() const;
    static void fail(const std::string& why);

    const std::filesystem::path& home() const { return home_; }

  private:
    FuzzApp();

    struct Answer {
        std::string body;
        std::string contentType;
        long status;
    };
    // The sample store's reply kept under `key` ("act/op", a reqCode,
    // "act/op/field=value", "pages/<path>"); a missing one is remembered too
    // unless `rememberMiss` is false.
    std::optional<Answer> sampleAnswer(const std::string& key, bool rememberMiss = true) const;

    std::filesystem::path home_;
    std::shared_ptr<platform::VirtualClock> clock_;
    std::unique_ptr<platform::AppDriver> driver_;
    std::ostringstream consoleOutput_;
    std::unique_ptr<platform::Console> console_;
    std::map<std::string, Answer> answers_;
    std::optional<Answer> pageAnswer_;
    std::vector<std::string> requests_;
    mutable std::map<std::string, std::optional<Answer>> samples_;
};

// Reads an input piece by piece; past its end every read is empty or 0.
class InputReader {
  public:
    InputReader(const std::uint8_t* data, std::size_t size)
        : text_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t byte();
    // Up to the next newline (which is dropped), or the rest.
    std::string line();
    std::string rest();
    bool empty() const { return text_.empty(); }

  private:
    std::string_view text_;
};

}  // namespace fuzz
