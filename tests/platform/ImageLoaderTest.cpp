#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/SelfSignedCertificate.h"
#include "support/Http2PictureServer.h"
#include "support/StoreServer.h"
#include "support/TrustedAuthority.h"
#include "support/TempHome.h"

using namespace platform;

namespace {

// A PNG of one colour (RGBA, not premultiplied).
std::string pngBytes(int width, int height, std::uint32_t rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(rgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(rgba);
    }
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

class ImageLoaderTest : public ::testing::Test {
  protected:
    ImageLoaderTest() { loader().timeout = 2; }
    ~ImageLoaderTest() override {
        loader().timeout = 10;
        loader().maxBytes = 5u * 1024u * 1024u;
        loader().maxSide = 4096;
    }
    static ImageLoader& loader() { return ImageLoader::shared(); }
    std::string url(const std::string& path) { return store.baseURL() + path; }
    void settle() { RunLoop::main().settle(5.0); }
    std::shared_ptr<ImageView> view() { return std::make_shared<ImageView>(Rect(0, 0, 50, 50)); }

    support::TempHome home;
    support::StoreServer store;
    const Image placeholder = Image::withColor(Color::rgb(1, 2, 3));
};

TEST_F(ImageLoaderTest, ThePlaceholderShowsFirstThenTheDecodedPicture) {
    store.page("img/red.png", pngBytes(3, 2, 0xff000080u), "image/png");
    auto v = view();
    setImageWithURL(v, url("img/red.png"), placeholder);
    EXPECT_EQ(v->image(), placeholder);
    EXPECT_EQ(v->requestedURL(), url("img/red.png"));
    settle();
    EXPECT_EQ(v->image().url(), url("img/red.png"));
    EXPECT_EQ(v->image().size().width, 3);
    EXPECT_EQ(v->image().size().height, 2);
    auto picture = loader().picture(url("img/red.png"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->argb.size(), 6u);
    // Half-transparent red, premultiplied.
    EXPECT_EQ(picture->argb[0], 0x80800000u);
}

TEST_F(ImageLoaderTest, OnlyWebAddressesAreFetched) {
    for (const std::string address : {"", "(null)", "<null>", "ftp://127.0.0.1/a.png", "file:///etc/passwd",
                                      "javascript:alert(1)", "img/relative.png"}) {
        auto v = view();
        setImageWithURL(v, address, placeholder);
        settle();
        EXPECT_EQ(v->image(), placeholder) << address;
        EXPECT_EQ(v->requestedURL(), address);
    }
    EXPECT_EQ(loader().fetchesStarted(), 0u);
    EXPECT_EQ(store.requestCount(), 0u);
}

TEST_F(ImageLoaderTest, PicturesThatFailLeaveThePlaceholder) {
    store.page("img/text.png", "not a picture", "image/png");
    store.page("img/huge.png", pngBytes(300, 300, 0x00ff00ffu), "image/png");
    store.page("img/wide.png", pngBytes(20, 1, 0x00ff00ffu), "image/png");
    store.page("img/cut.png", pngBytes(8, 8, 0x00ff00ffu).substr(0, 40), "image/png");
    loader().maxBytes = 2000;  // the 300 x 300 picture is larger
    loader().maxSide = 16;     // the 20-pixel-wide one too
    for (const char* path : {"img/text.png", "img/huge.png", "img/wide.png", "img/cut.png", "img/missing.png"}) {
        auto v = view();
        setImageWithURL(v, url(path), placeholder);
        settle();
        EXPECT_EQ(v->image(), placeholder) << path;
        EXPECT_FALSE(loader().picture(url(path))) << path;
    }
}

TEST_F(ImageLoaderTest, AReusedViewKeepsOnlyItsLatestAddressAndOneFetchServesEveryView) {
    store.page("img/a.png", pngBytes(2, 2, 0xff0000ffu), "image/png");
    store.page("img/b.png", pngBytes(4, 4, 0x0000ffffu), "image/png");
    auto reused = view();
    auto other = view();
    setImageWithURL(reused, url("img/a.png"), placeholder);
    setImageWithURL(other, url("img/a.png"), placeholder);
    setImageWithURL(reused, url("img/b.png"), placeholder);
    settle();
    EXPECT_EQ(reused->image().url(), url("img/b.png"));
    EXPECT_EQ(other->image().url(), url("img/a.png"));
    EXPECT_EQ(store.requestCount("img/a.png"), 1u);
    // Known pictures show at once, without asking again.
    auto third = view();
    setImageWithURL(third, url("img/a.png"), placeholder);
    EXPECT_EQ(third->image().url(), url("img/a.png"));
    // An address that is not fetched takes the picture away.
    setImageWithURL(third, "(null)", Image());
    EXPECT_TRUE(third->image().isNull());
    EXPECT_EQ(loader().fetchesStarted(), 2u);
}

}  // namespace

namespace {

TEST_F(ImageLoaderTest, CodeWaitingForAPictureHearsOnceItHasComeOrNot) {
    store.page("img/blue.png", pngBytes(4, 4, 0x0000ffffu), "image/png");
    std::vector<std::string> heard;
    auto listen = [&heard](const Image& image) { heard.push_back(image ? image.url() : "none"); };
    auto v = view();
    setImageWithURL(v, url("img/blue.png"), placeholder);
    loader().loadImage(url("img/blue.png"), listen);  // joins the view's fetch
    loader().loadImage(url("img/gone.png"), listen);
    loader().loadImage("ftp://127.0.0.1/a.png", listen);
    EXPECT_TRUE(heard.empty());  // never at once
    settle();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{url("img/blue.png"), "none", "none"}));
    EXPECT_EQ(v->image().url(), url("img/blue.png"));
    EXPECT_EQ(loader().fetchesStarted(), 2u);
    heard.clear();
    loader().loadImage(url("img/blue.png"), listen);  // from memory
    settle();
    EXPECT_EQ(heard, std::vector<std::string>{url("img/blue.png")});
}

// A picture is a read: one whose connection went without a reply goes once
// more, on a new connection, and only once, whether the connection was new
// or kept.
TEST_F(ImageLoaderTest, APictureLostWithItsConnectionIsAskedOnceMoreOnANewOne) {
    for (const bool kept : {false, true}) {
        for (const std::size_t losses : {1u, 2u}) {
            SCOPED_TRACE(std::string(kept ? "kept" : "new") + " connection, lost " + std::to_string(losses));
            support::StoreServer host;
            const std::string picture = pngBytes(2, 2, 0x00ff00ffu);
            for (const char* path : {"img/first.png", "img/lost.png"}) host.page(path, picture, "image/png");
            int heard = 0;
            if (kept) {
                loader().loadImage(host.baseURL() + "img/first.png", [&heard](const Image&) { ++heard; });
                ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard == 1; }, 5.0));
            }
            host.fault("img/lost.png", support::Fault::closeUnanswered(), losses);
            Image shown;
            loader().loadImage(host.baseURL() + "img/lost.png", [&](const Image& image) {
                ++heard;
                shown = image;
            });
            ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard == (kept ? 2 : 1); }, 10.0));
            EXPECT_EQ(static_cast<bool>(shown), losses == 1);
            const auto sent = host.requestsFor("img/lost.png");
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_FALSE(sent[1].reusedConnection);
        }
    }
}

