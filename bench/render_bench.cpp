// One screen of the shop drawn to pixels at the phone's 2x scale: the tab
// bar with its badge, the title bar, and a goods list of rows with pictures,
// names and struck-through market prices. The command driver's `shot` and the
// picture checks in tests pay this for every picture.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// Builds the shop's four-tab window once per benchmark, with a 40-row goods list on the first tab,
// and times either drawing it to a picture or writing it as a PNG file. shopWindow resets the
// application, sets the screen and declares the images before any controller is made, then selects
// the first tab and lays the window out, so each timed iteration only draws. Both benchmarks reset
// the application again after their loop, so the next one starts from the same shared state.
// kTheme is the tab bar's tint for the selected item.
const Color kTheme = Color::rgb(251, 124, 175);

// The first tab's controller, acting as its own table's data source and delegate; `table` is made
// in viewDidLoad, so it stays null until the view loads.
class GoodsList : public ViewController, public TableViewDataSource, public TableViewDelegate {
  public:
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::rgb(241, 241, 241));
        setTitle("母婴用品");
        table = std::make_shared<TableView>(Rect(0, 0, 375, 667 - 64 - 49));
        table->setRowHeight(110);
        // sharedAs gives this same controller as a shared pointer, cast once for each interface,
        // so the table holds one object under both roles.
        table->setDataSource(std::static_pointer_cast<TableViewDataSource>(sharedAs<GoodsList>()));
        table->setDelegate(std::static_pointer_cast<TableViewDelegate>(sharedAs<GoodsList>()));
        view()->addSubview(table);
    }
    // Forty rows of 110 points are far more than the 554-point frame shows at once.
    long numberOfRowsInSection(TableView&, long) override { return 40; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& t,
                                                         const IndexPath& ip) override {
        // A reused cell already has its three subviews, so only a new cell builds them here; tags
        // 1 to 3 are how the lines below find them again in either case.
        auto cell = t.dequeueReusableCell("goods");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "goods");
            auto picture = std::make_shared<ImageView>(Rect(10, 10, 90, 90));
            picture->setTag(1);
            auto name = std::make_shared<Label>(Rect(110, 10, 255, 40));
            name->setTag(2);
            name->setNumberOfLines(2);
            name->setFont(Font::systemFont(14));
            auto price = std::make_shared<Label>(Rect(110, 70, 255, 24));
            price->setTag(3);
            for (auto v :
                 {std::static_pointer_cast<View>(picture), std::static_pointer_cast<View>(name),
                  std::static_pointer_cast<View>(price)})
                cell->contentView()->addSubview(v);
        }
        // Rows differ only by this index, in the picture URL and in the name.
        auto index = std::to_string(ip.row);
        cell->viewWithTag(1)->as<ImageView>()->setImage(
            Image::fromURL("http://shop.example/goods/" + index + ".jpg"));
        cell->viewWithTag(2)->as<Label>()->setText(
            "美赞臣安婴儿A+婴儿配方奶粉1段 900g 新品上市 限时特惠 第" + index + "款");
        // Offsets 0 and 9, each of length 7, fit the two prices if the ranges count characters
        // with ￥ as one: 7 characters, two spaces, then 7 more. Changing this text means moving
        // these ranges too.
        AttributedString price("￥128.00  ￥168.00");
        price.addColor(TextRange{0, 7}, Color::rgb(224, 3, 5));
        price.addFont(TextRange{0, 7}, Font::boldSystemFont(16));
        price.addColor(TextRange{9, 7}, Color::gray());
        price.addStrikethrough(TextRange{9, 7});
        cell->viewWithTag(3)->as<Label>()->setAttributedText(price);
        return cell;
    }
    std::shared_ptr<TableView> table;
};

std::shared_ptr<Window> shopWindow() {
    // Clears windows and controllers an earlier benchmark left in the shared application.
    Application::shared().reset();
    Screen::main().setIPhone6();
    // Images are declared by name and size before Image::named looks them up below: the tab icons
    // at 25x25 and the bar background at 320x64.
    for (const char* name : {"homePage", "promotion", "shopCart", "my"})
        Image::declare(name, {25, 25});
    Image::declare("ios2_img1_04.png", {320, 64});
    NavigationBar::appearance().backgroundImage = Image::named("ios2_img1_04.png");
    NavigationBar::appearance().titleFont = Font::systemFont(19);

    auto tabs = std::make_shared<TabBarController>();
    std::vector<std::shared_ptr<ViewController>> navs;
    const char* titles[] = {"首页", "发现", "购物车", "我的"};
    const char* images[] = {"homePage", "promotion", "shopCart", "my"};
    // Only the first tab is a goods list; the other three are plain controllers, and each of the
    // four is wrapped in its own navigation controller.
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<ViewController> vc =
            i == 0 ? std::make_shared<GoodsList>() : std::make_shared<ViewController>();
        vc->setTabBarItem(std::make_shared<TabBarItem>(titles[i], Image::named(images[i]), i + 1));
        navs.push_back(NavigationController::create(vc));
    }
    tabs->setViewControllers(navs);
    tabs->tabBar()->setBarTintColor(Color::white());
    tabs->tabBar()->setSelectedItemTintColor(kTheme);
    // navs[2] is the third tab, 购物车, so the badge shows on it.
    navs[2]->tabBarItem()->setBadgeValue("12");
    auto window = std::make_shared<Window>();
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Selection and layout happen here, outside the timed loop.
    tabs->setSelectedIndex(0);
    window->layoutIfNeeded();
    return window;
}

// Times drawing alone; the label records the picture's pixel size, twice the 375x667 points.
void BM_RenderShopScreen2x(benchmark::State& state) {
    auto window = shopWindow();
    for (auto _ : state) {
        Picture picture = renderWindow(*window);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetLabel("750x1334");
    Application::shared().reset();
}
BENCHMARK(BM_RenderShopScreen2x)->Unit(benchmark::kMillisecond);

// The same screen drawn and written as a PNG file, as the `shot` command does.
void BM_ShotShopScreen2x(benchmark::State& state) {
    auto window = shopWindow();
    // The same temporary file is overwritten on each iteration and removed at the end.
    auto path = (std::filesystem::temp_directory_path() / "hlbb_render_bench.png").string();
    for (auto _ : state) {
        // A failed write marks the run as errored, but the loop does not stop, unlike the break in
        // the http benchmarks.
        if (!writeWindowPNG(*window, path)) state.SkipWithError("the picture was not written");
    }
    std::filesystem::remove(path);
    Application::shared().reset();
}
BENCHMARK(BM_ShotShopScreen2x)->Unit(benchmark::kMillisecond);

}  // namespace
