#pragma once

#include <string>

namespace platform {

struct Uuid {
    // A random UUID in the phone's text form: upper-case, with hyphens.
    static std::string make();
};

}  // namespace platform
