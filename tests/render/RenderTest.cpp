#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/render/Picture.h"
#include "render/PictureChecks.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "ui/UiFixture.h"

using namespace platform;

using namespace picture_checks;

namespace {

const Color kTheme = Color::rgb(251, 124, 175);
const Color kScreenGrey = Color::rgb(241, 241, 241);
const char* kWelcome = "禾岚宝贝欢迎您，今天的母婴特价商品已经全部上架了";

std::shared_ptr<ViewController> screen(const std::string& title, const std::string& image,
                                       long tag) {
    auto vc = std::make_shared<ViewController>();
    vc->setTitle(title);
    vc->setTabBarItem(std::make_shared<TabBarItem>(title, Image::named(image), tag));
    vc->view()->setBackgroundColor(kScreenGrey);
    return vc;
}

}  // namespace

// The shop's main screen in miniature: four tabs in the theme colour, a cart
// badge, the home tab's title bar and a line of Chinese text.
class RenderTest : public UiTest {
  protected:
    void SetUp() override {
        // A round glyph the tab bar tints.
        for (const char* name : {"homePage", "promotion", "shopCart", "my"})
            Image::declare(name, {25, 25}, Artwork::glyph("\u25cf", "", Color::rgb(85, 85, 85)));
        Image::declare("back", {12, 21}, Artwork::drawn(ArtShape::BackArrow, Color::rgb(85, 85, 85)));
    }

    void showShop() {
        auto home = screen("首页", "homePage", 1);
        label = std::make_shared<Label>(Rect(20, 100, 200, 30));
        label->setText(kWelcome);
        label->setTextColor(Color::rgb(51, 51, 51));
        label->setFont(Font::systemFont(17));
        home->view()->addSubview(label);
        tabs = std::make_shared<TabBarController>();
        std::vector<std::shared_ptr<ViewController>> navs;
        navs.push_back(NavigationController::create(home));
        navs.push_back(NavigationController::create(screen("发现", "promotion", 2)));
        navs.push_back(NavigationController::create(screen("购物车", "shopCart", 3)));
        navs.push_back(NavigationController::create(screen("我的", "my", 4)));
        tabs->setViewControllers(navs);
        tabs->tabBar()->setBarTintColor(Color::white());
        tabs->tabBar()->setSelectedItemTintColor(kTheme);
        navs[2]->tabBarItem()->setBadgeValue("3");
        showWindow(tabs);
        tabs->setSelectedIndex(0);
        settle();
    }

    std::shared_ptr<TabBarController> tabs;
    std::shared_ptr<Label> label;
};

TEST_F(RenderTest, PictureHasTheScreensPixelSize) {
    struct Case {
        std::function<void()> set;
        int width, height;
    };
    const Case cases[] = {
        {[] { Screen::main().setIPhone6(); }, 750, 1334},
        {[] { Screen::main().setIPhone6Plus(); }, 1242, 2208},
        {[] { Screen::main().setIPhone5(); }, 640, 1136},
    };
    for (const auto& c : cases) {
        c.set();
        showShop();
        Picture pic = renderWindow(*window);
        EXPECT_EQ(pic.width(), c.width);
        EXPECT_EQ(pic.height(), c.height);
        // The selected tab's title keeps its place at every scale.
        Rect title = tabs->tabBar()->buttons()[0]->titleLabel()->frameInWindow();
        EXPECT_GT(count(pic, title, [](const Rgba& p) { return near(p, kTheme, 10); }), 10)
            << c.width << "x" << c.height;
    }
}

TEST_F(RenderTest, TabBarShowsTheSelectedTintAndTheCartBadge) {
    showShop();
    Picture pic = renderWindow(*window);
    keep(pic, "shop");
    const auto& buttons = tabs->tabBar()->buttons();
    ASSERT_EQ(buttons.size(), 4u);

    auto theme = [](const Rgba& p) { return near(p, kTheme, 10); };
    Rect selectedTitle = buttons[0]->titleLabel()->frameInWindow();
    Rect selectedIcon = buttons[0]->imageView()->frameInWindow();
    EXPECT_GT(count(pic, selectedTitle, theme), 20);
    EXPECT_GT(count(pic, selectedIcon, theme), 20);
    // The other tabs are grey, not tinted.
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(count(pic, buttons[i]->titleLabel()->frameInWindow(), theme), 0) << i;
        EXPECT_GT(count(pic, buttons[i]->titleLabel()->frameInWindow(),
                        [](const Rgba& p) { return p.r < 200 && p.r == p.g && p.g == p.b; }),
                  10)
            << i;
    }

    // The badge: a red oval with white text over the cart tab.
    auto badge = buttons[2]->badgeLabel();
    ASSERT_FALSE(badge->isHidden());
    Rect oval = badge->frameInWindow();
    int red = count(pic, oval, [](const Rgba& p) { return near(p, Color::red(), 8); });
    EXPECT_GT(red, static_cast<int>(oval.width() * oval.height() * 4 * 0.5));
    EXPECT_GT(count(pic, oval, [](const Rgba& p) { return near(p, Color::white(), 20); }), 5);
    // Rounded: the oval's corner shows the bar behind it.
    EXPECT_FALSE(near(pic.pixelAt(Point{oval.x() + 0.5, oval.y() + 0.5}), Color::red(), 8));
    EXPECT_EQ(count(pic, buttons[1]->frameInWindow(),
                    [](const Rgba& p) { return near(p, Color::red(), 8); }),
              0);
}

