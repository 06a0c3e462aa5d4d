#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {

enum class SubviewPlace { Behind, OnTop };

// A view property that is also a sub-view (a list's or cell's background,
// accessory, table header): the new view takes the old one's place in
// `host`, behind or above the other sub-views, and `host` lays out again.
inline void replaceSubview(View& host, std::shared_ptr<View>& slot,
                           const std::shared_ptr<View>& view, SubviewPlace place) {
    if (slot) slot->removeFromSuperview();
    slot = view;
    if (view) {
        if (place == SubviewPlace::Behind)
            host.insertSubview(view, 0);
        else
            host.addSubview(view);
    }
    host.setNeedsLayout();
}

}  // namespace platform
