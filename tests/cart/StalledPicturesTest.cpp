#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CartFixture.h"
#include "foundation/ShopRequest.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ImageLoader.h"

namespace {

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
        << platform::ImageLoader::shared().fetchesStarted() << " " << [&]{ std::string k; std::function<void(const platform::View&)> walk = [&](const platform::View& v){ if (auto* iv = dynamic_cast<const platform::ImageView*>(&v)) k += "[" + iv->requestedURL() + "]"; for (auto& c : v.subviews()) walk(*c); }; walk(*app.driver().window()); return k; }();
    EXPECT_EQ(count("member_cart/cart_list"), 1u);
    EXPECT_TRUE(app.isShowing("购物车清单（3）"));

    for (int i = 1; i <= 6; ++i) app.store().release("img/banner" + std::to_string(i) + ".png");
    EXPECT_TRUE(app.settle());
}

// The home screen's carousel pictures stall on the store's host, four
// loading and three waiting, when the member opens the cart: the home's pictures give
// way, those that waited never go out, and the cart's pictures are asked for
// at once rather than after the stalled ones' 10-s time-out.
TEST_F(CartTest, LeavingAScreenWhosePicturesStallLetsTheNextScreensPicturesGoAtOnce) {
    auto& store = app.store();
    const std::string base = store.baseURL();
    std::vector<std::string> home;
    Json slides = Json::array();
    for (int i = 1; i <= 7; ++i) {
        home.push_back("img/slide" + std::to_string(i) + ".png");
        slides.push_back({{"img_url", base + home.back()}, {"type", "1"}, {"url", ""}});
    }
    for (const auto& path : home) store.fault(path, support::Fault::hold());
    store.reply("shop/showslide", ok(slides));
    Json lines = cart();
    lines["cart_list"][0]["goods_image_url"] = base + "img/cart1.png";
    lines["cart_list"][1]["goods_image_url"] = base + "img/cart2.png";
    store.reply("member_cart/cart_list", ok(lines));
    auto homeAsked = [&] {
        std::size_t n = 0;
        for (const auto& path : home) n += store.requestCount(path);
        return n;
    };
    auto cartAsked = [&] { return store.requestCount("img/cart1.png") + store.requestCount("img/cart2.png"); };

    auto& loop = platform::RunLoop::main();
    const std::string launched = app.command("nowait launch");
    ASSERT_EQ(launched.rfind("ok:", 0), 0u) << launched;
    ASSERT_TRUE(loop.runUntil([&] { return homeAsked() == 4; }, 5.0)) << homeAsked();
    ASSERT_GT(loop.transfersWaiting(), 0u);

    const double left = seconds();
    const std::string said = app.command("nowait tab 2");
    ASSERT_EQ(said.rfind("ok:", 0), 0u) << said;
    // The phone lays its window out every frame; the cart's cells come with it.
    ASSERT_TRUE(loop.runUntil(
        [&] {
            app.ui().layout();
            return cartAsked() > 0;
        },
        5.0));
    EXPECT_LT(seconds() - left, 1.0);

    for (const auto& path : home) store.release(path);
    EXPECT_TRUE(app.settle());
    EXPECT_EQ(homeAsked(), 4u);
    EXPECT_EQ(cartAsked(), 2u);
}

