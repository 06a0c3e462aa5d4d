#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "foundation/StoreOperations.h"
#include "fuzz/ReplyOperations.h"
#include "platform/net/Transfer.h"

// The table of promises and reads names every operation the client sends. An
// operation it does not name would go as a promise, safe but on a connection
// of its own; a new operation is classified as it is added.
namespace {

using platform::RequestKind;

// Every store request the client sends on the reply fuzzer's walks to each
// of its screens (with the sample store's replies), named as the store's log
// names it from the address sent, not from the name the client classified,
// with every kind the client gave it.
std::map<std::string, std::set<RequestKind>> operationsSent() {
    auto& app = fuzz::FuzzApp::shared();
    std::map<std::string, std::set<RequestKind>> sent;
    const platform::LocalNetwork network = platform::localNetwork();
    platform::setLocalNetwork(
        [&](const std::string& method, const std::string& url, const std::string& body, RequestKind kind) {
            // The main interface's POSTs, the second's GETs; a GET of the main
            // interface is a web page (shop/showh5), not a store request.
            const std::string path = url.substr(0, url.find('?'));
            if (method == "POST" || path.ends_with(".action")) sent[fuzz::FuzzApp::keyOf(url)].insert(kind);
            return network(method, url, body, kind);
        });
    for (const auto& row : fuzz::replyOperations()) {
        app.reset();
        row.show(app);
        if (row.then) row.then(app);
        app.advance(3);
    }
    app.reset();
    platform::setLocalNetwork(network);
    return sent;
}

// Each request goes as the table names the operation its address names.
TEST(StoreOperations, EveryRequestSentGoesAsTheTableClassifiesItsOperation) {
    const auto sent = operationsSent();
    // Every row's operation among them, WeChat Pay's unified order too.
    for (const auto& row : fuzz::replyOperations()) EXPECT_TRUE(sent.count(row.name)) << row.name;
    EXPECT_TRUE(sent.count(kUnifiedOrder));
    for (const auto& [operation, kinds] : sent) {
        const auto kind = classifiedKind(operation);
        ASSERT_TRUE(kind.has_value()) << operation << " is neither a promise nor a read";
        EXPECT_EQ(kinds, std::set<RequestKind>{*kind}) << operation << " goes otherwise than the table says";
    }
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
