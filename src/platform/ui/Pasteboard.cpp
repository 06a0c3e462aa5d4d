/*
 * Provides one shared pasteboard, a function-local static created on first use.
 */
#include "platform/ui/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::generalPasteboard() {
    static Pasteboard pasteboard;
    return pasteboard;
}

}  // namespace platform
