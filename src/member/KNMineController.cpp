/*
 * Drives the member centre: a grouped table whose section 0 carries a 290-point header built from
 * the UserInfoModel, followed by menu sections. The menu titles come from dataArr and the icons
 * from kRowImages. Each viewWillAppear refreshes the message icon and requests member_index/index;
 * the reply fills the model and reloads, which rebuilds the header with the new avatar, counters
 * and order badges. Taps on header parts, bar buttons and rows push other screens through push(),
 * open the chat app, or start sharing.
 */
#include "member/KNMineController.h"

#include "account/AccountSecurityViewController.h"
#include "account/KNPersonInfoController.h"
#include "app/AgreementViewController.h"
#include "app/SetViewController.h"
#include "cart/ShippingAddressViewController.h"
#include "catalogue/CollectionViewController.h"
#include "catalogue/FootprintViewController.h"
#include "foundation/AppSettings.h"
#include "foundation/QV_CallMethod.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/Value.h"
#include "member/ComplaintsViewController.h"
#include "member/CouponsListViewController.h"
#include "member/KHintegraViewController.h"
#include "member/MessageCenterViewController.h"
#include "member/PromoteViewController.h"
#include "orders/AfterWebViewController.h"
#include "orders/FXMyorderController.h"
#include "platform/kits/ShareService.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/Params.h"
#include "platform/net/PictureFetch.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

using namespace platform;

namespace {

constexpr double kHeaderHeight = 290;
const Color kGrey241 = Color::white(241 / 255.0, 1);
const Color kTitleGrey = Color::white(0.4, 1);
const Color kLineGrey = Color::white(0.8, 1);

// The left image of each row, section by section.
const std::vector<std::vector<const char*>> kRowImages = {{"5"}, {"6"}, {"7"}, {"8", "9", "10", "11"}, {"12", "13"}};

std::shared_ptr<ImageView> picture(const char* name, Rect frame) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(Image::named(name));
    return view;
}

std::shared_ptr<View> filled(Rect frame, const Color& color) {
    auto view = std::make_shared<View>(frame);
    view->setBackgroundColor(color);
    return view;
}

}  // namespace

// Construction goes only through create(), which hands the controller out in a shared_ptr.
std::shared_ptr<KNMineController> KNMineController::create() {
    return std::shared_ptr<KNMineController>(new KNMineController());
}

// dataArr fixes the menu: sections 0 to 2 hold one row each, section 3 holds four and section 4
// holds two. didSelectRowAtIndexPath maps the same positions to actions.
KNMineController::KNMineController()
    : model(UserInfoModel::create()),
      dataArr{{"管理收货地址"}, {"我的优惠劵"}, {"账户安全"}, {"我的客服", "投诉", "分享给朋友", "帮助中心"}, {"我的邀请码", "我的邀请记录"}} {
    // The summary's overlay covers the navigation bar too.
    loadingCoversNavigation = true;
}

void KNMineController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    view()->setBackgroundColor(kGrey241);
    setupNav();
    setupTableView();
}

void KNMineController::setupNav() {
    navigationItem().setTitle("我的");
    const Image image = Image::named("s_2");
    // The button takes the size of the s_2 picture; viewWillAppear later swaps its image.
    rightBarButton = Button::create(ButtonType::Custom, {0, 0, image.size().width, image.size().height});
    rightBarButton->setBackgroundImage(image);
    rightBarButton->addTarget(this, &KNMineController::rightBarButtonItemClick, ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(rightBarButton));
    navigationItem().setLeftBarButtonItem(
        UIBarButtonItem_Extension::itemWithImage("s_1", "s_1", this, &KNMineController::leftBtnDidClick));
}

void KNMineController::setupTableView() {
    const Rect bounds = view()->frame();
    // The table is sized once, here, from the view's frame at load time.
    tableView = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 113), TableViewStyle::Grouped);
    tableView->setDataSource(sharedAs<TableViewDataSource>());
    tableView->setDelegate(sharedAs<TableViewDelegate>());
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    view()->addSubview(tableView);
}

void KNMineController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(false);
    // Shows s_21 instead of s_2 while the session reports new messages.
    if (rightBarButton) rightBarButton->setBackgroundImage(Image::named(Session::myNewMessages() ? "s_21" : "s_2"));
    // Refetches on every appearance, so returning from a pushed screen refreshes the counts.
    getUserData();
}

void KNMineController::viewWillDisappear(bool animated) {
    QV_ViewController::viewWillDisappear(animated);
    hideHud();
}

