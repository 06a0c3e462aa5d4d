#include <string>

#include "CartFixture.h"
#include "platform/core/RunLoop.h"
#include "platform/net/ImageLoader.h"

namespace {

// Pictures that stall on the store's own host never keep the cart waiting:
// its list goes out when the tab opens and the cart shows its goods.
TEST_F(CartTest, TheCartLoadsWhileSixPicturesStallOnTheStoresHost) {
    ASSERT_TRUE(app.launch());
    for (int i = 1; i <= 6; ++i) {
        const std::string path = "img/banner" + std::to_string(i) + ".png";
        app.store().fault(path, support::Fault::hold());
        platform::ImageLoader::shared().loadImage(app.store().baseURL() + path,
                                                  [](const platform::Image&) {});
    }
    ASSERT_TRUE(app.store().awaitRequests("img/banner1.png", 1));

    const std::string said = app.command("nowait tab 2");
    EXPECT_EQ(said.rfind("ok:", 0), 0u) << said;
    auto& loop = platform::RunLoop::main();
    EXPECT_TRUE(loop.runUntil(
        [&] {
            auto cart = app.top<KNShopCarController>();
            return cart && cart->dataArr.size() == 2;
        },
        5.0))
        << app.dumpText();
    EXPECT_EQ(count("member_cart/cart_list"), 1u);
    EXPECT_TRUE(app.isShowing("购物车清单（3）"));

    for (int i = 1; i <= 6; ++i) app.store().release("img/banner" + std::to_string(i) + ".png");
    EXPECT_TRUE(app.settle());
}

}  // namespace
