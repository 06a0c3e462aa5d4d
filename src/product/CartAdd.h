#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/ui/Label.h"
#include "product/ProductModel.h"

// Putting goods into the member's cart on the main interface
// (member_cart/cart_add), as every list, tile and the product page do it:
// the loading overlay over the screen's view, then "添加成功" 50 points below
// the usual hint, the new totals in "cartNumAndTotalPrice" and the cart
// badge refreshed. Senders differ only in the options below.
struct CartAdd {
    struct Options {
        // Pieces to add: "1" from lists and tiles, the sheet's field on the product page.
        std::string quantity = "1";
        // A guest gets the login prompt and nothing is sent.
        bool loginGate = true;
        // "03" shows the login prompt (goods list, home grid); otherwise its repMsg.
        bool handlesSessionEnd = false;
        // The home grid writes the totals only from a non-empty listData dictionary.
        bool totalsOnlyFromDictionary = false;
        // The reply keeps the screen alive until it has run (a page closed
        // right after its add still shows the hint and its bottom bar).
        bool keepScreenAlive = false;
        // Runs on "00" after the hint, before the totals are written (the
        // product page's bottom bar).
        std::function<void(const nlohmann::ordered_json& reply)> added;
    };

    // Answers false when the login gate stopped it.
    static bool send(const ProductModel& goods, const std::shared_ptr<ShopReplyScreen>& screen,
                     Options options);

    // The second interface's add (0301) of the special sales (fresh hall,
    // flash sale, points mall, bundle page): one piece of the goods with its
    // shop and activity; the new totals are the reply's top-level cartNum and
    // totalAmount.
    struct ActionOptions {
        // A guest gets the login prompt and nothing is sent (not in the fresh hall).
        bool loginGate = true;
        // "03" shows the login prompt (not in the fresh hall: its repMsg).
        bool handlesSessionEnd = true;
        // The loading overlay (none in the points mall).
        bool loading = true;
        // The bundle's chosen items.
        std::optional<std::string> extInfo;
        // Runs on "00" after the hint, before the totals are written (the
        // bundle page's own bottom bar).
        std::function<void(const nlohmann::ordered_json& reply)> added;
    };
    static bool sendAction(const ProductModel& goods, const std::shared_ptr<ShopReplyScreen>& screen,
                           ActionOptions options);

    // The round count over a bottom bar's cart icon: hidden while the count
    // is unknown (no totals stored, or a reply that left the count out).
    static void showCount(platform::Label& badge, const std::string& cartNum);
};