// Over HTTP/2 too: a connection killed under the pictures it carries, or a
// picture's stream reset, takes none of them with it.
TEST_F(ImageLoaderTest, PicturesOnAnHttp2ConnectionThatDiesAreAskedOnceMoreAndAllShow) {
    using Misbehaviour = support::Http2PictureServer::Misbehaviour;
    const standin::SelfSignedCertificate certificate;
    const support::TrustedAuthority trusted(certificate);
    for (const Misbehaviour misbehaviour : {Misbehaviour::CloseUnanswered, Misbehaviour::ResetStream}) {
        SCOPED_TRACE(static_cast<int>(misbehaviour));
        loader().reset();
        support::Http2PictureServer host(certificate, 0.2, pngBytes(2, 2, 0x00ff00ffu));
        int heard = 0;
        int shown = 0;
        const auto listen = [&](const Image& image) {
            ++heard;
            if (image) ++shown;
        };
        loader().loadImage(host.baseURL() + "img/first.png", listen);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard == 1; }, 10.0));
        host.misbehave(misbehaviour);
        for (int i = 0; i < 6; ++i) loader().loadImage(host.baseURL() + "img/" + std::to_string(i) + ".png", listen);
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return heard == 7; }, 20.0));
        EXPECT_EQ(shown, 7);
        EXPECT_LE(host.requestCount(), 1u + 6u * 2u);
    }
}

}  // namespace

