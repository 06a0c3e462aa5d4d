/*
 * Keeps a process-wide table of declared image names with their point sizes and artwork, and
 * builds value images of five kinds: null, named, remote, colour-filled and bitmap. declare stores
 * each entry under its stripped name, and named looks a name up as given and then stripped, so
 * either spelling finds it. A missing name or a bitmap that fails the checks yields a null image.
 */
#include "platform/ui/Image.h"

namespace platform {

namespace {

struct Declared {
    Size size;
    Artwork art;
};

// The table is a function-local static built on first use, and because it is a std::map,
// declaredNames lists the keys in sorted order.
std::map<std::string, Declared>& registry() {
    static std::map<std::string, Declared> names;
    return names;
}

// The phone finds "back.png" and "back@2x.png" under the name "back".
std::string resourceName(const std::string& name) {
    std::string base = name;
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        std::string e = ext;
        if (base.size() > e.size() && base.compare(base.size() - e.size(), e.size(), e) == 0) {
            base.resize(base.size() - e.size());
            break;
        }
    }
    for (const char* scale : {"@2x", "@3x"}) {
        std::string s = scale;
        if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0) {
            base.resize(base.size() - s.size());
            break;
        }
    }
    return base;
}

}  // namespace

Image Image::named(const std::string& name) {
    if (name.empty()) return Image{};
    auto& names = registry();
    auto it = names.find(name);
    // An exact hit serves a name already in stripped form; any other name is tried again in its
    // stripped form.
    if (it == names.end()) it = names.find(resourceName(name));
    if (it == names.end()) return Image{};
    Image image;
    image.kind_ = Kind::Named;
    // The image keeps the table key, not the spelling that was asked for, so "back.png" and "back"
    // give equal images.
    image.name_ = it->first;
    image.size_ = it->second.size;
    return image;
}

Image Image::fromURL(const std::string& url, Size size) {
    Image image;
    image.kind_ = Kind::Remote;
    image.url_ = url;
    image.size_ = size;
    return image;
}

Image Image::withColor(const Color& color, Size size) {
    Image image;
    image.kind_ = Kind::Filled;
    image.fill_ = color;
    image.size_ = size;
    return image;
}

Image Image::withBitmap(std::shared_ptr<const Bitmap> bitmap) {
    // Rejects a bitmap whose pixel vector is shorter than width times height; a 4x3 bitmap needs
    // at least 12 words.
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->argb.size() < static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height))
        return Image{};
    Image image;
    image.kind_ = Kind::Pixels;
    image.size_ = {static_cast<double>(bitmap->width), static_cast<double>(bitmap->height)};
    image.bitmap_ = std::move(bitmap);
    return image;
}

void Image::declare(const std::string& name, Size size, Artwork art) {
    // Declaring a name again replaces its size and its art.
    registry()[resourceName(name)] = Declared{size, std::move(art)};
}

std::vector<std::string> Image::declaredNames() {
    std::vector<std::string> names;
    for (const auto& entry : registry()) names.push_back(entry.first);
    return names;
}

const Artwork& Image::artwork(const std::string& name) {
    static const Artwork kNone;
    const Image image = named(name);
    if (image.isNull()) return kNone;
    // named has already found this key, so at does not throw here.
    return registry().at(image.name_).art;
}

bool Image::isDeclared(const std::string& name) {
    return !named(name).isNull();
}

void Image::clearDeclared() {
    registry().clear();
}

std::string Image::description() const {
    switch (kind_) {
        case Kind::Null:
            return "";
        case Kind::Named:
            return name_;
        case Kind::Remote:
            return url_;
        case Kind::Filled:
            return "color " + fill_->hex();
        case Kind::Pixels:
            return "bitmap " + std::to_string(bitmap_->width) + "x" + std::to_string(bitmap_->height);
    }
    return "";
}

}  // namespace platform
