/*
 * Shows the member's points screen: a 290-point header above one table section per points-log
 * entry, each drawn by a KHIntergralTableViewCell. The header is rebuilt from the stored balance
 * each time the table asks for section 0's header. viewDidLoad builds the table and sends the
 * single points_log request; the reply fills points and dataArray, sets logLoaded_ and reloads.
 * The table callbacks then read those three members, and the header buttons push the earn-points
 * or detail screens or show an alert.
 */
#include "member/KHintegraViewController.h"

#include <algorithm>

#include "foundation/QV_CommonTool.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "member/KHDetailViewController.h"
#include "member/KHHelpViewController.h"
#include "member/KHIntergralTableViewCell.h"
#include "member/KHPointViewController.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<KHintegraViewController> KHintegraViewController::create() {
    return std::shared_ptr<KHintegraViewController>(new KHintegraViewController());
}

void KHintegraViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("我的积分");
    setupBackItem();
    setUpTabView();
    tableArrayFromNetwork();
}

void KHintegraViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    // Hides the tab bar on every appearance, including returns from pushed screens.
    setTabBarHidden(true);
}

void KHintegraViewController::setUpTabView() {
    tabView = addListTable(TableViewStyle::Plain);
    tabView->setBackgroundColor(UIColor_KNColor::colorWithR(241, 241, 241));
    tabView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
}

void KHintegraViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::bareApi("member_index", "points_log");
    request.set("store_id", ShopRequest::storeId());
    request.set("userid", Session::userid());
    // Only page 1 is requested; nothing here asks for later pages.
    request.set("curpage", "1");
    StandardOptions options;
    options.handlesSessionEnd = false;
    // A screen popped before its reply still takes it.
    options.keepScreenAlive = true;
    // Captured strongly, so the controller lives until the reply handler runs.
    auto self = sharedAs<KHintegraViewController>();
    sendStandard(request, replyScreen(), options, {[self](const Json& reply) {
                                                        const Json* list = Envelope::listData(reply);
                                                        // The balance and the log are taken only from a
                                                        // non-empty object. A missing or differently shaped
                                                        // list leaves points unset and dataArray as it was.
                                                        if (list && list->is_object() && !list->empty()) {
                                                            self->points = textAt(*list, "member_points");
                                                            const Json* log = valueAt(*list, "points_list");
                                                            if (!QV_CommonTool::isEmptyArray(log) && log->is_array())
                                                                for (const auto& entry : *log)
                                                                    self->dataArray.push_back(entry);
                                                        }
                                                        // This is set whatever shape the list had, so the
                                                        // header shows from this reply on.
                                                        self->logLoaded_ = true;
                                                        self->tabView->reloadData();
                                                    },
                                                    {}, {}});
}

// The balance is measured on one line at 55 pt in a 1000×60 box, then capped. On a 375-wide screen
// the cap is 305, so the label starting at x 40 ends at most at 345, and the 30-wide unit label
// after it ends exactly at the screen edge.
double KHintegraViewController::widthContent(const std::string& text) {
    if (text.empty()) return 0;
    const double width = TextMeasurer::shared().boundingSize(text, Font::systemFont(55), Size{1000, 60}).width;
    return std::min(width, Screen::main().width() - 70);
}

namespace {

std::shared_ptr<Label> headerLabel(Rect frame, const std::string& text, double fontSize,
                                   const Color& color = Color::white()) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(color);
    return label;
}

}  // namespace

