#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"

namespace platform {

// A picture as the screens hold it. The pictures themselves are the app's
// resources; here an image is its name and its size in points, so layout that
// depends on an image's size works and the renderer knows what to draw.
// A name the app never declared gives a null image of size zero, as the phone
// answers nil for a missing resource.
class Image {
  public:
    Image() = default;

    // The declared image of that name ("back" and "back.png" are the same), or null.
    static Image named(const std::string& name);
    // A stand-in for a picture loaded from a web address: the address is kept.
    static Image fromURL(const std::string& url, Size size = {});
    // A picture filled with one colour (an image made from a colour).
    static Image withColor(const Color& color, Size size = {1, 1});

    // The app declares its named images and their point sizes at start-up.
    static void declare(const std::string& name, Size size);
    static bool isDeclared(const std::string& name);
    static void clearDeclared();

    bool isNull() const { return kind_ == Kind::Null; }
    explicit operator bool() const { return !isNull(); }
    const std::string& name() const { return name_; }
    const std::string& url() const { return url_; }
    const std::optional<Color>& fillColor() const { return fill_; }
    Size size() const { return size_; }
    // Name, address or colour, for dumps ("" for a null image).
    std::string description() const;
    bool operator==(const Image&) const = default;

  private:
    enum class Kind { Null, Named, Remote, Filled };
    Kind kind_ = Kind::Null;
    std::string name_;
    std::string url_;
    std::optional<Color> fill_;
    Size size_;
};

}  // namespace platform