TEST_F(RenderTest, ChineseTextStaysInsideItsLabel) {
    showShop();
    Picture pic = renderWindow(*window);
    Rect frame = label->frameInWindow();
    auto ink = [](const Rgba& p) { return !near(p, kScreenGrey, 3); };
    // The long line is cut to the label's width, not drawn beyond it.
    EXPECT_GT(count(pic, frame, ink), 400);
    Rect around(frame.x() - 20, frame.y() - 20, frame.width() + 150, frame.height() + 40);
    EXPECT_EQ(count(pic, around, ink), count(pic, frame, ink));
    // The title bar shows the screen's title in dark text.
    auto bar = std::dynamic_pointer_cast<NavigationController>(tabs->selectedViewController())
                   ->navigationBar();
    Rect title = bar->titleLabel()->frameInWindow();
    EXPECT_GT(count(pic, title, [](const Rgba& p) { return p.r < 80 && p.g < 80 && p.b < 80; }),
              30);
}

TEST_F(RenderTest, LayersBlendClipAndHide) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    auto add = [&](Rect frame, Color color, const std::shared_ptr<View>& parent) {
        auto v = std::make_shared<View>(frame);
        v->setBackgroundColor(color);
        parent->addSubview(v);
        return v;
    };
    // Half-transparent parent: its opaque child shows blended with white.
    auto faded = add(Rect(20, 100, 100, 100), Color::clear(), vc->view());
    faded->setAlpha(0.5);
    add(Rect(0, 0, 100, 100), Color::blue(), faded);
    // A clipping parent cuts its child; a rounded one shows its corner's background.
    auto clip = add(Rect(150, 100, 100, 100), Color::green(), vc->view());
    clip->setClipsToBounds(true);
    clip->layer().cornerRadius = 30;
    add(Rect(50, 50, 100, 100), Color::red(), clip);
    // A hidden view draws nothing, nor does anything in it.
    auto hidden = add(Rect(20, 300, 100, 100), Color::red(), vc->view());
    hidden->setHidden(true);
    add(Rect(0, 0, 50, 50), Color::red(), hidden);
    // A border sits inside the edge.
    auto bordered = add(Rect(150, 300, 100, 100), Color::white(), vc->view());
    bordered->layer().borderWidth = 4;
    bordered->layer().borderColor = Color::black();
    showWindow(vc);

    RenderOptions plain;
    plain.statusBar = false;
    Picture pic = renderWindow(*window, plain);
    keep(pic, "layers");
    EXPECT_TRUE(near(pic.pixelAt({70, 150}), Color{0.5, 0.5, 1, 1}, 2));
    EXPECT_TRUE(near(pic.pixelAt({160, 160}), Color::green()));
    EXPECT_TRUE(near(pic.pixelAt({230, 180}), Color::red()));
    EXPECT_TRUE(near(pic.pixelAt({260, 210}), Color::white()));  // the child, cut away
    EXPECT_TRUE(near(pic.pixelAt({152, 102}), Color::white()));  // the rounded corner
    EXPECT_TRUE(near(pic.pixelAt({40, 320}), Color::white()));
    EXPECT_TRUE(near(pic.pixelAt({151, 350}), Color::black()));
    EXPECT_TRUE(near(pic.pixelAt({156, 350}), Color::white()));
}

