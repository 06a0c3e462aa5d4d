/*
 * Lists the user's saved delivery addresses and acts on them. Every appearance reloads
 * address_list into tableArray, one one-row section per address, and swaps the table header
 * between an empty-list notice and a near-empty header. The card buttons set the default or delete
 * an address through sendForCard, which on success patches tableArray by address id and redraws;
 * edit and add push the address form. When opened from the settlement (where == kWhereSettlement),
 * tapping a card sends changes_address, hands the address and reply to the delegate and closes the
 * list.
 */
#include "cart/ShippingAddressViewController.h"

#include <algorithm>

#include "cart/ModifyShippingAddressViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// An address_list row as a shipping address: every value as "%@" text.
std::shared_ptr<AddressVo> addressFromRow(const Json& row) {
    auto a = std::make_shared<AddressVo>();
    a->communityId = textAt(row, "address_id");
    a->nickName = textAt(row, "true_name");
    a->phoneNumber = textAt(row, "mob_phone");
    a->area_info = textAt(row, "area_info");
    a->shippingAddress = textAt(row, "address");
    a->isDefault = textAt(row, "is_default");
    a->prov_id = textAt(row, "prov_id");
    a->city_id = textAt(row, "city_id");
    a->area_id = textAt(row, "area_id");
    return a;
}

// None of the address requests treats "03" as the end of the session.
StandardOptions addressOptions() {
    StandardOptions options;
    options.handlesSessionEnd = false;
    return options;
}
}  // namespace

std::shared_ptr<ShippingAddressViewController> ShippingAddressViewController::create(
    long where, std::optional<std::string> freight_hash) {
    return std::shared_ptr<ShippingAddressViewController>(
        new ShippingAddressViewController(where, std::move(freight_hash)));
}

ShippingAddressViewController::ShippingAddressViewController(long where, std::optional<std::string> freight_hash)
    : where(where), freight_hash(std::move(freight_hash)) {
    loadingCoversNavigation = true;
}

void ShippingAddressViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    setupNav();
    setUpButton();
    setUpTableView();
}

void ShippingAddressViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
    // Reloading on each appearance brings in what the address form saved before popping back.
    tableArrayFromNetwork();
}

void ShippingAddressViewController::setupNav() {
    navigationItem().setTitle("我的收货地址");
    setupBackItem();
}

void ShippingAddressViewController::setUpButton() {
    const auto& screen = Screen::main();
    // The button spans from screen height - 109 to screen height - 64, matching the 109 points
    // setUpTableView leaves below the table.
    auto add = Button::create(ButtonType::System, {0, screen.height() - 109, view()->frame().width(), 45});
    add->setTitle("新增地址");
    add->setTitleColor(Color::white());
    add->setTintColor(Color::white());
    add->titleLabel()->setFont(Font::systemFont(17));
    add->setBackgroundColor(UIColor_KNColor::themeColor());
    add->addTarget(this, &ShippingAddressViewController::addbuttonDidClick, ControlEvent::TouchUpInside);
    view()->addSubview(add);
}

void ShippingAddressViewController::setUpTableView() {
    const double W = Screen::main().width();
    tableView = std::make_shared<TableView>(Rect(0, 0, W, view()->frame().height() - 109), TableViewStyle::Grouped);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setBackgroundColor(Color::clear());
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    auto self = sharedAs<ShippingAddressViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void ShippingAddressViewController::setUpEvaualeView() {
    const double W = Screen::main().width();
    auto notice = std::make_shared<View>(Rect(0, 0, W, 100));
    notice->setBackgroundColor(Color::clear());
    auto label = std::make_shared<Label>(Rect(0, 80, W, 20));
    label->setText("暂时还没有收货地址");
    label->setTextColor(Color::black());
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::systemFont(14));
    label->setBackgroundColor(Color::clear());
    notice->addSubview(label);
    // The notice is the table header only while tableArray is empty; setUpEvaualeView1 puts back a
    // near-zero one.
    tableView->setTableHeaderView(notice);
}

void ShippingAddressViewController::setUpEvaualeView1() {
    auto none = std::make_shared<View>(Rect(0, 0, Screen::main().width(), 1e-9));
    none->setBackgroundColor(Color::clear());
    tableView->setTableHeaderView(none);
}

void ShippingAddressViewController::tableArrayFromNetwork() {
    std::weak_ptr<ShippingAddressViewController> weak = sharedAs<ShippingAddressViewController>();
    // address_list goes through ShopRequest::api, whereas the other requests use bareApi with
    // userid and store_id set by hand.
    sendStandard(ShopRequest::api("member_address", "address_list"), replyScreen(), addressOptions(),
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      // A reply after the list has closed is dropped.
                      if (!self) return;
                      // The list is rebuilt from the reply; a missing or non-array list means no
                      // addresses, and non-object rows are skipped.
                      self->tableArray.clear();
                      const Json* rows = Envelope::listData(reply);
                      if (rows && rows->is_array())
                          for (const auto& row : *rows)
                              if (row.is_object()) self->tableArray.push_back(addressFromRow(row));
                      if (self->tableArray.empty()) self->setUpEvaualeView();
                      else self->setUpEvaualeView1();
                      self->tableView->reloadData();
                  },
                  {},
                  {}});
}

std::shared_ptr<AddressVo> ShippingAddressViewController::addressAt(const IndexPath& indexPath) const {
    // Null for any section outside tableArray; each caller handles the null.
    if (indexPath.section < 0 || static_cast<std::size_t>(indexPath.section) >= tableArray.size()) return nullptr;
    return tableArray[static_cast<std::size_t>(indexPath.section)];
}

