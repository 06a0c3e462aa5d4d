/*
 * Exercises the UI test driver against real controls. The driver finds views by title,
 * placeholder, image name or image address, in reading order with window overlays first. It
 * refuses views that are hidden, transparent, clipped, disabled or covered. It also types, moves
 * the cursor and deletes through text delegates, pulls refresh headers and footers, swipes and
 * drags nested scroll views, goes back in navigation, and toggles switches. Driver results convert
 * to bool and carry a detail string, which tests search for the reason behind a failure.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"

using namespace platform;

namespace {

// The lambda captures counter by reference, so the int must outlive any tap on the button. Each
// TouchUpInside adds one to it.
std::shared_ptr<Button> button(const std::string& title, Rect frame, int& counter) {
    auto b = Button::create(ButtonType::System, frame);
    b->setTitle(title);
    b->addTarget([&counter](Control&) { ++counter; }, ControlEvent::TouchUpInside);
    return b;
}

}  // namespace

// A new screen controller is made for each test and shown in SetUp. root() is its view, where
// tests add controls.
class DriverTest : public UiTest {
  protected:
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    void SetUp() override { showWindow(screen); }
    const std::shared_ptr<View>& root() { return screen->view(); }
};

// Two buttons share one title. The sheet is a window overlay, so findAll lists its button first,
// and a tap with no index hits that one. Index 1 reaches the button beneath, which the sheet does
// not cover: the sheet starts at y 300 and the button sits at y 100.
TEST_F(DriverTest, FindsTheTopmostControlFirst) {
    int under = 0, over = 0;
    root()->addSubview(button("确定", Rect(20, 100, 200, 44), under));
    // A sheet on the window, above the screen, with its own "确定".
    auto sheet = std::make_shared<View>(Rect(0, 300, 375, 367));
    sheet->setBackgroundColor(Color::white());
    sheet->addSubview(button("确定", Rect(20, 20, 200, 44), over));
    window->addOverlay(sheet);

    auto all = driver.findAll("确定");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].view->isDescendantOf(sheet.get()));
    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(driver.tap("确定", 1));
    EXPECT_EQ(under, 1);
}

// The third page's button starts at x 843.75 (2 * 375 + 93.75), outside the 375-wide bounds until
// the offset reaches 750. The drag of 750 brings it to 93.75. The holder is 50 wide, but its
// button reaches x 54 and still counts as shown because the holder does not clip.
TEST_F(DriverTest, HiddenTransparentAndClippedViewsAreNotSeen) {
    int taps = 0;
    auto hidden = button("隐藏", Rect(0, 100, 100, 40), taps);
    hidden->setHidden(true);
    auto clear = button("透明", Rect(0, 150, 100, 40), taps);
    clear->setAlpha(0);
    // Guide pages: a scroll view clips the pages beyond its bounds.
    auto pages = std::make_shared<ScrollView>(Rect(0, 200, 375, 100));
    pages->setContentSize(Size{3 * 375, 100});
    auto third = button("进入", Rect(2 * 375 + 93.75, 10, 187.5, 40), taps);
    pages->addSubview(third);
    // An unclipped container shows what sticks out of it.
    auto holder = std::make_shared<View>(Rect(10, 320, 50, 44));
    holder->addSubview(button("换", Rect(10, 0, 44, 44), taps));
    for (auto& v : std::vector<std::shared_ptr<View>>{hidden, clear, pages, holder})
        root()->addSubview(v);

    EXPECT_FALSE(driver.isShowing("隐藏"));
    EXPECT_FALSE(driver.isShowing("透明"));
    EXPECT_FALSE(driver.isShowing("进入"));
    EXPECT_TRUE(driver.isShowing("换"));
    EXPECT_FALSE(driver.tap("进入"));
    pages->drag(375 * 2, 0);
    EXPECT_TRUE(driver.tap("进入"));
    // Only the tap after the drag lands, so the count is 1.
    EXPECT_EQ(taps, 1);
}

// While the alert is up, the button still counts as showing but cannot be tapped. Once cancel
// dismisses the alert, the same tap goes through.
TEST_F(DriverTest, AnAlertIsTheOnlyThingThatCanBeTappedWhileShown) {
    int taps = 0;
    root()->addSubview(button("购物车", Rect(0, 100, 100, 40), taps));
    auto dialog = AlertDialog::show("提示", "你还没有登录，请问是否登录", "取消", {"登录"});
    EXPECT_TRUE(driver.isShowing("购物车"));  // still there beneath
    EXPECT_FALSE(driver.tap("购物车"));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(driver.tap("取消"));
    EXPECT_TRUE(driver.tap("购物车"));
    EXPECT_EQ(taps, 1);
}

// A tap on a disabled control fails, and its detail says "disabled". The switch's 40x20 frame is
// replaced by the Switch size constants. The driver's tap turns it on and fires ValueChanged once,
// while setOn(false) from code does not fire, so changes stays 1.
TEST_F(DriverTest, DisabledControlsAndSwitches) {
    int taps = 0;
    auto off = button("提交订单", Rect(0, 100, 200, 40), taps);
    off->setEnabled(false);
    root()->addSubview(off);
    auto result = driver.tap("提交订单");
    EXPECT_FALSE(result);
    EXPECT_NE(result.detail.find("disabled"), std::string::npos);

    auto toggle = std::make_shared<Switch>(Rect(300, 200, 40, 20));
    EXPECT_EQ(toggle->frame().size, (Size{Switch::kWidth, Switch::kHeight}));
    int changes = 0;
    toggle->addTarget([&](Control&) { ++changes; }, ControlEvent::ValueChanged);
    root()->addSubview(toggle);
    EXPECT_TRUE(driver.tapView(toggle));
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(false);
    EXPECT_EQ(changes, 1);
}

TEST_F(DriverTest, TypesIntoAFieldFoundByPlaceholderAskingItsDelegate) {
    struct ElevenDigits : TextFieldDelegate {
        bool shouldChangeCharactersInRange(TextField& f, TextRange range,
                                           const std::string& s) override {
            // Counts in UTF-16 units: the new length is the current length, minus the replaced
            // length, plus the inserted length. With 11 digits present and one more typed, 11 - 0
            // + 1 = 12 exceeds 11, so the change is refused.
            return utf16Count(f.text()) - range.length + utf16Count(s) <= 11;
        }
    };
    auto field = std::make_shared<TextField>(Rect(20, 100, 300, 40));
    field->setPlaceholder("请输入手机号");
    auto limit = std::make_shared<ElevenDigits>();
    field->setDelegate(limit);
    int edits = 0;
    field->addTarget([&](Control&) { ++edits; }, ControlEvent::EditingChanged);
    root()->addSubview(field);

    // Of the 15 digits typed one at a time, the first 11 are accepted and each fires
    // EditingChanged, which gives 11 edits. The last four are refused.
    EXPECT_TRUE(driver.typeInto("请输入手机号", "138001380001234"));
    EXPECT_EQ(field->text(), "13800138000");
    EXPECT_EQ(edits, 11);
    EXPECT_TRUE(field->isFirstResponder());
    // Found again by its placeholder although it now shows text.
    EXPECT_TRUE(driver.replaceTextIn("请输入手机号", "139"));
    EXPECT_EQ(field->text(), "139");
    EXPECT_TRUE(root()->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
}

// A pull fires the header action once. A second pull fails while the header is still refreshing
// and works again after endRefreshing. The footer refuses pulls in the no-more-data state until it
// is reset. Each action counts to 2.
TEST_F(DriverTest, PullsFireTheHeaderAndFooterActions) {
    auto list = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
    list->setContentSize(Size{375, 2000});
    int fresh = 0, more = 0;
    list->setHeader(RefreshControl::header([&] { ++fresh; }));
    list->setFooter(RefreshControl::footer([&] { ++more; }));
    root()->addSubview(list);

    EXPECT_TRUE(driver.pullDown());
    EXPECT_FALSE(driver.pullDown());  // still refreshing
    list->header()->endRefreshing();
    EXPECT_TRUE(driver.pullDown());
    EXPECT_EQ(fresh, 2);
    EXPECT_TRUE(driver.pullUp());
    list->footer()->endRefreshingWithNoMoreData();
    EXPECT_FALSE(driver.pullUp());
    list->footer()->resetNoMoreData();
    EXPECT_TRUE(driver.pullUp());
    EXPECT_EQ(more, 2);

    // A header removed with the rest of the content is gone.
    for (auto& v : std::vector(list->subviews())) v->removeFromSuperview();
    EXPECT_FALSE(driver.pullDown());
}

// The push is animated, so settle() runs before checking the top controller. After back, the root
// controller has no back item, so a second back fails.
TEST_F(DriverTest, BackPopsTheVisibleStack) {
    auto first = std::make_shared<ViewController>();
    first->setTitle("设置");
    auto nav = NavigationController::create(first);
    window->setRootViewController(nav);
    settle();
    auto second = std::make_shared<ViewController>();
    second->setTitle("关于我们");
    nav->pushViewController(second, true);
    settle();
    EXPECT_TRUE(driver.isShowing("关于我们"));
    EXPECT_EQ(driver.topViewController(), second);
    EXPECT_TRUE(driver.back());
    settle();
    EXPECT_EQ(nav->topViewController(), first);
    EXPECT_FALSE(driver.back());  // the root has no back item
}

// Images, switches and inputs are found in reading order: the sheet on top
// first, then the screen by top edge and left edge, then its navigation bar.
TEST_F(DriverTest, TapImageCountsViewsInReadingOrder) {
    // The bar item uses "cart.png" yet is counted by tapImage("cart"), so the extension does not
    // matter to the match.
    Image::declare("cart", Size{24, 24});
    std::vector<std::string> taps;
    auto imageButton = [&](const std::string& name, Rect frame) {
        auto b = Button::create(ButtonType::Custom, frame);
        b->setImage(Image::named("cart"));
        b->addTarget([&taps, name](Control&) { taps.push_back(name); },
                     ControlEvent::TouchUpInside);
        return b;
    };
    auto nav = NavigationController::create(screen);
    window->setRootViewController(nav);
    settle();
    screen->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(
        Image::named("cart.png"), BarButtonItemStyle::Plain, [&] { taps.push_back("bar"); }));
    // Added bottom first: the order comes from the positions, not the tree.
    root()->addSubview(imageButton("lower", Rect(20, 300, 44, 44)));
    root()->addSubview(imageButton("right", Rect(200, 100, 44, 44)));
    root()->addSubview(imageButton("left", Rect(20, 100, 44, 44)));
    auto off = imageButton("off", Rect(20, 200, 44, 44));
    off->setEnabled(false);
    root()->addSubview(off);
    // A picture still loading shows its placeholder; its address names it.
    auto picture = std::make_shared<ImageView>(Rect(100, 400, 100, 100));
    picture->setImage(Image::named("cart"));
    picture->setRequestedURL("http://shop.test/p/1.png");
    picture->setUserInteractionEnabled(true);
    picture->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](TapGestureRecognizer&) { taps.push_back("picture"); }));
    root()->addSubview(picture);
    settle();

    // Reading order: left (y 100, x 20), right (y 100, x 200), lower (y 300), picture (y 400),
    // then the bar item. The disabled button at y 200 is not counted, so five are shown and index
    // 5 fails with "5 shown".
    for (long i = 0; i < 5; ++i) EXPECT_TRUE(driver.tapImage("cart", i)) << i;
    EXPECT_EQ(taps, (std::vector<std::string>{"left", "right", "lower", "picture", "bar"}));
    EXPECT_TRUE(driver.tapImage("http://shop.test/p/1.png"));
    EXPECT_EQ(taps.back(), "picture");
    auto missing = driver.tapImage("cart", 5);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.detail.find("5 shown"), std::string::npos) << missing.detail;

    // A sheet on the window comes first; what it covers cannot be tapped.
    auto sheet = std::make_shared<View>(Rect(0, 250, 375, 417));
    sheet->setBackgroundColor(Color::white());
    sheet->addSubview(imageButton("sheet", Rect(20, 200, 44, 44)));
    window->addOverlay(sheet);
    EXPECT_TRUE(driver.tapImage("cart"));
    EXPECT_EQ(taps.back(), "sheet");
    // With the sheet counted first, index 3 is the lower button, now under the sheet, so the tap
    // fails and the last tap stays the sheet's.
    EXPECT_FALSE(driver.tapImage("cart", 3));
    EXPECT_EQ(taps.back(), "sheet");
}

// Journal records each scroll delegate call, so the exact order of drag, deceleration and rest can
// be checked.
TEST_F(DriverTest, SwipeMovesWhatScrollsUnderTheFingerAlongTheMove) {
    struct Journal : ScrollViewDelegate {
        std::vector<std::string> events;
        void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("begin"); }
        void scrollViewDidScroll(ScrollView& s) override {
            events.push_back("scroll " + std::to_string(static_cast<int>(s.contentOffset().x)));
        }
        void scrollViewWillEndDragging(ScrollView&, Point velocity, Point& target) override {
            events.push_back("willEnd " + std::to_string(static_cast<int>(velocity.x)) + " " +
                             std::to_string(static_cast<int>(target.x)));
        }
        void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
            events.push_back(decelerate ? "endDragging decelerate" : "endDragging");
        }
        void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("rest"); }
    };
    auto page = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    page->setContentSize(Size{375, 2000});
    auto banner = std::make_shared<ScrollView>(Rect(0, 100, 375, 150));
    banner->setContentSize(Size{3 * 375, 150});
    banner->setPagingEnabled(true);
    auto journal = std::make_shared<Journal>();
    banner->setDelegate(journal);
    page->addSubview(banner);
    root()->addSubview(page);
    settle();

    // Sideways over the banner: the banner pages and settles.
    auto sideways = driver.swipe(Point{187, 170}, 300, 20);
    EXPECT_TRUE(sideways);
    // The swipe leaves the offset at 300, with release velocity 1. Paging aims at 375 because 300
    // is past half of the 375-point page. The banner then decelerates to 375 and comes to rest.
    EXPECT_EQ(sideways.detail, "ScrollView offset 0,0 -> 375,0");
    EXPECT_EQ(journal->events,
              (std::vector<std::string>{"begin", "scroll 300", "willEnd 1 375",
                                        "endDragging decelerate", "scroll 375", "rest"}));
    // Up or down over the banner: the banner cannot, so the page moves.
    EXPECT_EQ(driver.swipe(Point{187, 170}, 0, 5000).detail, "ScrollView offset 0,0 -> 0,1333");
    EXPECT_EQ(banner->contentOffset(), (Point{375, 0}));
    // Nothing scrolls sideways outside the banner.
    auto nothing = driver.swipe(Point{187, 600}, -100, 0);
    // At y 600 the finger is below the banner, which spans y 100 to 250. The page is no wider than
    // its content, so no scroll view moves and the detail mentions sideways.
    EXPECT_FALSE(nothing);
    EXPECT_NE(nothing.detail.find("sideways"), std::string::npos) << nothing.detail;

    // drag moves the offset of the topmost scroll view on screen by what it is given.
    EXPECT_EQ(driver.drag(0, -1000).detail, "ScrollView offset 0,1333 -> 0,333");
}

TEST_F(DriverTest, TypeKeysCursorAndBackspaceGoThroughTheDelegates) {
    // The quantity field takes digits only; the note takes a return as a line break.
    struct DigitsOnly : TextFieldDelegate {
        int returns = 0;
        // Accepts an empty replacement, which is how deletions and emptying arrive, or exactly one
        // ASCII digit.
        bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string& s) override {
            return s.empty() || (s.size() == 1 && std::isdigit(static_cast<unsigned char>(s[0])));
        }
        bool textFieldShouldReturn(TextField&) override {
            ++returns;
            return true;
        }
    };
    struct NoteJournal : TextViewDelegate {
        std::vector<std::string> asked;
        bool shouldChangeTextInRange(TextView&, TextRange range, const std::string& s) override {
            asked.push_back(std::to_string(range.location) + "," + std::to_string(range.length) +
                            "=" + s);
            return true;
        }
    };
    auto note = std::make_shared<TextView>(Rect(20, 300, 300, 100));
    auto noteDelegate = std::make_shared<NoteJournal>();
    note->setDelegate(noteDelegate);
    auto quantity = std::make_shared<TextField>(Rect(200, 100, 100, 30));
    auto digits = std::make_shared<DigitsOnly>();
    quantity->setDelegate(digits);
    quantity->setText("99");
    auto name = std::make_shared<TextField>(Rect(20, 100, 100, 30));
    auto disabled = std::make_shared<TextField>(Rect(20, 50, 100, 30));
    disabled->setEnabled(false);
    for (auto& v : std::vector<std::shared_ptr<View>>{note, quantity, name, disabled})
        root()->addSubview(v);
    settle();

    // The disabled field is left out. The others are ordered by top edge and then left edge: name
    // (20, 100), quantity (200, 100), note (y 300).
    ASSERT_EQ(driver.textInputs(), (std::vector<std::shared_ptr<View>>{name, quantity, note}));
    // Emptied through the delegate, then one character at a time; refused ones are dropped.
    EXPECT_TRUE(driver.typeIntoInput(1, "1a2"));
    EXPECT_EQ(quantity->text(), "12");
    EXPECT_TRUE(quantity->isFirstResponder());
    // The newline goes to textFieldShouldReturn instead of becoming text, so returns reaches 1.
    EXPECT_TRUE(driver.keys("3\n"));
    EXPECT_EQ(quantity->text(), "123");
    EXPECT_EQ(digits->returns, 1);
    EXPECT_TRUE(driver.moveCursor(1));
    // With the cursor after "1", only that character can go, so "123" becomes "23". The "0" typed
    // next lands at the front.
    EXPECT_TRUE(driver.backspace(3));  // only one character stands before the insertion point
    EXPECT_EQ(quantity->text(), "23");
    EXPECT_TRUE(driver.keys("0"));
    EXPECT_EQ(quantity->text(), "023");
    // Index 3 is past the three inputs.
    EXPECT_FALSE(driver.typeIntoInput(3, "x"));

    // Characters beyond one UTF-16 unit move the insertion point by whole characters.
    EXPECT_TRUE(driver.typeIntoInput(2, "宝贝😀"));
    EXPECT_TRUE(driver.moveCursor(2));
    EXPECT_TRUE(driver.keys("\n"));
    EXPECT_EQ(note->text(), "宝贝\n😀");
    EXPECT_TRUE(driver.moveCursor(9));  // past the end: the end
    EXPECT_TRUE(driver.backspace());
    EXPECT_EQ(note->text(), "宝贝\n");
    // The emoji takes two UTF-16 units, so after the two characters and the newline it sits at
    // location 3 and its deletion asks for range 3,2. The empty note was not emptied first,
    // because no call comes before "0,0=宝".
    EXPECT_EQ(noteDelegate->asked,
              (std::vector<std::string>{"0,0=宝", "1,0=贝", "2,0=😀", "2,0=\n", "3,2="}));
    EXPECT_TRUE(driver.typeIntoInput(2, ""));
    EXPECT_EQ(note->text(), "");

    // With nothing being edited, the keyboard goes to the first input.
    EXPECT_TRUE(root()->endEditing(true));
    // After endEditing, the keys go to the first input in reading order, the name field.
    EXPECT_TRUE(driver.keys("张三"));
    EXPECT_EQ(name->text(), "张三");
}

// The switches are created with zero-size frames. In reading order they are sound (y 100,
// disabled), save (y 200) and push (y 300). toggle skips the disabled one, so index 0 is save and
// index 1 is push, and index 2 fails because only two are counted.
TEST_F(DriverTest, ToggleFlipsSwitchesInReadingOrder) {
    std::vector<std::string> changes;
    auto addSwitch = [&](const std::string& name, Point at) {
        auto s = std::make_shared<Switch>(Rect(at.x, at.y, 0, 0));
        // The closure captures a raw pointer, not the shared_ptr, so the closure kept by the
        // switch does not own the switch.
        s->addTarget([&changes, name, raw = s.get()](Control&) {
            changes.push_back(name + (raw->isOn() ? " on" : " off"));
        }, ControlEvent::ValueChanged);
        root()->addSubview(s);
        return s;
    };
    addSwitch("push", Point{300, 300});
    addSwitch("sound", Point{300, 100})->setEnabled(false);
    addSwitch("save", Point{300, 200});
    settle();
    EXPECT_EQ(driver.toggle(0).detail, "switch 0 on");
    EXPECT_TRUE(driver.toggle(1));
    EXPECT_TRUE(driver.toggle(0));
    EXPECT_EQ(changes, (std::vector<std::string>{"save on", "push on", "save off"}));
    EXPECT_FALSE(driver.toggle(2));
}
