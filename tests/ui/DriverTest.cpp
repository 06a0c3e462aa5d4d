#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

std::shared_ptr<Button> button(const std::string& title, Rect frame, int& counter) {
    auto b = Button::create(ButtonType::System, frame);
    b->setTitle(title);
    b->addTarget([&counter](Control&) { ++counter; }, ControlEvent::TouchUpInside);
    return b;
}

}  // namespace

class DriverTest : public UiTest {
  protected:
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    void SetUp() override { showWindow(screen); }
    const std::shared_ptr<View>& root() { return screen->view(); }
};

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
    EXPECT_EQ(taps, 1);
}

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