long ShippingAddressViewController::numberOfSectionsInTableView(TableView&) {
    return static_cast<long>(tableArray.size());
}

long ShippingAddressViewController::numberOfRowsInSection(TableView&, long) { return 1; }

std::shared_ptr<TableViewCell> ShippingAddressViewController::cellForRowAtIndexPath(TableView& table,
                                                                                   const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<ShippingAddressCell>(table, ShippingAddressCell::kReuseIdentifier);
    // Index path and delegate are set on each use, so a reused card reports its current section.
    cell->indexPath = indexPath;
    cell->delegate = sharedAs<ShippingAddressViewController>();
    cell->setAddressVo(addressAt(indexPath));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> ShippingAddressViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    auto address = addressAt(indexPath);
    // The same height the card computes for itself, or 0 with no address.
    return address ? ShippingAddressCell::heightFor(*address) : 0;
}

std::optional<double> ShippingAddressViewController::heightForHeaderInSection(TableView&, long) { return 1e-16; }

// A 10-point gap under each card.
std::optional<double> ShippingAddressViewController::heightForFooterInSection(TableView&, long) { return 10; }

void ShippingAddressViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    changesAddress(indexPath);
}

void ShippingAddressViewController::changesAddress(const IndexPath& indexPath) {
    view()->endEditing(true);
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Outside the settlement, a tap only deselects.
    if (where != kWhereSettlement) return;
    auto address = addressAt(indexPath);
    if (!address) return;
    // Sends the address's area_id and city_id with the settlement's freight_hash; the address id
    // itself is not sent.
    auto request = ShopRequest::bareApi("member_buy", "changes_address")
                       .set("userid", Session::userid())
                       .set("freight_hash", freight_hash)
                       .set("store_id", ShopRequest::storeId())
                       .set("area_id", address->area_id)
                       .set("city_id", address->city_id);
    // The settlement takes the address even when the reply comes after the
    // list was closed.
    auto options = addressOptions();
    options.keepScreenAlive = true;
    std::weak_ptr<ShippingAddressViewController> weak = sharedAs<ShippingAddressViewController>();
    sendStandard(request, replyScreen(), options,
                 {[weak, address](const Json& reply) {
                      auto self = weak.lock();
                      if (!self) return;
                      const Json* data = Envelope::listData(reply);
                      // The delegate gets the tapped address and the reply's data, or a null Json
                      // when there is none.
                      if (auto d = self->delegate.lock()) d->shippingAddress(address, data ? *data : Json());
                      // Closes the list, also when a screen was pushed above it meanwhile.
                      auto nav = self->navigationController();
                      if (!nav) return;
                      const auto& stack = nav->viewControllers();
                      auto it = std::find(stack.begin(), stack.end(), self);
                      // With a stack [home, settlement, list, form], this pops back to settlement;
                      // when the list is first in the stack or absent, nothing pops.
                      if (it != stack.end() && it != stack.begin()) self->popBackTo(*(it - 1));
                  },
                  {},
                  {}});
}

void ShippingAddressViewController::sendForCard(const IndexPath& indexPath, const std::string& op,
                                                void (*done)(ShippingAddressViewController&, const AddressVo::Text&)) {
    auto address = addressAt(indexPath);
    if (!address) return;
    // By id: a reload while the request runs may move the card to another index.
    const auto id = address->communityId;
    auto request = ShopRequest::bareApi("member_address", op)
                       .set("userid", Session::userid())
                       .set("address_id", id)
                       .set("store_id", ShopRequest::storeId());
    auto options = addressOptions();
    options.loginGate = true;
    std::weak_ptr<ShippingAddressViewController> weak = sharedAs<ShippingAddressViewController>();
    sendStandard(request, replyScreen(), options,
                 {[weak, id, done](const Json&) {
                      auto self = weak.lock();
                      if (!self) return;
                      done(*self, id);
                      self->tableView->reloadData();
                  },
                  {},
                  {}});
}

// Taps on a card's default button arrive here from ShippingAddressCell through its delegate.
void ShippingAddressViewController::defaultButtonDidClick(const IndexPath& indexPath) {
    sendForCard(indexPath, "address_set_default", [](ShippingAddressViewController& self, const AddressVo::Text& id) {
        // Locally, only cards with the tapped id end as "1" and all others as "0", so the redraw
        // shows the new default.
        for (auto& a : self.tableArray) a->isDefault = a->communityId == id ? "1" : "0";
    });
}

void ShippingAddressViewController::deleteButtonDidClick(const IndexPath& indexPath) {
    sendForCard(indexPath, "address_del", [](ShippingAddressViewController& self, const AddressVo::Text& id) {
        // Removes every card with that id; the empty-list notice is set only in
        // tableArrayFromNetwork, so deleting the last card here does not show it.
        std::erase_if(self.tableArray, [&id](const auto& a) { return a->communityId == id; });
    });
}

void ShippingAddressViewController::editorButtonDidClick(const IndexPath& indexPath) {
    // The form gets this same AddressVo, so what it writes into it changes the card's object too;
    // the next appearance reloads the list anyway.
    auto address = addressAt(indexPath);
    if (!address) return;
    address->isFocus = "1";
    // Editing always returns to the second screen of the stack, in both modes.
    if (auto nav = navigationController())
        nav->pushViewController(ModifyShippingAddressViewController::create(address, kWhereSettlement), true);
}

void ShippingAddressViewController::addbuttonDidClick() {
    // A null address makes the form start a new empty one; unlike editing, the list's own where is
    // handed on.
    if (auto nav = navigationController())
        nav->pushViewController(ModifyShippingAddressViewController::create(nullptr, where), true);
}