void KNMineController::getUserData() {
    StandardOptions options;
    // "03" here is an ordinary refusal: its message shows, no login prompt.
    options.handlesSessionEnd = false;
    // Held weakly, so a controller that is gone before the reply makes the handler return without
    // touching anything.
    std::weak_ptr<KNMineController> weak = sharedAs<KNMineController>();
    sendStandard(ShopRequest::api("member_index", "index"), replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      const Json* listData = Envelope::listData(reply);
                      // An empty or missing listData leaves the model and the table as they were.
                      if (!self || QV_CommonTool::isEmptyDictionary(listData)) return;
                      self->model->setValues(*listData);
                      if (self->tableView) self->tableView->reloadData();
                  },
                  {},
                  {}});
}

// Rebuilt on every call from the model's current values. The three parts stack as the top area at
// 0–130, a grey gap at 130–140 and the order area at 140–290.
std::shared_ptr<View> KNMineController::setupTableViewHeadView() {
    const double W = Screen::main().width();
    auto header = filled({0, 0, W, kHeaderHeight}, Color::white());
    header->addSubview(headerTopArea(W));
    header->addSubview(filled({0, 130, W, 10}, kGrey241));
    header->addSubview(headerOrderArea(W));
    return header;
}

std::shared_ptr<View> KNMineController::headerTopArea(double W) {
    auto top = filled({0, 0, W, 130}, Color::white());
    auto background = picture("myBackgroundImage", {0, 0, W, 130});
    background->setAlpha(0.9);
    top->addSubview(background);
    top->addSubview(picture("line_bd.png", {0, 0, W, 2}));

    // The avatar is a 60-point circle (corner radius 30) with a white border. Taps on it or on the
    // nickname open the personal info screen.
    iconView = std::make_shared<ImageView>(Rect(20, 10, 60, 60));
    iconView->setBackgroundColor(Color::gray());
    iconView->layer().cornerRadius = 30;
    iconView->layer().borderWidth = 1;
    iconView->layer().borderColor = Color::white();
    iconView->setClipsToBounds(true);
    iconView->setUserInteractionEnabled(true);
    // The picture arrives later; a failed one leaves the grey circle.
    if (QV_CommonTool::isEmpty(model->avatar)) iconView->setImage(Image::named("user"));
    else setImageWithURL(iconView, model->avatar);
    iconView->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &KNMineController::iconViewIBAction));
    top->addSubview(iconView);

    nickLabel = std::make_shared<Label>(Rect(100, 10, W - 100, 60));
    nickLabel->setTextColor(Color::white());
    nickLabel->setFont(Font::systemFont(16));
    nickLabel->setText(model->nickname);
    nickLabel->setUserInteractionEnabled(true);
    nickLabel->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &KNMineController::iconViewIBAction));
    top->addSubview(nickLabel);

    top->addSubview(filled({0, 80, W, 50}, Color::white(1, 0.1)));
    struct Counter {
        // The fields are references, so assigning counter.button below stores the new button in
        // collGoBtn, hisFootBtn or integralBtn itself.
        std::shared_ptr<KNSubViewsBtn>& button;
        const std::string& number;
        const char* title;
        void (KNMineController::*action)();
    };
    const Counter counters[] = {
        {collGoBtn, model->memberFavoriteCount, "收藏的商品", &KNMineController::collectionGoodsIBAction},
        {hisFootBtn, model->memberLogCount, "历史足迹", &KNMineController::historyFootIBAction},
        {integralBtn, model->pointCount, "我的积分", &KNMineController::integralBtnIBAction},
    };
    double x = 0;
    for (const auto& counter : counters) {
        // Three counters side by side, each a third of the width, in the translucent band from y
        // 80 to 130.
        counter.button = std::make_shared<KNSubViewsBtn>(Rect(x, 80, W / 3, 50));
        counter.button->setNumberString(shownText(counter.number));
        counter.button->setDescribString(counter.title);
        counter.button->setNumberColor(Color::white());
        counter.button->setDescribColor(Color::white());
        counter.button->setStringFont(Font::systemFont(14));
        counter.button->addTarget(this, counter.action, ControlEvent::TouchUpInside);
        top->addSubview(counter.button);
        x += W / 3;
    }
    // Divider lines at the right edges of the first two counters, 1 point wide, from y 90 to 120.
    top->addSubview(filled({collGoBtn->frame().maxX() - 1, 90, 1, 30}, kGrey241));
    top->addSubview(filled({hisFootBtn->frame().maxX() - 1, 90, 1, 30}, kLineGrey));
    top->addSubview(picture("line_bd.png", {0, 128, W, 2}));
    return top;
}