TEST_F(RenderTest, AlertAndKeyboardCoverTheScreen) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    auto field = std::make_shared<TextField>(Rect(20, 100, 300, 40));
    field->setPlaceholder("输入手机号码");
    field->setKeyboardType(KeyboardType::NumberPad);
    vc->view()->addSubview(field);
    showWindow(vc);

    RenderOptions plain;
    plain.statusBar = false;
    Picture before = renderWindow(*window, plain);
    // The placeholder is light grey.
    EXPECT_GT(count(before, field->frameInWindow(),
                    [](const Rgba& p) { return p.r > 150 && p.r < 230 && p.b >= p.r; }),
              30);
    EXPECT_TRUE(near(before.pixelAt({187, 600}), Color::white()));

    // The number pad comes up over the bottom of the screen.
    Rect keyboard(0, 667 - 216, 375, 216);
    auto keyGrey = [](const Rgba& p) { return p.r < 225 && p.g < 225; };
    EXPECT_EQ(count(before, keyboard, keyGrey), 0);
    ASSERT_TRUE(field->becomeFirstResponder());
    Picture typing = renderWindow(*window, plain);
    keep(typing, "keyboard");
    EXPECT_GT(count(typing, keyboard, keyGrey), 2000);
    field->resignFirstResponder();
    settle();

    auto alert = std::make_shared<AlertView>("提示", "你还没有登录，请问是否登录",
                                             std::weak_ptr<AlertViewDelegate>{}, "取消",
                                             std::vector<std::string>{"登录"});
    alert->show();
    Picture shown = renderWindow(*window, plain);
    keep(shown, "alert");
    // The screen dims; the panel in the middle stays light with the message in it.
    EXPECT_TRUE(near(shown.pixelAt({10, 600}), Color::white(0.6, 1), 4));
    EXPECT_GT(shown.pixelAt({187, 333}).r, 230);
    EXPECT_GT(
        count(shown, Rect(60, 250, 255, 170), [](const Rgba& p) { return p.r < 60 && p.g < 60; }),
        100);
    EXPECT_GT(
        count(shown, Rect(60, 250, 255, 170), [](const Rgba& p) { return p.b > 200 && p.r < 60; }),
        30);
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_F(RenderTest, WritesAPngOrSaysWhyNot) {
    showShop();
    auto path = home.path() / "shot.png";
    std::string error;
    ASSERT_TRUE(writeWindowPNG(*window, path.string(), &error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 750);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1334);
    cairo_surface_destroy(png);

    EXPECT_FALSE(writeWindowPNG(*window, (home.path() / "missing" / "shot.png").string(), &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

namespace {

// The number of separate bands of rows with ink in a rectangle: the lines of
// text drawn there.
int inkBands(const Picture& pic, const Rect& r, const Color& background) {
    int bands = 0;
    bool inBand = false;
    int y0 = static_cast<int>(r.y() * pic.scale()), y1 = static_cast<int>(r.maxY() * pic.scale());
    for (int y = y0; y < y1; ++y) {
        bool ink = count(pic, Rect(r.x(), y / pic.scale(), r.width(), 1 / pic.scale()),
                         [&](const Rgba& p) { return !near(p, background, 20); }) > 0;
        if (ink && !inBand) ++bands;
        inBand = ink;
    }
    return bands;
}

}  // namespace

TEST_F(RenderTest, LabelsShowTheirLineCountAndNoMoreThanFits) {
    const std::string longText =
        "宝宝的第一口奶粉要选好，本店所有奶粉均为正品行货，支持七天无理由退换，"
        "满一百元包邮，会员下单再享积分双倍";
    struct Case {
        int lines;
        double height;
        std::string text;
        int bands;
    };
    const Case cases[] = {
        {2, 120, longText, 2},         // the line count wins over the room
        {0, 50, longText, 2},          // the room wins over "as many as needed"
        {0, 200, longText, -1},        // all of it, as the measurer wraps it
        {1, 40, "第一行\n第二行", 1},  // one line shows the first line only
        {3, 80, "短短一行", 1},
    };
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    std::vector<std::shared_ptr<Label>> labels;
    double y = 30;
    for (const auto& c : cases) {
        auto l = std::make_shared<Label>(Rect(20, y, 200, c.height));
        l->setText(c.text);
        l->setNumberOfLines(c.lines);
        vc->view()->addSubview(l);
        labels.push_back(l);
        y += c.height + 10;
    }
    showWindow(vc);
    RenderOptions plain;
    plain.statusBar = false;
    Picture pic = renderWindow(*window, plain);
    keep(pic, "labels");
    auto& measurer = TextMeasurer::shared();
    const Font font = labels[0]->font();
    int wrapped = static_cast<int>(std::lround(
        measurer.boundingSize(longText, font, Size{200, 0}).height / measurer.lineHeight(font)));
    EXPECT_GT(wrapped, 3);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        int expected = cases[i].bands < 0 ? wrapped : cases[i].bands;
        EXPECT_EQ(inkBands(pic, labels[i]->frameInWindow(), Color::white()), expected) << i;
    }
}

TEST_F(RenderTest, StruckPricesAndColouredRuns) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    // "￥59.00 ￥88.00": the price in red, the market price grey and struck through.
    AttributedString price("￥59.00 ￥88.00");
    price.addColor(TextRange{0, 6}, Color::rgb(224, 3, 5));
    price.addColor(TextRange{7, 6}, Color::gray());
    price.addStrikethrough(TextRange{7, 6});
    auto l = std::make_shared<Label>(Rect(20, 100, 300, 30));
    l->setAttributedText(price);
    vc->view()->addSubview(l);
    showWindow(vc);
    Picture pic = renderWindow(*window);

    Rect f = l->frameInWindow();
    double split = f.x() + TextMeasurer::shared().singleLineSize("￥59.00 ", l->font()).width;
    auto red = [](const Rgba& p) { return p.r > 150 && p.g < 90 && p.b < 90; };
    EXPECT_GT(count(pic, Rect(f.x(), f.y(), split - f.x(), f.height()), red), 50);
    EXPECT_EQ(count(pic, Rect(split, f.y(), f.maxX() - split, f.height()), red), 0);
    // Some row through the struck price is grey nearly all the way across.
    double width = TextMeasurer::shared().singleLineSize("￥88.00", l->font()).width;
    int best = 0;
    for (double y = f.y(); y < f.maxY(); y += 0.5)
        best = std::max(best, count(pic, Rect(split, y, width, 0.5), [](const Rgba& p) {
                            return p.r < 200 && p.r == p.g && p.g == p.b;
                        }));
    EXPECT_GT(best, static_cast<int>(width * 2 * 0.9));
}

// A price too long for its label shrinks to fit when the label may scale its
// font down far enough; else it is cut. The last digit is drawn red, so a
// red pixel in the label means the whole price shows.
TEST_F(RenderTest, AShrinkingLabelShowsTheWholePriceDownToItsMinimumScale) {
    const struct {
        bool adjusts;
        double minimumScale;
        bool whole;
    } cases[] = {{true, 0.7, true}, {true, 0.9, false}, {true, 0, false}, {false, 0.7, false}};
    const std::string text = "￥1268.00";
    const Font font = Font::systemFont(16);
    // 80 % of the price's width: it fits at 0.7 but not at 0.9.
    const double width = 0.8 * TextMeasurer::shared().singleLineSize(text, font).width;
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    std::vector<std::shared_ptr<Label>> labels;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        AttributedString price(text);
        price.addColor(TextRange{7, 1}, Color::red());
        auto l = std::make_shared<Label>(Rect(20, 100 + 50.0 * static_cast<double>(i), width, 30));
        l->setFont(font);
        l->setTextColor(Color::black());
        l->setAttributedText(price);
        l->setAdjustsFontSizeToFitWidth(cases[i].adjusts);
        l->setMinimumScaleFactor(cases[i].minimumScale);
        vc->view()->addSubview(l);
        labels.push_back(l);
    }
    showWindow(vc);
    Picture pic = renderWindow(*window);
    keep(pic, "shrinking-prices");
    auto red = [](const Rgba& p) { return p.r > 150 && p.g < 90 && p.b < 90; };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int reds = count(pic, labels[i]->frameInWindow(), red);
        if (cases[i].whole)
            EXPECT_GT(reds, 10) << i;
        else
            EXPECT_EQ(reds, 0) << i;
    }
}

