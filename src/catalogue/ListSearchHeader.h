#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

// The 40-point search bar above the home tab and the goods lists of
// promotions, favourites and history: the category icon, the search field
// button "搜索超市商品" and the scan icon. Each screen hands in its own three
// actions (usually pushing the category, search and scanner screens); a bar
// without a scan action has no scan icon and a wider field.
class ListSearchHeader {
public:
    struct Actions {
        std::function<void()> classification;
        std::function<void()> search;
        std::function<void()> scan;
    };

    ListSearchHeader() = delete;
    // The white bar at (0, 0, width, 40).
    static std::shared_ptr<platform::View> build(double width, Actions actions);
    // The navigation bar's search box of the category screen and the goods
    // list: a clear (0, 0, width - 100, 44) title view holding a white
    // button with the magnifier and "搜索超市商品".
    static std::shared_ptr<platform::View> titleSearchBox(double width, std::function<void()> search);
};