std::shared_ptr<View> KNMineController::headerOrderArea(double W) {
    auto area = filled({0, 140, W, 150}, Color::white());
    // A standalone cell used as a tappable header row; its tap recognizer, not table selection,
    // opens all orders.
    auto orders = std::make_shared<TableViewCell>(TableViewCellStyle::Value1);
    orders->setFrame({0, 0, W, 50});
    orders->imageView()->setImage(Image::named("s_3.png"));
    orders->textLabel()->setText("我的订单");
    orders->textLabel()->setTextColor(kTitleGrey);
    orders->textLabel()->setFont(Font::systemFont(15));
    orders->detailTextLabel()->setText("查看全部订单");
    orders->detailTextLabel()->setFont(Font::systemFont(14));
    orders->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    orders->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &KNMineController::orderCellIBAction));
    area->addSubview(orders);
    area->addSubview(filled({0, 49, W, 1}, kLineGrey));

    struct Shortcut {
        // As with the counters, the reference members write each new button into noPayBtn,
        // noGetGoodsBtn, isDoneBtn or forBackBtn.
        std::shared_ptr<KNIconTitButton>& button;
        const char* title;
        const std::string& count;
        const char* icon;
        void (KNMineController::*action)();
    };
    const Shortcut shortcuts[] = {
        {noPayBtn, "待付款", model->paymentOrderCount, "1.png", &KNMineController::noPayIBAction},
        {noGetGoodsBtn, "待收货", model->receiveOrderCount, "2.png", &KNMineController::noGetGoodsIBAction},
        {isDoneBtn, "待评价", model->completeOrderCount, "3.png", &KNMineController::isDoneIBAction},
        {forBackBtn, "退款/售后", model->refundOrderCount, "4.png", &KNMineController::forBackIBAction},
    };
    double x = 0;
    for (const auto& shortcut : shortcuts) {
        // Four shortcuts across, each a quarter of the width and 90 high, spanning y 50 to 140
        // within the area.
        shortcut.button = std::make_shared<KNIconTitButton>(Rect(x, 50, W / 4, 90));
        shortcut.button->setDescribString(shortcut.title);
        // The count string becomes an integer, and the badge stays hidden when it is below 1.
        shortcut.button->setNumber(integerValueOf(shortcut.count));
        shortcut.button->setStringFont(Font::systemFont(15));
        shortcut.button->setDescribColor(kTitleGrey);
        shortcut.button->setIconString(shortcut.icon);
        shortcut.button->addTarget(this, shortcut.action, ControlEvent::TouchUpInside);
        area->addSubview(shortcut.button);
        x += W / 4;
    }
    // A grey gap filling the area's last 10 points, from 140 to 150.
    area->addSubview(filled({0, 140, W, 10}, kGrey241));
    return area;
}

// Does nothing when the controller is not inside a navigation controller.
void KNMineController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void KNMineController::leftBtnDidClick() {
    push(SetViewController::create());
}

void KNMineController::rightBarButtonItemClick() {
    push(MessageCenterViewController::create());
}

void KNMineController::iconViewIBAction() {
    push(KNPersonInfoController::create());
}

void KNMineController::collectionGoodsIBAction() {
    push(CollectionViewController::create());
}

void KNMineController::historyFootIBAction() {
    push(FootprintViewController::create());
}

void KNMineController::integralBtnIBAction() {
    push(KHintegraViewController::create());
}

void KNMineController::orderCellIBAction() {
    // Opens the order list without a chosen tab; the badge shortcuts use pushOrders to pick one.
    push(FXMyorderController::create(1));
}

// noPayIBAction, noGetGoodsIBAction and isDoneIBAction pass 1, 3 and 4; refunds open a web page
// instead.
void KNMineController::pushOrders(long select) {
    auto orders = FXMyorderController::create(1);
    orders->setSelect(select);
    push(orders);
}

void KNMineController::noPayIBAction() {
    pushOrders(1);
}

void KNMineController::noGetGoodsIBAction() {
    pushOrders(3);
}

void KNMineController::isDoneIBAction() {
    pushOrders(4);
}

void KNMineController::forBackIBAction() {
    push(AfterWebViewController::create(AfterWebViewController::memberOrdersURL()));
}

void KNMineController::SetUpWebView() {
    // The model's qq value is percent-encoded before it goes into the chat address.
    const std::string address =
        "mqq://im/chat?chat_type=wpa&uin=" + Params::percentEncode(model->qq) + "&version=1&src_type=web";
    auto& application = Application::shared();
    // When no app can handle the address, an alert says the app isn't installed.
    if (application.canOpenURL(address)) application.openURL(address);
    else QV_UIAlertView::showMessage("您还没有安装QQ,暂时无法咨询", "确定");
}

