#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/ui/Artwork.h"
#include "platform/ui/Color.h"

namespace platform {

// Decoded pixels: premultiplied ARGB words, row by row (cairo's 32-bit image
// format), at the picture's own pixel size.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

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
    // Decoded pixels (a photo, a drawn picture); its size in points is its
    // pixel size (scale 1). Null for no or empty pixels.
    static Image withBitmap(std::shared_ptr<const Bitmap> bitmap);

    // The app declares its named images, their point sizes and their art at start-up.
    static void declare(const std::string& name, Size size, Artwork art = {});
    static bool isDeclared(const std::string& name);
    static void clearDeclared();
    // Every declared name, in order.
    static std::vector<std::string> declaredNames();
    // How the picture of that name is drawn (no art for an undeclared name).
    static const Artwork& artwork(const std::string& name);

    bool isNull() const { return kind_ == Kind::Null; }
    explicit operator bool() const { return !isNull(); }
    const std::string& name() const { return name_; }
    const std::string& url() const { return url_; }
    const std::optional<Color>& fillColor() const { return fill_; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    Size size() const { return size_; }
    // Name, address, colour or "bitmap WxH", for dumps ("" for a null image).
    std::string description() const;
    bool operator==(const Image&) const = default;

  private:
    enum class Kind { Null, Named, Remote, Filled, Pixels };
    Kind kind_ = Kind::Null;
    std::string name_;
    std::string url_;
    std::optional<Color> fill_;
    std::shared_ptr<const Bitmap> bitmap_;
    Size size_;
};

}  // namespace platform
