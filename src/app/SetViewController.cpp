/*
 * Shows the settings screen as a grouped table with one one-row section per dataArray entry:
 * message notifications, cache clearing and the about page. Section 0's header shows the icon and
 * a name label with the app's short version, and section 2's footer holds the log-out button.
 * Labels, heights, headers, footers and tap actions are all chosen by section number, so they must
 * stay in step with dataArray's order. The switch saves the reminder setting in Session and
 * registers or unregisters remote notifications. Log-out shows a hint and hands over to the app
 * delegate.
 */
#include "app/SetViewController.h"

#include "account/LoginViewController.h"
#include "app/AboutTLMRViewController.h"
#include "app/AppDelegate.h"
#include "app/AppNavigation.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/Session.h"
#include "platform/kits/PushService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
}

std::shared_ptr<SetViewController> SetViewController::create() {
    return std::shared_ptr<SetViewController>(new SetViewController());
}

// This order fixes sections 0, 1 and 2, on which every table method relies.
SetViewController::SetViewController() : dataArray{"新消息通知", "清理缓存", "关于我们"} {}

void SetViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void SetViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpTableView();
}

void SetViewController::setupNav() {
    navigationItem().setTitle("设置");
    setupBackItem();
}

void SetViewController::setUpTableView() {
    const auto frame = view()->frame();
    // The table is 64 points shorter than the view and does not move with later size changes.
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 64), TableViewStyle::Grouped);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView->setShowsVerticalScrollIndicator(false);
    // shared_from_this needs shared ownership, which create provides; the table's data source and
    // delegate are this screen.
    auto self = std::static_pointer_cast<SetViewController>(shared_from_this());
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

// Built once and reused, so each time section 0's cell is set up, the same switch is added. Its
// first state comes from Session::isMessageRemind.
std::shared_ptr<Switch> SetViewController::switchs() {
    if (!switch_) {
        const double W = Screen::main().width();
        switch_ = std::make_shared<Switch>(Rect(W - 60, 8, 40, 20));
        switch_->setOn(Session::isMessageRemind());
        switch_->setOnTintColor(kTheme);
        switch_->setTintColor(Color::rgb(198, 208, 215));
        switch_->addTarget(this, &SetViewController::switchsAution, ControlEvent::ValueChanged);
    }
    return switch_;
}

// One section per entry, each with one row, so the row text is looked up by section.
long SetViewController::numberOfSectionsInTableView(TableView&) { return static_cast<long>(dataArray.size()); }

long SetViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::optional<double> SetViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 50; }

std::optional<double> SetViewController::heightForHeaderInSection(TableView&, long section) {
    return section == 0 ? 150 : 10;
}

std::optional<double> SetViewController::heightForFooterInSection(TableView&, long section) {
    // Section 2's footer is 200 points tall for the log-out button; the others get a tiny non-zero
    // height.
    return section == 2 ? 200 : 1e-14;
}

std::shared_ptr<View> SetViewController::viewForHeaderInSection(TableView&, long section) {
    if (section != 0) return nullptr;
    const double W = Screen::main().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 150));
    header->setBackgroundColor(Color::clear());
    auto icon = std::make_shared<ImageView>(Image::named("Icon"));
    icon->setFrame({(W - 70) / 2, 30, 70, 70});
    header->addSubview(icon);
    auto name = std::make_shared<Label>(Rect(0, 105, W, 30));
    name->setFont(Font::systemFont(14));
    name->setTextColor(Color::gray());
    name->setTextAlignment(TextAlignment::Center);
    name->setBackgroundColor(Color::clear());
    name->setText("禾岚宝贝 V" + Application::shared().shortVersionString());
    header->addSubview(name);
    return header;
}

std::shared_ptr<View> SetViewController::viewForFooterInSection(TableView&, long section) {
    if (section != 2) return nullptr;
    const double W = Screen::main().width();
    auto footer = std::make_shared<View>(Rect(0, 80, W, 200));
    footer->setBackgroundColor(Color::clear());
    // The button is inset 20 points on each side, sits 60 points below the footer's top and is 45
    // tall, with rounded clipped corners.
    auto logout = Button::create(ButtonType::System, {20, 60, W - 40, 45});
    logout->setBackgroundColor(kTheme);
    logout->setTitle("退出登录");
    logout->setTintColor(Color::white());
    logout->setTitleColor(Color::white());
    logout->titleLabel()->setFont(Font::systemFont(15));
    logout->layer().cornerRadius = 5;
    logout->setClipsToBounds(true);
    logout->addTarget(this, &SetViewController::buttonIBAction, ControlEvent::TouchUpInside);
    footer->addSubview(logout);
    return footer;
}

std::shared_ptr<TableViewCell> SetViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("SetViewController");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "SetViewController");
    cell->textLabel()->setText(dataArray[static_cast<std::size_t>(indexPath.section)]);
    cell->textLabel()->setFont(Font::systemFont(15));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Section 0 gets the switch and no arrow; the other rows get a disclosure arrow.
    if (indexPath.section == 0) {
        cell->setAccessoryType(TableViewCellAccessoryType::None);
        cell->addSubview(switchs());
    } else {
        cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void SetViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    view()->endEditing(true);
    table.deselectRowAtIndexPath(indexPath, true);
    // A tap on section 0 only ends editing; its switch handles itself.
    if (indexPath.section == 1) {
        // Asks, and then removes nothing whichever button is pressed.
        AlertDialog::show("提示", "清理缓存可能会造成数据缺失，请问是否确定清理？", std::string("取消"), {"清理"},
                          [](AlertDialog&) {}, [](AlertDialog&, long) {});
    } else if (indexPath.section == 2) {
        // The about page opens only when this screen is inside a navigation controller.
        if (auto nav = navigationController()) nav->pushViewController(AboutTLMRViewController::create(), true);
    }
    view()->endEditing(true);
}

void SetViewController::switchsAution(Switch& sender) {
    // The setting is saved before registering, so it follows the switch even if registration
    // fails.
    Session::setMessageRemind(sender.isOn());
    if (sender.isOn()) Application::shared().registerForRemoteNotifications();
    else Application::shared().unregisterForRemoteNotifications();
}

void SetViewController::buttonIBAction() {
    showHint("退出成功");
    // The hint appears first; without a shared delegate, no log-out takes place.
    if (auto delegate = AppDelegate::shared()) delegate->logOut(*this);
}
