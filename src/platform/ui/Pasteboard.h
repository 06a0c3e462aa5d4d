#pragma once

#include <optional>
#include <string>

namespace platform {

// The phone's general pasteboard: what the app copied for the user to paste
// elsewhere. It outlives screens; the application's reset empties it.
class Pasteboard {
  public:
    static Pasteboard& generalPasteboard();

    // The copied text, or none when nothing was copied.
    const std::optional<std::string>& string() const { return string_; }
    void setString(const std::string& text) { string_ = text; }
    void reset() { string_.reset(); }

  private:
    std::optional<std::string> string_;
};

}  // namespace platform
