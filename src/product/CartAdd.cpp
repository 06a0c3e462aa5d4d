/*
 * Builds and sends the two cart-add requests and shows the cart count on a badge. Both go through
 * sendStandard with only a success handler. That handler shows a hint if the screen still exists,
 * runs the caller's added callback, writes the totals to Session and refreshes the shop cart
 * count. send uses the member_cart interface and reads the totals from the reply's listData;
 * sendAction uses action 0301 and reads them from the reply's top level.
 */
#include "product/CartAdd.h"

#include <nlohmann/json.hpp>

#include "foundation/QV_AppCache.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/Session.h"
#include "foundation/Value.h"

void CartAdd::showCount(platform::Label& badge, const std::string& cartNum) {
    const std::string shown = shownText(cartNum);
    badge.setText(shown);
    // The badge is hidden whenever the shown text is empty.
    badge.setHidden(shown.empty());
}

bool CartAdd::send(const ProductModel& goods, const std::shared_ptr<ShopReplyScreen>& screen, Options options) {
    auto request = ShopRequest::bareApi("member_cart", "cart_add");
    request.set("userid", Session::userid());
    request.set("goods_id", goods.productID);
    request.set("quantity", options.quantity);
    auto store = QV_AppCache::addressVo();
    // With no stored address, the store id is sent empty.
    request.set("store_id", store ? store->communityId : std::nullopt);

    StandardOptions standard;
    standard.loginGate = options.loginGate;
    standard.handlesSessionEnd = options.handlesSessionEnd;
    standard.keepScreenAlive = options.keepScreenAlive;
    std::weak_ptr<ShopReplyScreen> weak = screen;
    // The handler keeps a strong reference only when asked, so the hint can still show on a closed
    // screen; otherwise it reaches the screen only while something else holds it.
    std::shared_ptr<ShopReplyScreen> kept = options.keepScreenAlive ? screen : nullptr;
    auto onAdded = [weak, kept, options](const Json& reply) {
        if (auto s = weak.lock()) s->UIViewController_HUD::showHint("添加成功", 50);
        if (options.added) options.added(reply);
        const Json* data = Envelope::listData(reply);
        // A missing, non-object or empty listData skips the totals and the badge refresh here,
        // after the hint and the added callback have already run.
        if (options.totalsOnlyFromDictionary && (!data || !data->is_object() || data->empty())) return;
        Session::writeCartTotalsFromReply(valueAt(data, "goods_count"), valueAt(data, "price_number"));
        QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
    };
    return sendStandard(request, screen, standard, {onAdded, {}, {}});
}

bool CartAdd::sendAction(const ProductModel& goods, const std::shared_ptr<ShopReplyScreen>& screen,
                         ActionOptions options) {
    auto request = ShopRequest::action("0301", true, true);
    request.set("goodsId", goods.productID);
    request.set("shop", goods.shopId);
    // Always one piece, whichever screen sends it.
    request.set("goodsNum", "1");
    request.set("activityId", goods.activityId);
    request.set("extInfo", options.extInfo);

    StandardOptions standard;
    standard.loginGate = options.loginGate;
    standard.handlesSessionEnd = options.handlesSessionEnd;
    // Clearing the option turns the loading overlay off.
    if (!options.loading) standard.loading = std::nullopt;
    std::weak_ptr<ShopReplyScreen> weak = screen;
    // The caller's callback is moved into the handler.
    auto onAdded = [weak, added = std::move(options.added)](const Json& reply) {
        if (auto s = weak.lock()) s->UIViewController_HUD::showHint("添加成功", 50);
        if (added) added(reply);
        Session::writeCartTotalsFromReply(valueAt(reply, "cartNum"), valueAt(reply, "totalAmount"));
        QV_CallMethod::refreshShopCartGoodsNumberAndTotalAmount();
    };
    return sendStandard(request, screen, standard, {onAdded, {}, {}});
}