// A label of any number of lines whose first line is set larger (a time
// slot's hour over its state) still shows both lines when they fit.
TEST_F(RenderTest, ALargerFirstLineKeepsTheSecond) {
    auto vc = std::make_shared<ViewController>();
    vc->view()->setBackgroundColor(Color::white());
    AttributedString slot("12:00场\n抢购中");
    slot.addFont(TextRange{0, 5}, Font::systemFont(18));
    auto l = std::make_shared<Label>(Rect(20, 100, 125, 50));
    l->setFont(Font::systemFont(14));
    l->setTextColor(Color::black());
    l->setTextAlignment(TextAlignment::Center);
    l->setNumberOfLines(0);
    l->setAttributedText(slot);
    vc->view()->addSubview(l);
    showWindow(vc);
    Picture pic = renderWindow(*window);

    Rect f = l->frameInWindow();
    auto ink = [](const Rgba& p) { return p.r < 100 && p.g < 100 && p.b < 100; };
    // The hour above the middle, the state in the bottom quarter (where a
    // lone hour line, centred, leaves nothing).
    EXPECT_GT(count(pic, Rect(f.x(), f.y(), f.width(), f.height() / 2), ink), 50);
    EXPECT_GT(count(pic, Rect(f.x(), f.y() + 38, f.width(), 12), ink), 50);
}