void KNMineController::shareFriend() {
    // When signed out, the login flow starts and nothing is shared.
    if (Session::isSignedOut()) {
        QV_CallMethod::againLogin();
        return;
    }
    std::weak_ptr<KNMineController> weak = sharedAs<KNMineController>();
    // Held weakly; if the controller is gone when the picture arrives, no sheet is shown.
    PictureFetch().fetch(model->share_img_url, [weak](std::optional<Image> fetched) {
        auto self = weak.lock();
        if (!self) return;
        // A failed fetch falls back to the bundled HeadPortrait picture.
        const Image image = fetched ? *fetched : Image::named("HeadPortrait");
        const UserInfoModel& info = *self->model;
        ShareParams params;
        // First the general share settings, then platform-specific ones that share as a web page
        // with the same text, title, link and picture.
        params.setupShareParams(info.share_content, {image}, info.share_link_url, info.share_title,
                                ShareContentType::Auto);
        params.setupQQParams(info.share_content, info.share_title, info.share_link_url, image, Image(),
                             ShareContentType::WebPage, SharePlatform::QZone);
        auto tabs = self->tabBarController();
        ShareService::shared().showShareActionSheet(
            tabs ? std::static_pointer_cast<View>(tabs->tabBar()) : nullptr, {}, params,
            [](ShareResponseState state, int, const std::optional<ShareError>& error, bool) {
                // Only success and failure show an alert; any other state ends silently.
                if (state == ShareResponseState::Success)
                    QV_UIAlertView::showMessage("", "分享成功", std::string("确定"), std::nullopt);
                else if (state == ShareResponseState::Fail)
                    QV_UIAlertView::showMessage(error ? error->description : "", "分享失败", std::string("确定"),
                                                std::nullopt);
            });
    });
}

long KNMineController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(dataArr.size());
}

long KNMineController::numberOfRowsInSection(TableView&, long section) {
    // Rows per section come straight from dataArr; at() throws for a section index past its five.
    return static_cast<long>(dataArr.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<TableViewCell> KNMineController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell("mineCell");
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "mineCell");
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->textLabel()->setText(dataArr.at(section).at(row));
    cell->textLabel()->setTextColor(kTitleGrey);
    cell->textLabel()->setFont(Font::systemFont(15));
    cell->detailTextLabel()->setFont(Font::systemFont(14));
    // Only the coupon row in section 1 shows a detail: the coupon count, when it reads as a
    // nonzero integer. Every other row clears the detail, which matters for reused cells.
    cell->detailTextLabel()->setText(section == 1 && integerValueOf(model->couponNum) != 0 ? model->couponNum : "");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Picks the row's picture from kRowImages at the same section and row.
    cell->imageView()->setImage(Image::named(kRowImages.at(section).at(row)));
    return cell;
}

std::optional<double> KNMineController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return 50;
}

std::optional<double> KNMineController::heightForHeaderInSection(TableView&, long section) {
    // Section 0's header is the 290-point view from setupTableViewHeadView; later sections get a
    // 10-point gap.
    return section == 0 ? kHeaderHeight : 10;
}

std::optional<double> KNMineController::heightForFooterInSection(TableView&, long) {
    // Every section gets a near-zero footer height.
    return 1e-19;
}

std::shared_ptr<View> KNMineController::viewForHeaderInSection(TableView&, long section) {
    return section == 0 ? setupTableViewHeadView() : nullptr;
}

void KNMineController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // Section and row fold into one key, section × 10 + row, so section 3, row 2 gives 32, the
    // share row. This holds only while no section has ten or more rows.
    switch (indexPath.section * 10 + indexPath.row) {
        case 0:
            push(ShippingAddressViewController::create(ShippingAddressViewController::kWhereMemberCentre, std::nullopt));
            break;
        case 10:
            push(CouponsListViewController::create(1));
            break;
        case 20:
            push(AccountSecurityViewController::create(model->mobile, std::nullopt));
            break;
        // Opens the chat app rather than pushing a screen.
        case 30:
            SetUpWebView();
            break;
        case 31:
            push(ComplaintsViewController::create());
            break;
        case 32:
            shareFriend();
            break;
        case 33: {
            auto help = AgreementViewController::create(apiURL("login", "help_body"));
            help->navigationItem().setTitle("帮助中心");
            push(help);
            break;
        }
        case 40:
        case 41: {
            // Row 0 opens the invitation code page and row 1 the invitation record, each under its
            // own title.
            const bool code = indexPath.row == 0;
            auto page = PromoteViewController::create(code ? apiPath("invite", "my_invitation")
                                                           : apiPath("invite", "invitation_record"));
            page->navigationItem().setTitle(code ? "邀请码" : "邀请记录");
            push(page);
            break;
        }
        // Any other key, such as a row added to dataArr without a case here, does nothing.
        default:
            break;
    }
}
