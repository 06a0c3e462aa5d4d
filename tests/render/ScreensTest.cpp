/*
 * Renders whole screens of the app through the platform UI layer and checks the resulting pictures
 * pixel by pixel: a grouped settings table, loading and hint panels with an action sheet, named
 * and remotely loaded images, a web page, and the system back button. Each test builds its views,
 * shows them in the fixture's window, calls settle() so layout and loading finish, then renders
 * the window and keeps the picture under a name. The checks use count() over a rectangle with a
 * colour predicate, or pixelAt() with near(). They probe regions taken from frameInWindow() rather
 * than fixed coordinates where the layout decides positions. SetUp declares every named image the
 * tests ask for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/render/Picture.h"
#include "render/PictureChecks.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebView.h"
#include "ui/UiFixture.h"

using namespace platform;

using namespace picture_checks;

namespace {

// Shared by the switch tint, the log-out button fill and the icon art, so the pixel checks can
// compare against one colour.
const Color kTheme = Color::rgb(251, 124, 175);

// A settings screen in the shop's manner: a grouped table with a switch row
// and two rows with arrows, a header with the app icon and a filled button below.
class SettingsScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
  public:
    // Builds the table when the view loads and makes this screen its data source and delegate, so
    // every row, header and footer comes from the overrides below.
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::rgb(241, 241, 241));
        setTitle("设置");
        auto back = Button::create(ButtonType::Custom);
        back->setBackgroundImage(Image::named("back"));
        back->setFrame(Rect(0, 0, 12, 21));
        navigationItem().setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
        // The height 667 - 64 = 603 leaves the 64 points taken by the bar on a 667-point screen.
        table = std::make_shared<TableView>(Rect(0, 0, 375, 667 - 64), TableViewStyle::Grouped);
        table->setBackgroundColor(Color::clear());
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        // The table holds this same object in both roles through sharedAs, so the screen must
        // already be owned by a shared_ptr when the view loads.
        table->setDataSource(
            std::static_pointer_cast<TableViewDataSource>(sharedAs<SettingsScreen>()));
        table->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedAs<SettingsScreen>()));
        view()->addSubview(table);
    }
    // Three sections of one row each; cellForRowAtIndexPath indexes its three titles by section,
    // so the section count must stay at 3 or less.
    long numberOfSectionsInTableView(TableView&) override { return 3; }
    long numberOfRowsInSection(TableView&, long) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override {
        return 50;
    }
    // Only section 0 gets the 150-point header that viewForHeaderInSection builds; the other
    // sections get a 10-point gap.
    std::optional<double> heightForHeaderInSection(TableView&, long s) override {
        return s == 0 ? 150 : 10;
    }
    // Sections 0 and 1 get a footer of practically zero height instead of 0; section 2 gets the
    // 200 points that hold the log-out button.
    std::optional<double> heightForFooterInSection(TableView&, long s) override {
        return s == 2 ? 200 : 1e-14;
    }
    std::shared_ptr<View> viewForHeaderInSection(TableView&, long s) override {
        if (s != 0) return nullptr;
        auto header = std::make_shared<View>(Rect(0, 0, 375, 150));
        // The x of (375 - 70) / 2 = 152.5 centres the 70-point icon across the 375-point header.
        auto icon = std::make_shared<ImageView>(Rect((375 - 70) / 2.0, 30, 70, 70));
        icon->setImage(Image::named("Icon"));
        header->addSubview(icon);
        auto name = std::make_shared<Label>(Rect(0, 105, 375, 30));
        name->setText("禾岚宝贝 V1.0");
        name->setFont(Font::systemFont(14));
        name->setTextColor(Color::gray());
        name->setTextAlignment(TextAlignment::Center);
        header->addSubview(name);
        return header;
    }
    std::shared_ptr<View> viewForFooterInSection(TableView&, long s) override {
        if (s != 2) return nullptr;
        auto footer = std::make_shared<View>(Rect(0, 80, 375, 200));
        // Recreated whenever section 2's footer is requested, so the field always points at the
        // most recently built button, which is the one the test measures.
        logout = Button::create(ButtonType::System, Rect(20, 60, 335, 45));
        logout->setBackgroundColor(kTheme);
        logout->setTitle("退出登录");
        logout->setTintColor(Color::white());
        logout->titleLabel()->setFont(Font::systemFont(15));
        logout->layer().cornerRadius = 5;
        logout->setClipsToBounds(true);
        footer->addSubview(logout);
        return footer;
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        static const char* kTitles[] = {"新消息通知", "清理缓存", "关于我们"};
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "set");
        // With one row per section, ip.section alone selects the title.
        cell->textLabel()->setText(kTitles[ip.section]);
        cell->textLabel()->setFont(Font::systemFont(15));
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        if (ip.section == 0) {
            // The x of 375 - 60 = 315 puts the switch near the right edge; like logout, sw is
            // overwritten each time the section 0 cell is built.
            sw = std::make_shared<Switch>(Rect(375 - 60, 8, 40, 20));
            sw->setOn(true);
            sw->setOnTintColor(kTheme);
            cell->addSubview(sw);
        } else {
            // Rows 1 and 2 show the arrow that the test finds in the last 33 points of their
            // cells.
            cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        }
        return cell;
    }

    std::shared_ptr<TableView> table;
    std::shared_ptr<Switch> sw;
    std::shared_ptr<Button> logout;
};

}  // namespace

class ScreensTest : public UiTest {
  protected:
    // Declares every named image before any test asks for it; each declaration gives a size in
    // points and, for all but one, the art to draw.
    void SetUp() override {
        Image::declare("back", {12, 21}, Artwork::drawn(ArtShape::BackArrow, Color::rgb(85, 85, 85)));
        Image::declare("Icon", {70, 70}, Artwork::stamp("禾岚", Color::white(), kTheme, Color::clear()));
        Image::declare("ios2_img1_04.png", {320, 64}, Artwork::fill(Color::white()));
        Artwork placeholder = Artwork::drawn(ArtShape::Placeholder, Color::rgb(200, 200, 200));
        placeholder.paper = Color::rgb(238, 238, 238);
        Image::declare("HeadPortrait", {80, 80}, placeholder);
        Artwork guide = Artwork::poster(Color::rgb(236, 88, 146), Color::rgb(214, 60, 120), "禾岚宝贝");
        guide.subtitle = "妈妈放心的母婴店";
        guide.button = "立即进入";
        // The fractions place the button at the lower middle of the picture; shown at 375 by 300,
        // that is x 93.75 to 281.25 and y 255 to 300.
        guide.buttonArea = Rect(0.25, 0.85, 0.5, 0.15);
        Image::declare("img1", {375, 667}, guide);
        Image::declare("translucent", {80, 30}, Artwork::fill(Color::rgb(0, 0, 0, 0.5)));
        // Declared without art: the name box.
        Image::declare("info_place", {60, 60});
    }
    // Renders without the status bar so the top of the picture belongs to the shown views.
    static RenderOptions noStatusBar() {
        RenderOptions o;
        o.statusBar = false;
        return o;
    }
};

TEST_F(ScreensTest, SettingsTableWithSwitchArrowsAndFilledButton) {
    // The white bar image is what makes the pixel at (200, 2) white later on.
    NavigationBar::appearance().backgroundImage = Image::named("ios2_img1_04.png");
    NavigationBar::appearance().titleFont = Font::systemFont(19);
    auto root = std::make_shared<ViewController>();
    auto nav = NavigationController::create(root);
    showWindow(nav);
    auto settings = std::make_shared<SettingsScreen>();
    nav->pushViewController(settings, false);
    settle();
    Picture pic = renderWindow(*window);
    keep(pic, "settings");

    // The switch is on in the theme colour; the two rows below show arrows.
    ASSERT_TRUE(settings->sw);
    // A 40 by 20 point switch has to show more than 600 pixels within 8 of the theme colour, so
    // most of its body must be filled.
    EXPECT_GT(
        count(pic, settings->sw->frameInWindow(), [](const Rgba& p) { return near(p, kTheme, 8); }),
        600);
    for (long s : {1L, 2L}) {
        auto cell = settings->table->cellForRowAtIndexPath(IndexPath{s, 0});
        ASSERT_TRUE(cell);
        Rect f = cell->frameInWindow();
        // The arrow area is the last 33 points of the cell; the predicate accepts mid greys (red
        // between 150 and 225) and so rejects both the white cell and the dark title text.
        Rect arrow(f.maxX() - 33, f.y(), 33, f.height());
        EXPECT_GT(count(pic, arrow, [](const Rgba& p) { return p.r < 225 && p.r > 150; }), 10) << s;
    }
    // The log-out button: theme fill, white title.
    ASSERT_TRUE(settings->logout);
    Rect button = settings->logout->frameInWindow();
    // Samples 8 points inside the left edge at mid-height, away from the centred title, where only
    // the fill should show.
    EXPECT_TRUE(near(pic.pixelAt({button.x() + 8, button.midY()}), kTheme));
    EXPECT_GT(count(pic, button, [](const Rgba& p) { return near(p, Color::white(), 10); }), 100);
    // The bar: white background from the top edge, the back arrow in dark strokes.
    EXPECT_TRUE(near(pic.pixelAt({200, 2}), Color::white()));
    auto back = nav->navigationBar()->leftView();
    ASSERT_TRUE(back);
    // The back image was drawn in (85, 85, 85), so red below 120 picks out its strokes.
    EXPECT_GT(count(pic, back->frameInWindow(), [](const Rgba& p) { return p.r < 120; }), 20);
}

TEST_F(ScreensTest, LoadingPanelHintAndActionSheet) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    showWindow(vc);
    auto hud = ProgressHUD::showHUDAddedTo(vc->view(), true);
    hud->setLabelText("加载中...");
    // Added to the window rather than the controller's view; its panelFrame is therefore shifted
    // by the HUD's own frame below to reach window coordinates.
    auto hint = ProgressHUD::showHUDAddedTo(window, true);
    hint->setMode(ProgressHUDMode::Text);
    hint->setLabelText("网络状况较差，加载失败，建议刷新试试");
    hint->setMargin(10);
    // Pushes the hint 150 points down, which is why its panel must start below the loading panel.
    hint->setYOffset(150);
    hint->setUserInteractionEnabled(false);
    settle();
    Picture pic = renderWindow(*window, noStatusBar());
    keep(pic, "hud");
    // Used directly as window coordinates, unlike the hint's panel.
    Rect panel = hud->panelFrame();
    auto dark = [](const Rgba& p) { return p.r < 70 && p.g < 70 && p.b < 70; };
    auto light = [](const Rgba& p) { return p.r > 200; };
    // The threshold is 60% of the panel's area times 4, the pixels counted per square point; a 100
    // by 100 panel must have more than 24000 dark pixels.
    EXPECT_GT(count(pic, panel, dark), static_cast<int>(panel.width() * panel.height() * 4 * 0.6));
    EXPECT_GT(count(pic, panel, light), 100);  // the spinner's spokes and the caption
    Rect hintPanel = hint->panelFrame();
    hintPanel.origin.x += hint->frame().x();
    hintPanel.origin.y += hint->frame().y();
    EXPECT_GT(hintPanel.y(), panel.maxY());
    EXPECT_GT(count(pic, hintPanel, light), 100);

    // The title, an empty delegate so no callbacks arrive, the cancel title, no destructive
    // button, and three other buttons.
    auto sheet = std::make_shared<ActionSheet>(
        "分享到", std::weak_ptr<ActionSheetDelegate>{}, "取消", std::nullopt,
        std::vector<std::string>{"微信好友", "朋友圈", "QQ"});
    sheet->show();
    Picture withSheet = renderWindow(*window, noStatusBar());
    keep(withSheet, "sheet");
    // The cancel button's white panel at the bottom, the screen dimmed above.
    EXPECT_TRUE(near(withSheet.pixelAt({30, 667 - 20}), Color::white()));
    EXPECT_FALSE(near(withSheet.pixelAt({30, 100}), Color::white()));
    // Dismissed without animation before the test ends.
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
}

TEST_F(ScreensTest, StandInsForTheShopsPictures) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    auto guide = std::make_shared<ImageView>(Rect(0, 0, 375, 300));
    guide->setImage(Image::named("img1"));
    vc->view()->addSubview(guide);
    auto add = [&](Image image, Rect frame) {
        auto v = std::make_shared<ImageView>(frame);
        v->setImage(std::move(image));
        vc->view()->addSubview(v);
        return v;
    };
    add(Image::named("HeadPortrait"), Rect(20, 320, 100, 100));
    // The source set below answers only for 2.jpg, so this first image stays unloaded and must
    // show the light grey checked at (142, 322).
    add(Image::fromURL("http://shop.example/goods/1.jpg"), Rect(140, 320, 100, 100));
    add(Image::fromURL("http://shop.example/goods/2.jpg"), Rect(260, 320, 100, 100));
    auto unknown = add(Image::named("info_place"), Rect(20, 440, 60, 60));
    add(Image::named("translucent"), Rect(0, 520, 375, 60));
    // The image loader has the second picture: a solid orange square.
    RemotePixels orange{2, 2, std::vector<std::uint32_t>(4, 0xffff8000u)};
    // The lambda captures orange by reference, so the source is cleared right after rendering,
    // before orange can go out of scope.
    setRemoteImageSource([&](const std::string& url) -> const RemotePixels* {
        return url.find("2.jpg") != std::string::npos ? &orange : nullptr;
    });
    showWindow(vc);
    Picture pic = renderWindow(*window, noStatusBar());
    setRemoteImageSource({});
    keep(pic, "pictures");

    // The guide picture: deep pink under its white title, with a white button
    // over the lower middle, where the enter area takes the tap.
    EXPECT_TRUE(near(pic.pixelAt({187, 120}), Color::rgb(227, 77, 136), 12));
    // The band from x 40 to 335 and y 156 to 180 is where the white title has to show.
    EXPECT_GT(count(pic, Rect(40, 156, 295, 24), [](const Rgba& p) { return near(p, Color::white(), 10); }), 100);
    EXPECT_TRUE(near(pic.pixelAt({110, 277}), Color::white()));
    EXPECT_FALSE(near(pic.pixelAt({50, 277}), Color::white(), 40));
    // The top-left corner of HeadPortrait shows its (238, 238, 238) paper.
    EXPECT_TRUE(near(pic.pixelAt({22, 322}), Color::rgb(238, 238, 238)));
    EXPECT_TRUE(near(pic.pixelAt({142, 322}), Color::rgb(225, 225, 225)));
    // (310, 370) is the centre of the 260 to 360 by 320 to 420 view, so the 2 by 2 source must
    // cover the whole frame.
    EXPECT_TRUE(near(pic.pixelAt({310, 370}), Color::rgb(255, 128, 0)));
    // A quarter point inside the top-left corner, to check that the loaded picture reaches the
    // frame edge.
    EXPECT_TRUE(near(pic.pixelAt({260.25, 320.25}), Color::rgb(255, 128, 0)));
    // An image with no stand-in of its own: an outline box with its name.
    EXPECT_TRUE(near(pic.pixelAt({20.25, 470}), Color::rgb(170, 170, 170), 8));
    EXPECT_GT(count(pic, unknown->frameInWindow(), [](const Rgba& p) { return p.r < 150; }), 20);
    // "translucent" darkens what is behind it by half.
    EXPECT_TRUE(near(pic.pixelAt({187, 550}), Color::white(0.5, 1), 2));
}

TEST_F(ScreensTest, WebPagesShowTheirText) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::rgb(241, 241, 241));
    auto web = std::make_shared<WebView>(Rect(0, 64, 375, 603));
    vc->view()->addSubview(web);
    showWindow(vc);
    RenderOptions plain;
    plain.statusBar = false;
    // No page yet: the screen shows through.
    Picture empty = renderWindow(*window, plain);
    // (100, 300) lies inside the web view, which is 64 to 667 high; before a page loads, the
    // controller's grey shows there.
    EXPECT_TRUE(near(empty.pixelAt({100, 300}), Color::rgb(241, 241, 241)));

    web->loadHTMLString(
        "<html><head><title>关于我们</title></head><body><h1>禾岚宝贝</h1>"
        "<p>禾岚宝贝是一家专注母婴用品的网上商城，正品保障，七天无理由退换。</p></body></html>",
        "");
    settle();
    // A non-empty extracted text shows the page was parsed before its pixels are checked.
    ASSERT_FALSE(web->text().empty());
    Picture page = renderWindow(*window, plain);
    keep(page, "web");
    EXPECT_TRUE(near(page.pixelAt({100, 300}), Color::white()));
    // The top 60 points of the web view must carry more than 200 dark pixels, where the heading is
    // drawn.
    EXPECT_GT(count(page, Rect(0, 64, 375, 60), [](const Rgba& p) { return p.r < 100; }), 200);
}

TEST_F(ScreensTest, SystemBackButtonHasItsArrowBeforeTheTitle) {
    auto first = std::make_shared<ViewController>();
    first->setTitle("分类");
    auto nav = NavigationController::create(first);
    showWindow(nav);
    auto second = std::make_shared<ViewController>();
    second->setTitle("奶粉");
    second->view()->setBackgroundColor(Color::white());
    nav->pushViewController(second, false);
    settle();
    Picture pic = renderWindow(*window);
    keep(pic, "back");
    auto back = nav->navigationBar()->backButton();
    ASSERT_TRUE(back);
    Rect f = back->frameInWindow();
    Rect title = back->titleLabel()->frameInWindow();
    // The arrow in the bar's blue at the button's left, the title moved right of it.
    auto blue = [](const Rgba& p) { return p.b > 200 && p.r < 120; };
    // The arrow must fill the leftmost 12 points of the button with more than 60 blue pixels,
    // while nothing left of the button is blue.
    EXPECT_GT(count(pic, Rect(f.x(), f.y(), 12, f.height()), blue), 60);
    EXPECT_EQ(count(pic, Rect(0, f.y(), f.x(), f.height()), blue), 0);
    // Starting 14 points right of the title label's own left edge shows the title is drawn after
    // the arrow and still in blue.
    EXPECT_GT(count(pic, Rect(title.x() + 14, title.y(), title.width(), title.height()), blue), 50);
}