namespace {

// Image views on a screen in a window, whose pictures the store holds until
// the test lets them go.
class PicturesGiveWayTest : public ImageLoaderTest {
  protected:
    PicturesGiveWayTest() { window->addSubview(screen); }

    std::shared_ptr<ImageView> shown(const std::string& path) {
        store.page(path, pngBytes(2, 2, 0x00ff00ffu), "image/png");
        store.fault(path, support::Fault::hold());
        auto v = view();
        screen->addSubview(v);
        setImageWithURL(v, url(path), placeholder);
        return v;
    }
    static std::string path(int n) { return "img/" + std::to_string(n) + ".png"; }
    static std::size_t inLoop() { return RunLoop::main().transfersInFlight(); }
    // One turn of the loop, with no wait for the network.
    static void turn() { RunLoop::main().runOnce(0); }

    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 320, 480));
    std::shared_ptr<View> screen = std::make_shared<View>(Rect(0, 0, 320, 480));
};

// Leaving a screen takes its pictures back at the end of the loop's turn,
// running or waiting: those that waited never go out, and coming back asks
// again for what did not come.
TEST_F(PicturesGiveWayTest, PicturesOfAScreenThatLeftTheWindowGiveWayAndComeBackWithIt) {
    std::vector<std::shared_ptr<ImageView>> views;
    for (int i = 1; i <= 6; ++i) views.push_back(shown(path(i)));
    ASSERT_TRUE(store.awaitRequests(4));
    EXPECT_EQ(inLoop(), 6u);

    screen->removeFromSuperview();
    EXPECT_EQ(loader().fetchesInFlight(), 6u);
    turn();
    EXPECT_EQ(loader().fetchesInFlight(), 0u);
    EXPECT_EQ(inLoop(), 0u);
    for (int i = 1; i <= 6; ++i) store.release(path(i));
    settle();
    EXPECT_EQ(store.requestCount(), 4u);
    for (const auto& v : views) EXPECT_EQ(v->image(), placeholder);

    window->addSubview(screen);
    settle();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(views[static_cast<std::size_t>(i - 1)]->image().url(), url(path(i))) << i;
        EXPECT_EQ(store.requestCount(path(i)), i <= 4 ? 2u : 1u) << i;
    }
}

// A picture goes only when nobody wants it: two views share one fetch, and
// code waiting for the picture keeps it even with no view left.
TEST_F(PicturesGiveWayTest, AFetchIsTakenBackOnlyWhenNobodyWantsItAnyMore) {
    auto first = shown(path(1));
    auto second = view();
    screen->addSubview(second);
    setImageWithURL(second, url(path(1)), placeholder);
    ASSERT_TRUE(store.awaitRequests(1));
    first->removeFromSuperview();
    turn();
    EXPECT_EQ(inLoop(), 1u);
    second->removeFromSuperview();
    turn();
    EXPECT_EQ(inLoop(), 0u);

    auto third = shown(path(2));
    std::optional<Image> heard;
    loader().loadImage(url(path(2)), [&heard](const Image& image) { heard = image; });
    ASSERT_TRUE(store.awaitRequests(path(2), 1));
    third->removeFromSuperview();
    turn();
    EXPECT_EQ(inLoop(), 1u);
    store.release(path(2));
    settle();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->url(), url(path(2)));
    // A view that left while others still wanted its picture has it on its return.
    EXPECT_EQ(third->image().url(), url(path(2)));
}