// Builds a fresh header on each call, so a new balance shows only after the table reloads and asks
// for the header again.
std::shared_ptr<View> KHintegraViewController::setUpheader() {
    const double W = Screen::main().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 290));
    header->setBackgroundColor(UIColor_KNColor::colorWithR(250, 129, 180));

    // Made and never shown: no tap reaches the help page.
    auto help = Button::create(ButtonType::Custom, Rect(W - 90, 20, 80, 20));
    help->setTitle("使用帮助");
    help->titleLabel()->setFont(Font::systemFont(15));
    help->addTarget(this, &KHintegraViewController::helpBtnAction, ControlEvent::TouchUpInside);
    help->setHidden(true);
    header->addSubview(help);

    const std::string balance = shownText(points);
    // The label's width follows the balance text, so the unit label placed right after it moves
    // with the number.
    auto balanceLabel = headerLabel(Rect(40, 40, widthContent(balance), 60), balance, 55);
    header->addSubview(balanceLabel);
    header->addSubview(
        headerLabel(Rect(balanceLabel->frame().maxX(), balanceLabel->frame().maxY() - 30, 30, 30), "积分", 15));
    header->addSubview(headerLabel(Rect(40, 100, W - 60, 20), "小积分,大用处,多赚取一些囤起来吧 ! ", 14));

    // A darker strip from y 160 to 220 that holds the two shortcut halves and a 1-point divider at
    // the centre.
    auto strip = std::make_shared<View>(Rect(0, 160, W, 60));
    strip->setBackgroundColor(UIColor_KNColor::colorWithR(228, 69, 123));
    header->addSubview(strip);
    auto divider = std::make_shared<View>(Rect(W / 2, 15, 1, 30));
    divider->setBackgroundColor(UIColor_KNColor::colorWithR(221, 32, 91));
    strip->addSubview(divider);
    struct Shortcut {
        double x;
        const char* image;
        const char* title;
        void (KHintegraViewController::*action)();
    };
    // Each half is W/2 wide; inside it the icon sits at W/10 and the title starts at W/5 + 10.
    // Earn pushes KHPointViewController, while spend only shows a notice.
    for (const Shortcut& s : {Shortcut{0, "earnIntegral", "赚积分", &KHintegraViewController::ernBtnAction},
                              Shortcut{W / 2, "costIntegral", "花积分", &KHintegraViewController::ernBtnAction1}}) {
        auto button = Button::create(ButtonType::Custom, Rect(s.x, 0, W / 2, 60));
        button->addTarget(this, s.action, ControlEvent::TouchUpInside);
        auto icon = std::make_shared<ImageView>(Rect(W / 10, 15, 30, 30));
        icon->setImage(Image::named(s.image));
        button->addSubview(icon);
        button->addSubview(headerLabel(Rect(W / 5 + 10, 0, W * 3 / 10 - 10, 60), s.title, 16));
        strip->addSubview(button);
    }

    // A grey band from 220 to the header's bottom at 290, holding a white 50-high button that
    // opens the full history.
    auto details = std::make_shared<View>(Rect(0, 220, W, 70));
    details->setBackgroundColor(UIColor_KNColor::colorWithR(241, 241, 241));
    header->addSubview(details);
    auto detailButton = Button::create(ButtonType::System, Rect(0, 10, W, 50));
    detailButton->setBackgroundColor(Color::white());
    detailButton->addTarget(this, &KHintegraViewController::detailButtonClick, ControlEvent::TouchUpInside);
    detailButton->addSubview(headerLabel(Rect(20, 0, W / 2, 50), "收支明细", 15, Color::black()));
    auto more = headerLabel(Rect(W - 80, 0, 70, 50), "更多>", 15, Color::black());
    more->setTextAlignment(TextAlignment::Right);
    detailButton->addSubview(more);
    details->addSubview(detailButton);
    return header;
}

void KHintegraViewController::detailButtonClick() {
    if (auto nav = navigationController()) nav->pushViewController(KHDetailViewController::create(), true);
}

void KHintegraViewController::ernBtnAction() {
    if (auto nav = navigationController()) nav->pushViewController(KHPointViewController::create(), true);
}

// The spend shortcut leads to no screen; it only shows an alert with one button.
void KHintegraViewController::ernBtnAction1() { QV_UIAlertView::showMessage("敬请期待", "确定"); }

void KHintegraViewController::helpBtnAction() {
    if (auto nav = navigationController()) nav->pushViewController(KHHelpViewController::create(), true);
}

long KHintegraViewController::numberOfSectionsInTableView(TableView&) {
    // An empty log still shows the header once the reply came.
    const long entries = static_cast<long>(dataArray.size());
    // There are zero sections before the reply and at least one afterwards: 0 entries give 1 empty
    // section that carries the header, and 5 entries give 5.
    return std::max(entries, logLoaded_ ? 1L : 0L);
}

long KHintegraViewController::numberOfRowsInSection(TableView&, long section) {
    // The header-only section that max() adds past the entries gets no row.
    return section < static_cast<long>(dataArray.size()) ? 1 : 0;
}

std::shared_ptr<TableViewCell> KHintegraViewController::cellForRowAtIndexPath(TableView& table,
                                                                              const IndexPath& indexPath) {
    // A reused cell of another type fails the cast, and a new KHIntergralTableViewCell is made
    // instead.
    auto cell = std::dynamic_pointer_cast<KHIntergralTableViewCell>(table.dequeueReusableCell("KHIntegralViewController"));
    if (!cell) cell = std::make_shared<KHIntergralTableViewCell>(TableViewCellStyle::Value1, "KHIntegralViewController");
    // Only sections that map to an entry are filled; those are also the only sections that have a
    // row.
    if (indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < dataArray.size())
        cell->showEntry(dataArray[static_cast<std::size_t>(indexPath.section)]);
    return cell;
}

// 70 matches the number label's full 70-point height inside the cell.
std::optional<double> KHintegraViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 70; }

std::optional<double> KHintegraViewController::heightForHeaderInSection(TableView&, long section) {
    // 290 must match the height of the view setUpheader builds; every other section gets a
    // near-zero header.
    return section == 0 ? 290 : 1e-18;
}

std::optional<double> KHintegraViewController::heightForFooterInSection(TableView&, long) { return 1e-18; }

std::shared_ptr<View> KHintegraViewController::viewForHeaderInSection(TableView&, long section) {
    return section == 0 ? setUpheader() : nullptr;
}
