/*
 * Generates a random UUID and returns its 36-character upper-case text.
 */
#include "platform/core/Uuid.h"

#include <uuid/uuid.h>

namespace platform {

std::string Uuid::make() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}

}  // namespace platform