// A reused cell's view given another address, or none, lets the old go.
TEST_F(PicturesGiveWayTest, AViewGivenAnotherAddressLetsTheOldPictureGo) {
    auto reused = shown(path(1));
    ASSERT_TRUE(store.awaitRequests(1));
    store.fault(path(2), support::Fault::hold());
    setImageWithURL(reused, url(path(2)), placeholder);
    ASSERT_TRUE(store.awaitRequests(path(2), 1));
    EXPECT_EQ(inLoop(), 1u);
    EXPECT_EQ(loader().fetchesInFlight(), 1u);
    setImageWithURL(reused, "", placeholder);
    turn();
    EXPECT_EQ(inLoop(), 0u);
    EXPECT_EQ(loader().fetchesInFlight(), 0u);
}

// Whatever happens to a picture's views within one turn, the fetch stays as
// long as a view wants it when the turn ends: one request, and the view that
// wants it shows it.
TEST_F(PicturesGiveWayTest, AFetchWantedAgainBeforeTheTurnEndsGoesOn) {
    struct Case {
        const char* what;
        // Done to the view showing the picture; answers the view that wants it after.
        std::function<std::shared_ptr<ImageView>(const std::shared_ptr<ImageView>&)> act;
    };
    const std::vector<Case> cases = {
        {"its screen leaves and comes back",
         [this](const std::shared_ptr<ImageView>& v) {
             screen->removeFromSuperview();
             window->addSubview(screen);
             return v;
         }},
        {"it is given another address, then its own again",
         [this](const std::shared_ptr<ImageView>& v) {
             setImageWithURL(v, url(path(9)), placeholder);
             setImageWithURL(v, url(path(1)), placeholder);
             return v;
         }},
        {"it leaves and another view takes its address",
         [this](const std::shared_ptr<ImageView>& v) {
             v->removeFromSuperview();
             auto next = view();
             setImageWithURL(next, url(path(1)), placeholder);
             screen->addSubview(next);
             return next;
         }},
        {"it leaves and, out of the window, is given its address again",
         [this](const std::shared_ptr<ImageView>& v) {
             v->removeFromSuperview();
             setImageWithURL(v, url(path(1)), placeholder);
             return v;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loader().reset();
        store.reset();
        auto v = shown(path(1));
        ASSERT_TRUE(store.awaitRequests(1));
        auto wanting = c.act(v);
        turn();
        EXPECT_EQ(loader().fetchesInFlight(), 1u);
        EXPECT_EQ(inLoop(), 1u);
        store.release(path(1));
        settle();
        EXPECT_EQ(store.requestCount(path(1)), 1u);
        EXPECT_EQ(wanting->image().url(), url(path(1)));
        screen->removeFromSuperview();
        screen = std::make_shared<View>(Rect(0, 0, 320, 480));
        window->addSubview(screen);
    }
}

// A view whose picture was taken back while it was away, and which another
// screen has fetched since, shows it when it comes back without asking again.
TEST_F(PicturesGiveWayTest, AViewBackWhosePictureCameMeanwhileShowsItWithoutAsking) {
    auto away = shown(path(1));
    ASSERT_TRUE(store.awaitRequests(1));
    screen->removeFromSuperview();
    turn();
    ASSERT_EQ(inLoop(), 0u);

    auto other = std::make_shared<View>(Rect(0, 0, 320, 480));
    window->addSubview(other);
    auto next = view();
    other->addSubview(next);
    setImageWithURL(next, url(path(1)), placeholder);
    store.release(path(1));
    settle();
    ASSERT_EQ(next->image().url(), url(path(1)));
    ASSERT_EQ(store.requestCount(path(1)), 2u);

    other->removeFromSuperview();
    window->addSubview(screen);
    EXPECT_EQ(away->image().url(), url(path(1)));
    settle();
    EXPECT_EQ(store.requestCount(path(1)), 2u);
    EXPECT_EQ(loader().fetchesStarted(), 2u);
}

// A header and three goods, each with a picture, as a screen fills its list:
// the table's header made anew at each layout (the member's avatar), the
// collection's header and every cell dequeued.
class GoodsList : public TableViewDataSource, public TableViewDelegate, public CollectionViewDataSource {
  public:
    struct PictureCell : CollectionReusableView {
        explicit PictureCell(Rect frame) : CollectionReusableView(frame) { addSubview(picture); }
        std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect(0, 0, 40, 40));
    };
    struct GoodsCell : CollectionViewCell {
        explicit GoodsCell(Rect frame) : CollectionViewCell(frame) { contentView()->addSubview(picture); }
        std::shared_ptr<ImageView> picture = std::make_shared<ImageView>(Rect(0, 0, 40, 40));
    };

    GoodsList(bool table, std::function<std::string(int)> address) : address_(std::move(address)) {
        if (table) {
            table_ = std::make_shared<TableView>(Rect(0, 0, 320, 480));
            list_ = table_;
            return;
        }
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->itemSize = {100, 100};
        layout->headerReferenceSize = {320, 40};
        collection_ = std::make_shared<CollectionView>(Rect(0, 0, 320, 480), layout);
        collection_->registerClass<GoodsCell>("goods");
        collection_->registerSupplementaryClass<PictureCell>(kCollectionElementKindSectionHeader, "head");
        list_ = collection_;
    }
    // Wires the list to `self`, which owns it.
    static std::shared_ptr<GoodsList> create(bool table, std::function<std::string(int)> address) {
        auto list = std::make_shared<GoodsList>(table, std::move(address));
        if (list->table_) {
            list->table_->setDataSource(list);
            list->table_->setDelegate(list);
        } else {
            list->collection_->setDataSource(list);
        }
        return list;
    }
    const std::shared_ptr<View>& view() const { return list_; }
    long rows = 3;
    // The first row's cell, once the list has laid out.
    std::shared_ptr<View> firstCell() const {
        if (table_) return table_->cellForRowAtIndexPath(IndexPath{0, 0});
        return collection_->cellForItemAtIndexPath(IndexPath{0, 0});
    }
    void reload() {
        if (table_) table_->reloadData();
        if (collection_) collection_->reloadData();
    }

    long numberOfRowsInSection(TableView&, long) override { return rows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
        auto cell = dequeueOrCreateCell<TableViewCell>(table, "goods");
        setImageWithURL(cell->imageView(), address_(static_cast<int>(ip.row) + 1));
        return cell;
    }
    std::optional<double> heightForHeaderInSection(TableView&, long) override { return 40; }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, long) override {
        auto header = std::make_shared<PictureCell>(Rect(0, 0, 320, 40));
        setImageWithURL(header->picture, address_(0));
        return header;
    }
    long numberOfItemsInSection(CollectionView&, long) override { return rows; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collection,
                                                               const IndexPath& ip) override {
        auto cell = std::static_pointer_cast<GoodsCell>(collection.dequeueReusableCell("goods", ip));
        setImageWithURL(cell->picture, address_(static_cast<int>(ip.row) + 1));
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& collection,
                                                                              const std::string& kind,
                                                                              const IndexPath& ip) override {
        auto header = std::static_pointer_cast<PictureCell>(collection.dequeueReusableSupplementaryView(kind, "head", ip));
        setImageWithURL(header->picture, address_(0));
        return header;
    }

  private:
    std::function<std::string(int)> address_;
    std::shared_ptr<TableView> table_;
    std::shared_ptr<CollectionView> collection_;
    std::shared_ptr<View> list_;
};

