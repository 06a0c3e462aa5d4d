#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/StoreOperations.h"
#include "fuzz/ReplyOperations.h"

// The table of promises and reads names every operation the client sends:
// every row of the reply fuzzer's table, the categories (an "act" alone) and
// WeChat Pay's unified order. An operation it does not name would go as a
// promise, safe but on a connection of its own; a new operation is
// classified as it is added.
namespace {

using platform::RequestKind;

TEST(StoreOperations, TheTableClassifiesEveryOperationTheClientSends) {
    std::set<std::string> operations{"goods_class", kUnifiedOrder};
    for (const auto& row : fuzz::replyOperations()) operations.insert(row.name);
    for (const std::string& operation : operations)
        EXPECT_TRUE(classifiedKind(operation).has_value()) << operation << " is neither a promise nor a read";
}

TEST(StoreOperations, WhatChangesTheStoreIsAPromiseWhateverItsMethodAndTheUnknownToo) {
    // The second interface's GETs among them: the fresh hall's cart add and the after-sales application.
    for (const char* operation : {"0301", "0413", "member_buy/buy_step2", "member_order/checkstand_save",
                                  "member_index/voucherexchange_save", "member_cart/cart_add", kUnifiedOrder})
        EXPECT_EQ(requestKindOf(operation), RequestKind::Promise) << operation;
    // The home's chain and the cart list, a POST that only reads.
    for (const char* operation : {"shop/showslide", "shop/web_list", "shop/booth_goods_list", "shop/web_detail",
                                  "member_cart/cart_list", "0202", "goods_class"})
        EXPECT_EQ(requestKindOf(operation), RequestKind::Read) << operation;
    EXPECT_FALSE(classifiedKind("member_buy/buy_step3"));
    EXPECT_EQ(requestKindOf("member_buy/buy_step3"), RequestKind::Promise);
}

}  // namespace
