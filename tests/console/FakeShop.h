/*
 * Delegate builds the window at launch: a tab bar controller holding two navigation stacks, rooted
 * at HomeScreen and CartScreen, with a badge on the cart tab. HomeScreen builds all its views in
 * viewDidLoad and serves its table as its own data source and delegate. Its buttons push
 * DetailScreen, show an alert, show a timed loading indicator or text hint, or post to the server.
 * Launch, alert answers, row selection and table reloads append to the shared journal, so tests
 * can check what happened and in what order.
 */
#pragma once

// A tiny stand-in app for driving the console without the shop's screens:
// two tabs in navigation stacks, a home screen with a label, buttons that
// push a screen, show an alert, a loading indicator and a hint, call the
// store, two text fields and a long pullable list.

#include <memory>
#include <string>
#include <vector>

#include "foundation/AppSettings.h"
#include "platform/core/Timer.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace fake {

using namespace platform;

// What the fake screens were asked to do, in order.
inline std::vector<std::string>& journal() {
    // A function-local static is created on first use and lives for the whole process, so it
    // persists across tests until cleared.
    static std::vector<std::string> events;
    return events;
}

class DetailScreen : public ViewController {
  public:
    // This name is what the console dumps and topScreen report.
    std::string className() const override { return "DetailScreen"; }
    void viewDidLoad() override {
        setTitle("详情");
        auto label = std::make_shared<Label>(Rect(20, 80, 200, 21));
        label->setText("商品详情");
        view()->addSubview(label);
    }
};

class HomeScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
  public:
    std::string className() const override { return "HomeScreen"; }

    void viewDidLoad() override {
        auto& root = view();
        status_ = std::make_shared<Label>(Rect(20, 70, 300, 21));
        status_->setText("欢迎光临");
        root->addSubview(status_);
        // The push goes onto the navigation stack the delegate wraps around HomeScreen.
        addButton("去看看", 100, [this] {
            navigationController()->pushViewController(std::make_shared<DetailScreen>(), true);
        });
        addButton("删除", 150, [] {
            // The handler records only the index of the pressed button.
            AlertDialog::show("提示", "确定删除吗？", std::string("取消"), {"删除"}, {},
                              [](AlertDialog&, long index) {
                                  journal().push_back("alert " + std::to_string(index));
                              });
        });
        addButton("加载", 200, [this] {
            // It is removed from the view once it hides after 1 s.
            auto hud = ProgressHUD::showHUDAddedTo(view(), true);
            hud->setLabelText("加载中...");
            hud->setRemoveFromSuperViewOnHide(true);
            hud->hide(true, 1.0);
        });
        addButton("复制", 250, [] {
            auto window = Application::shared().keyWindow();
            // Added to the key window rather than the screen's view, with interaction off so taps
            // pass through while it shows for 2 s.
            auto hint = ProgressHUD::showHUDAddedTo(window, true);
            hint->setMode(ProgressHUDMode::Text);
            hint->setLabelText("已复制");
            hint->setUserInteractionEnabled(false);
            hint->setRemoveFromSuperViewOnHide(true);
            hint->hide(true, 2.0);
        });
        addButton("请求", 300, [this] {
            // The label is held weakly, so a reply arriving after the screen is gone changes
            // nothing.
            std::weak_ptr<Label> status = status_;
            HttpClient::create()->POST(
                ServerBaseURL() + "api/index.php?act=sample&op=ping", Params{{"q", "1"}},
                [status](const HttpClient::Json& reply) {
                    if (auto s = status.lock()) s->setText(reply.value("repMsg", ""));
                },
                [status](const HttpError&) {
                    if (auto s = status.lock()) s->setText("网络错误");
                });
        });
        phone_ = std::make_shared<TextField>(Rect(20, 350, 200, 30));
        phone_->setPlaceholder("手机号");
        root->addSubview(phone_);
        password_ = std::make_shared<TextField>(Rect(20, 390, 200, 30));
        password_->setPlaceholder("密码");
        // Secure entry makes the console show bullets instead of the text.
        password_->setSecureTextEntry(true);
        root->addSubview(password_);

        // The table ends at y 610, so rows past its 180-point height are off screen.
        table_ = std::make_shared<TableView>(Rect(0, 430, 375, 180));
        // shared_from_this requires the screen to be owned by a shared_ptr before viewDidLoad
        // runs.
        table_->setDataSource(std::dynamic_pointer_cast<TableViewDataSource>(shared_from_this()));
        table_->setDelegate(std::dynamic_pointer_cast<TableViewDelegate>(shared_from_this()));
        // The refresh header records "reload" and ends refreshing at once.
        table_->setHeader(RefreshControl::header([this] {
            journal().push_back("reload");
            table_->header()->endRefreshing();
        }));
        root->addSubview(table_);
    }

    long numberOfRowsInSection(TableView&, long) override { return 30; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                         const IndexPath& ip) override {
        // Cells are reused by the identifier "row"; a new one is made only when none is free.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第" + std::to_string(ip.row) + "行");
        return cell;
    }
    // Selection is recorded as "row section,row", for example "row 0,25".
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        journal().push_back("row " + std::to_string(ip.section) + "," + std::to_string(ip.row));
    }

    const std::shared_ptr<TextField>& phone() const { return phone_; }
    const std::shared_ptr<TextField>& password() const { return password_; }

  private:
    void addButton(const std::string& title, double y, std::function<void()> action) {
        auto button = Button::create(ButtonType::System, Rect(20, y, 120, 44));
        button->setTitle(title);
        // The action is moved into the target, so each button owns its closure, which fires on
        // touch-up-inside.
        button->addTarget([action = std::move(action)](Control&) { action(); },
                          ControlEvent::TouchUpInside);
        view()->addSubview(button);
    }

    std::shared_ptr<Label> status_;
    std::shared_ptr<TextField> phone_, password_;
    std::shared_ptr<TableView> table_;
};

class CartScreen : public ViewController {
  public:
    std::string className() const override { return "CartScreen"; }
    void viewDidLoad() override {
        auto label = std::make_shared<Label>(Rect(20, 80, 200, 21));
        label->setText("购物车是空的");
        view()->addSubview(label);
    }
};

class Tabs : public TabBarController {
  public:
    // "FakeTabs" is what the dump reports as the root.
    std::string className() const override { return "FakeTabs"; }
};

class Delegate : public ApplicationDelegate {
  public:
    bool didFinishLaunchingWithOptions(Application&, const Json& options) override {
        // Options are journaled as compact JSON text, giving "launch {}" when none are passed.
        journal().push_back("launch " + options.dump());
        window_ = std::make_shared<Window>();
        auto home = std::make_shared<HomeScreen>();
        home->setTitle("首页");
        auto cart = std::make_shared<CartScreen>();
        cart->setTitle("购物车");
        auto tabs = std::make_shared<Tabs>();
        auto cartStack = NavigationController::create(cart);
        tabs->setViewControllers({NavigationController::create(home), cartStack});
        // The badge is set on the cart stack's tab item, so the home tab has none.
        cartStack->tabBarItem()->setBadgeValue("3");
        window_->setRootViewController(tabs);
        // Making the window key lets the hint button find it through keyWindow.
        window_->makeKeyAndVisible();
        return true;
    }
    std::shared_ptr<Window> window() override { return window_; }

  private:
    std::shared_ptr<Window> window_;
};

// Each call makes a fresh delegate, so each harness launches its own window.
inline std::shared_ptr<ApplicationDelegate> makeDelegate() {
    return std::make_shared<Delegate>();
}

}  // namespace fake