// The member opens the cart while its three pictures come slowly from their
// server, and taps + twice meanwhile: each tap reloads the list at once and
// again when the store answers. The pictures keep loading through the
// reloads: each is asked for once, on a connection of its own, and shows as
// soon as it comes.
TEST_F(CartTest, ReloadsWhileTheCartsPicturesLoadAskForEachOnce) {
    // One pixel, as PNG.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde\0\0\0\x0c"
                          "IDAT\x78\x9c\x63\xf8\xdf\xc0\0\0\x04\x01\x01\x80\xc5\x2a\x18\x5d\0\0\0\0IEND\xae\x42\x60\x82",
                          69);
    support::StoreServer pictures;
    Json lines = cart();
    lines["cart_list"].push_back(line("13", "103", "5.00", "5.00", "1"));
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < 3; ++i) {
        paths.push_back("img/goods" + std::to_string(i + 1) + ".png");
        lines["cart_list"][i]["goods_image_url"] = pictures.baseURL() + paths.back();
        pictures.page(paths.back(), png, "image/png");
        pictures.fault(paths.back(), support::Fault::hold());
    }
    app.store().reply("member_cart/cart_list", ok(lines));
    app.store().reply("member_cart/cart_edit_quantity",
                      ok({{"goods_price", "10.00"}, {"total_price", "30.00"}, {"goods_count", 5}}, "修改成功"));
    ASSERT_TRUE(app.launch());
    auto& loop = platform::RunLoop::main();
    // The phone lays its window out at every turn.
    auto frames = [&](const std::function<bool()>& until) {
        return loop.runUntil(
            [&] {
                app.ui().layout();
                return until();
            },
            5.0);
    };
    auto asked = [&] {
        std::size_t n = 0;
        for (const auto& path : paths) n += pictures.requestCount(path);
        return n;
    };
    auto shown = [&] {
        std::set<std::string> urls;
        std::function<void(const platform::View&)> walk = [&](const platform::View& v) {
            auto* image = dynamic_cast<const platform::ImageView*>(&v);
            if (image && platform::isVisibleOnScreen(v) && image->image().url().starts_with(pictures.baseURL()))
                urls.insert(image->image().url());
            for (const auto& child : v.subviews()) walk(*child);
        };
        walk(*app.driver().window());
        return urls.size();
    };

    std::string said = app.command("nowait tab 2");
    ASSERT_EQ(said.rfind("ok:", 0), 0u) << said;
    ASSERT_TRUE(frames([&] { return asked() == 3; }));
    for (std::size_t tap = 1; tap <= 2; ++tap) {
        said = app.command("nowait tap-image addButton 0");
        ASSERT_EQ(said.rfind("ok:", 0), 0u) << said;
        // Answered: only the pictures are left in the loop.
        ASSERT_TRUE(frames([&] { return count("member_cart/cart_edit_quantity") == tap && loop.transfersInFlight() == 3; }))
            << tap;
    }
    EXPECT_EQ(app.top<KNShopCarController>()->priceLabel->text(), "￥49.90");

    for (const auto& path : paths) pictures.release(path);
    EXPECT_TRUE(frames([&] { return shown() == 3; }));
    EXPECT_TRUE(app.settle());
    for (const auto& path : paths) EXPECT_EQ(pictures.requestCount(path), 1u) << path;
    EXPECT_EQ(pictures.acceptedConnections(), 3u);
}

// Every place of the store's host is held by stalled requests when the
// member taps: the tap's request waits for a place no longer than the wait
// limit, then the member sees the network hint, and it was never sent.
TEST_F(CartTest, ATapWhoseRequestFindsNoPlaceShowsTheNetworkHintUnsent) {
    auto cart = openCart();
    ASSERT_TRUE(cart);
    auto& loop = platform::RunLoop::main();
    struct Limit {
        Limit() { platform::RunLoop::main().setRequestWaitLimit(0.5); }
        ~Limit() { platform::RunLoop::main().setRequestWaitLimit(platform::RunLoop::kRequestWaitLimit); }
    } limit;
    app.store().fault("member_order/order_list", support::Fault::hold());
    for (int i = 0; i < platform::RunLoop::kConnectionsPerHost; ++i) {
        platform::HttpClient::create()->POST(app.store().baseURL() + "api/index.php?act=member_order&op=order_list",
                                             {}, nullptr, nullptr);
    }
    ASSERT_TRUE(app.store().awaitRequests("member_order/order_list", 6));

    const std::string said = app.command("nowait tap-image subtractButton 0");
    ASSERT_EQ(said.rfind("ok:", 0), 0u) << said;
    EXPECT_TRUE(loop.runUntil([&] { return !app.hints().empty(); }, 5.0));
    EXPECT_EQ(app.hints(), std::vector<std::string>{kNetworkFailureHint});
    app.store().release("member_order/order_list");
    EXPECT_TRUE(app.settle());
    EXPECT_EQ(count("member_cart/cart_edit_quantity"), 0u);
}

}  // namespace