// The pictures the window shows, by address, in order.
std::vector<std::string> picturesShown(const View& root) {
    std::vector<std::string> shown;
    std::function<void(const View&)> walk = [&](const View& v) {
        auto* image = dynamic_cast<const ImageView*>(&v);
        if (image && isVisibleOnScreen(v) && !image->image().url().empty()) shown.push_back(image->image().url());
        for (const auto& child : v.subviews()) walk(*child);
    };
    walk(root);
    std::sort(shown.begin(), shown.end());
    return shown;
}

// A list of goods on the screen, laid out, its pictures asked for and held.
class ListPicturesTest : public PicturesGiveWayTest {
  protected:
    std::shared_ptr<GoodsList> shownWithHeldPictures(bool table) {
        loader().reset();
        store.reset();
        for (int i = 0; i <= 3; ++i) {
            store.page(path(i), pngBytes(2, 2, 0x00ff00ffu), "image/png");
            store.fault(path(i), support::Fault::hold());
        }
        auto list = GoodsList::create(table, [this](int n) { return url(path(n)); });
        screen->addSubview(list->view());
        window->layoutIfNeeded();
        return list;
    }
};

// A list that reloads at every turn of the loop, faster than its pictures
// come, still shows them, each asked for once: whether the window lays out
// at every turn (the phone), now and then, or only when the driver reads it.
TEST_F(ListPicturesTest, AListThatReloadsAtEveryTurnShowsItsPicturesAskedForOnce) {
    for (const bool table : {true, false}) {
        for (const int layoutEvery : {1, 3, 0}) {
            SCOPED_TRACE(std::string(table ? "table" : "collection") + ", laid out every " +
                         std::to_string(layoutEvery) + " turns (0: at the end)");
            auto list = shownWithHeldPictures(table);
            ASSERT_TRUE(store.awaitRequests(4));
            int turns = 0;
            // The reload comes within the turn, as a reply's does.
            auto reloadingTurn = [&] {
                RunLoop::main().post([&list] { list->reload(); });
                RunLoop::main().runOnce(0.01);
                if (layoutEvery && ++turns % layoutEvery == 0) window->layoutIfNeeded();
            };
            for (int i = 0; i < 6; ++i) reloadingTurn();
            EXPECT_EQ(loader().fetchesInFlight(), 4u);
            for (int i = 0; i <= 3; ++i) store.release(path(i));
            EXPECT_TRUE(RunLoop::main().runUntil(
                [&] {
                    reloadingTurn();
                    return loader().fetchesInFlight() == 0;
                },
                5.0));
            window->layoutIfNeeded();
            EXPECT_EQ(picturesShown(*window),
                      (std::vector<std::string>{url(path(0)), url(path(1)), url(path(2)), url(path(3))}));
            for (int i = 0; i <= 3; ++i) EXPECT_EQ(store.requestCount(path(i)), 1u) << path(i);
            list->view()->removeFromSuperview();
        }
    }
}

