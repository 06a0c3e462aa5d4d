#include "foundation/StoreOperations.h"

#include <map>
#include <string_view>

using platform::RequestKind;

namespace {

constexpr RequestKind kRead = RequestKind::Read;
constexpr RequestKind kPromise = RequestKind::Promise;

const std::map<std::string_view, RequestKind>& table() {
    static const std::map<std::string_view, RequestKind> kinds{
        // Launch and signing in: the member's record, the app's version. A
        // WeChat sign-in of an account the store does not know answers "01";
        // the registration that follows is the promise.
        {"login/aotu_login", kRead},
        {"login/index", kRead},
        {"login/party_login", kRead},
        {"index/app_version", kRead},
        // Registration, a verification code sent by text message (a second
        // one replaces the first), a new password.
        {"login/register", kPromise},
        {"send/code", kPromise},
        {"shop/forget_member_password", kPromise},
        // The home tab, the discover tab, goods lists, categories, search tags.
        {"shop/showslide", kRead},
        {"shop/web_list", kRead},
        {"shop/booth_goods_list", kRead},
        {"shop/web_detail", kRead},
        {"shop/faxian_list", kRead},
        {"shop/faxian_goods_list", kRead},
        {"goods/goods_list", kRead},
        {"goods/goods_similar_list", kRead},
        {"goods/goods_detail", kRead},
        {"goods/goods_commend", kRead},
        {"goods_class", kRead},
        {"buycomments/comments_list", kRead},
        {"0200", kRead},
        {"0201", kRead},
        {"0202", kRead},
        {"0205", kRead},
        {"0210", kRead},
        {"0120", kRead},
        {"0502", kRead},
        {"0503", kRead},
        // The cart: its summaries and lines read, goods put in (also from the
        // fresh hall, the bundle, the points mall and the flash sale), a
        // quantity changed, lines deleted.
        {"member_cart/cart_stat", kRead},
        {"member_cart/cart_list", kRead},
        {"member_cart/cart_show_list", kRead},
        {"member_cart/cart_add", kPromise},
        {"0301", kPromise},
        {"member_cart/cart_edit_quantity", kPromise},
        {"member_cart/cart_del", kPromise},
        // Settling: the settlement, its coupons and the freight to an address
        // are worked out; the order, its invoice and its payment are promises.
        {"member_buy/buy_step1", kRead},
        {"member_buy/buy_voucher_list", kRead},
        {"member_buy/changes_address", kRead},
        {"member_buy/buy_step2", kPromise},
        {"member_invoice/invoice_content_list", kRead},
        {"member_invoice/invoice_add", kPromise},
        {"member_order/checkstand", kRead},
        {"member_order/checkstand_save", kPromise},
        {"member_buy/call_pay_sn", kPromise},
        {kUnifiedOrder, kPromise},
        // Orders: read; received, bought again, deleted, cancelled, evaluated.
        {"member_order/order_list", kRead},
        {"member_order/show_order", kRead},
        {"member_order/order_receive", kPromise},
        {"member_order/order_to_cart", kPromise},
        {"member_order/order_delete", kPromise},
        {"member_order/order_cancel", kPromise},
        {"member_order/up_gevalimg", kPromise},
        {"member_order/evaluate_add", kPromise},
        // After-sales: the application's form and the cases read; the
        // application itself.
        {"0409", kRead},
        {"0414", kRead},
        {"0415", kRead},
        {"0413", kPromise},
        // The address book and its regions.
        {"member_address/address_list", kRead},
        {"member_address/area_list", kRead},
        {"member_address/address_add", kPromise},
        {"member_address/address_edit", kPromise},
        {"member_address/address_del", kPromise},
        {"member_address/address_set_default", kPromise},
        // Favourites and the goods last seen.
        {"member_favorites/favorites_list", kRead},
        {"member_favorites/favorites_add", kPromise},
        {"member_favorites/favorites_del", kPromise},
        {"member_index/goodsbrowse_list", kRead},
        // The member centre: summaries, points, coupons, prizes, messages read;
        // a coupon exchanged, a complaint, a message marked read.
        {"member_index/index", kRead},
        {"member_index/my_message_count", kRead},
        {"member_index/message_list", kRead},
        {"member_index/points_log", kRead},
        {"member_index/point_desc", kRead},
        {"member_index/pointvoucher_list", kRead},
        {"0118", kRead},
        {"member_index/voucherexchange_save", kPromise},
        {"member_feedback/feedback_add", kPromise},
        {"member_index/show_message", kPromise},
        // The profile, the baby, the photo; passwords and bindings.
        {"member_index/member", kRead},
        {"member_index/up_member", kPromise},
        {"member_index/up_baby_relationship", kPromise},
        {"member_index/upheadimg", kPromise},
        {"member_index/edit_password", kPromise},
        {"member_index/send_bind_mobile", kPromise},
        {"member_index/upmobile", kPromise},
        {"member_index/send_bind_email", kPromise},
        {"member_index/bind_email", kPromise},
        {"member_index/upemail", kPromise},
    };
    return kinds;
}

}  // namespace

std::optional<RequestKind> classifiedKind(const std::string& operation) {
    const auto& kinds = table();
    auto it = kinds.find(operation);
    if (it == kinds.end()) return std::nullopt;
    return it->second;
}

RequestKind requestKindOf(const std::string& operation) {
    return classifiedKind(operation).value_or(RequestKind::Promise);
}
