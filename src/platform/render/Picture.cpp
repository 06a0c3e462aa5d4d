#include "platform/render/Picture.h"

namespace platform {

bool writeWindowPNG(Window&, const std::string&, std::string* error) {
    if (error) *error = "pictures are not drawn yet";
    return false;
}

}  // namespace platform