// A reload leaves what it took off screen hidden, with no text being edited,
// until the list lays out again: then the rows it no longer holds leave the
// window and their pictures give way at the end of the turn.
TEST_F(ListPicturesTest, RowsAReloadDroppedGiveTheirPicturesWayOnceTheListLaysOut) {
    for (const bool table : {true, false}) {
        SCOPED_TRACE(table ? "table" : "collection");
        auto list = shownWithHeldPictures(table);
        ASSERT_TRUE(store.awaitRequests(4));
        auto field = std::make_shared<TextField>(Rect(0, 0, 100, 30));
        list->firstCell()->addSubview(field);
        ASSERT_TRUE(field->becomeFirstResponder());

        list->rows = 1;
        list->reload();
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_FALSE(isVisibleOnScreen(*field));
        turn();
        EXPECT_EQ(inLoop(), 4u);
        window->layoutIfNeeded();
        turn();
        EXPECT_EQ(inLoop(), 2u);
        EXPECT_EQ(loader().fetchesInFlight(), 2u);
        for (int i = 0; i <= 3; ++i) store.release(path(i));
        settle();
        EXPECT_EQ(picturesShown(*window), (std::vector<std::string>{url(path(0)), url(path(1))}));
        list->view()->removeFromSuperview();
    }
}

// Between tests: a reset loader takes its transfers back and calls nobody.
TEST_F(PicturesGiveWayTest, AResetLoaderTakesItsTransfersBackAndCallsNobody) {
    bool called = false;
    store.fault(path(1), support::Fault::hold());
    loader().loadImage(url(path(1)), [&called](const Image&) { called = true; });
    auto v = shown(path(2));
    ASSERT_TRUE(store.awaitRequests(2));
    loader().reset();
    EXPECT_EQ(inLoop(), 0u);
    store.release(path(1));
    store.release(path(2));
    settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(v->image(), placeholder);
}

}  // namespace
