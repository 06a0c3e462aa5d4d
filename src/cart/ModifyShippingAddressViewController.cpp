/*
 * Lets the user fill in a four-row address form and save it as a new address or as an edit of an
 * existing one. kRows describes each row by an icon, a placeholder and a member pointer into
 * AddressVo. Because of this, cell filling, text-field write-back and the empty check before
 * saving all work on the same address object. The region row takes no typing: it pushes a province
 * picker, and the picked region comes back as a notification that fills area_info and the three
 * area ids. A successful save returns either to the delegate or to the second screen of the
 * navigation stack.
 */
#include "cart/ModifyShippingAddressViewController.h"

#include "cart/ModifyShippingAddressCell.h"
#include "cart/QVAddressAreaViewController.h"
#include "cart/QVAddressProvViewController.h"
#include "cart/ShippingAddressViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// Holds a row's icon name, its placeholder, and the AddressVo member the row shows and edits. The
// placeholder also serves as the hint when that row is empty at save time.
struct RowLook {
    const char* icon;
    const char* placeholder;
    AddressVo::Text AddressVo::*field;
};
// The array order is the row order and also each row's text-field tag. cellForRowAtIndexPath and
// textFieldDidEndEditing index into it by row and by tag.
const RowLook kRows[] = {
    {"person_message_01", "请选择收货城市", &AddressVo::area_info},
    {"person_message_02", "请输入具体收货地址", &AddressVo::shippingAddress},
    {"person_message_03", "请输入姓名", &AddressVo::nickName},
    {"person_message_04", "请输入手机号", &AddressVo::phoneNumber},
};
// Must equal the number of entries in kRows. It bounds both the row clamp and the tag check.
constexpr long kRowCount = 4;
}  // namespace

std::shared_ptr<ModifyShippingAddressViewController> ModifyShippingAddressViewController::create(
    std::shared_ptr<AddressVo> addressVo, long where) {
    return std::shared_ptr<ModifyShippingAddressViewController>(
        new ModifyShippingAddressViewController(std::move(addressVo), where));
}

// A null address is replaced by a fresh AddressVo, so every later dereference of addressVo has an
// object.
ModifyShippingAddressViewController::ModifyShippingAddressViewController(std::shared_ptr<AddressVo> addressVo,
                                                                         long where)
    : addressVo(addressVo ? std::move(addressVo) : std::make_shared<AddressVo>()), where(where) {
    loadingCoversNavigation = true;
}

// The form counts as editing only when isFocus is exactly "1". This choice sets the button title
// and the server operation.
bool ModifyShippingAddressViewController::isEditing() const { return addressVo->isFocus == "1"; }

void ModifyShippingAddressViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    // Every form observes the same notification name, so ModifyAreaInfo filters by the
    // notification's object.
    areaObservation_ = NotificationCenter::defaultCenter().addObserver(
        this, kAddressAreaChosenNotification, bindTarget(this, &ModifyShippingAddressViewController::ModifyAreaInfo));
    setupNav();
    setUpTableView();
    setUpButton();
}

void ModifyShippingAddressViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void ModifyShippingAddressViewController::setupNav() {
    navigationItem().setTitle("收货地址");
    setupBackItem();
}

void ModifyShippingAddressViewController::setUpTableView() {
    const auto frame = view()->frame();
    // The table stops 113 short of the view's bottom, leaving room for the save button placed at
    // screen height minus 109.
    tableView = std::make_shared<TableView>(Rect(0, 0, frame.width(), frame.height() - 113), TableViewStyle::Plain);
    tableView->setBackgroundColor(Color::clear());
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    // sharedAs needs the controller to be owned by a shared_ptr, which create guarantees.
    auto self = sharedAs<ModifyShippingAddressViewController>();
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
}

void ModifyShippingAddressViewController::setUpButton() {
    const auto& screen = Screen::main();
    auto save = Button::create(ButtonType::System, {0, screen.height() - 109, screen.width(), 45});
    save->setBackgroundColor(UIColor_KNColor::themeColor());
    save->titleLabel()->setFont(Font::named("Helvetica-Bold", 16));
    save->setTitleColor(Color::white());
    save->setTintColor(Color::white());
    save->setTitle(isEditing() ? "确认修改地址" : "确认新增地址");
    save->addTarget(this, &ModifyShippingAddressViewController::buttonDidClick, ControlEvent::TouchUpInside);
    view()->addSubview(save);
}

long ModifyShippingAddressViewController::numberOfRowsInSection(TableView&, long) { return kRowCount; }

std::shared_ptr<TableViewCell> ModifyShippingAddressViewController::cellForRowAtIndexPath(TableView& table,
                                                                                         const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<ModifyShippingAddressCell>(table, ModifyShippingAddressCell::kReuseIdentifier);
    // Clamping keeps any row index inside kRows. For example, row 7 would show the last row and -1
    // the first.
    const long row = std::clamp(indexPath.row, 0L, kRowCount - 1);
    const RowLook& look = kRows[row];
    const auto& value = (*addressVo).*look.field;
    cell->imageV->setImage(Image::named(look.icon));
    cell->textField->setPlaceholder(look.placeholder);
    // An empty value shows as empty text, so the row's placeholder appears instead.
    cell->textField->setText(QV_CommonTool::isEmpty(value) ? std::string() : *value);
    cell->textField->setDelegate(sharedAs<ModifyShippingAddressViewController>());
    // The tag is how the text-field callbacks find the row and its AddressVo member again.
    cell->textField->setTag(row);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> ModifyShippingAddressViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return 60;
}

std::optional<double> ModifyShippingAddressViewController::heightForHeaderInSection(TableView&, long) {
    return 1e-13;
}

std::optional<double> ModifyShippingAddressViewController::heightForFooterInSection(TableView&, long) {
    return 1e-12;
}

// Keeps the field being edited in textField. Switching fields or tapping save can then end that
// field's editing first. For the region row it refuses editing and pushes the province picker with
// the current prov_id and where.
bool ModifyShippingAddressViewController::textFieldShouldBeginEditing(TextField& field) {
    auto next = field.as<TextField>();
    if (textField && textField != next) textField->resignFirstResponder();
    textField = next;
    if (field.tag() != kRegion) return true;
    // The region is not typed: it comes from the picker.
    auto picker = QVAddressProvViewController::create(addressVo->prov_id, where);
    // The picker gets this form. ModifyAreaInfo accepts only notifications whose object is this
    // form as a ViewController.
    picker->addressForm = sharedAs<ViewController>();
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
    return false;
}

void ModifyShippingAddressViewController::textFieldDidEndEditing(TextField& field) {
    const long tag = field.tag();
    // Only rows after the region row and before kRowCount are written back. Typed text therefore
    // never overwrites the picked region.
    if (tag > kRegion && tag < kRowCount) (*addressVo).*kRows[tag].field = field.text();
}

bool ModifyShippingAddressViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

void ModifyShippingAddressViewController::ModifyAreaInfo(const Notification& notification) {
    // Only the region of the picker this form opened.
    if (notification.object != static_cast<const void*>(static_cast<ViewController*>(this))) return;
    const Json& info = notification.userInfo;
    const Json* prov = valueAt(info, "provDic");
    const Json* city = valueAt(info, "cityDic");
    const Json* area = valueAt(info, "areaDic");
    // area_info is the province, city and area names joined by single spaces.
    addressVo->area_info = textOf(valueAt(prov, "area_name")) + " " + textOf(valueAt(city, "area_name")) + " " +
                           textOf(valueAt(area, "area_name"));
    addressVo->prov_id = textOf(valueAt(prov, "area_id"));
    addressVo->city_id = textOf(valueAt(city, "area_id"));
    addressVo->area_id = textOf(valueAt(area, "area_id"));
    // Reloading shows the new area_info in the region row's field.
    tableView->reloadData();
}

void ModifyShippingAddressViewController::buttonDidClick() {
    // A field still being edited counts.
    if (textField) textField->resignFirstResponder();
    // A signed-out user gets the login prompt before any field is checked.
    if (Session::isSignedOut()) {
        showLoginPrompt();
        return;
    }
    // Rows are checked in kRows order, so only the first empty row's placeholder is shown and
    // nothing is sent.
    for (const RowLook& look : kRows) {
        if (QV_CommonTool::isEmpty((*addressVo).*look.field)) {
            showHint(look.placeholder);
            return;
        }
    }
    if (isEditing()) editAddress();
    else addAddress();
}

void ModifyShippingAddressViewController::editAddress() { save("address_edit"); }

void ModifyShippingAddressViewController::addAddress() { save("address_add"); }

// Sends every address field, using communityId as address_id, together with the user id and store
// id. The success handler holds only a weak pointer, so it does nothing if the form is gone when
// the reply arrives. The other two handlers are left empty.
void ModifyShippingAddressViewController::save(const std::string& op) {
    const AddressVo& a = *addressVo;
    auto request = ShopRequest::bareApi("member_address", op)
                       .set("userid", Session::userid())
                       .set("address_id", a.communityId)
                       .set("true_name", a.nickName)
                       .set("mob_phone", a.phoneNumber)
                       .set("address", a.shippingAddress)
                       .set("prov_id", a.prov_id)
                       .set("city_id", a.city_id)
                       .set("area_id", a.area_id)
                       .set("store_id", ShopRequest::storeId())
                       .set("area_info", a.area_info);
    StandardOptions options;
    options.handlesSessionEnd = false;
    // A bool is captured instead of op, because op is a reference that does not outlive this call.
    const bool edited = op == "address_edit";
    std::weak_ptr<ModifyShippingAddressViewController> weak = sharedAs<ModifyShippingAddressViewController>();
    sendStandard(request, replyScreen(), options,
                 {[weak, edited](const Json&) {
                      if (auto self = weak.lock()) self->returnAfterSaving(edited);
                  },
                  {},
                  {}});
}

// A new address saved on the way from the settlement is reported to the delegate through
// modifyCommunityClick, then one screen is popped. Any other save pops back to the stack's second
// screen, or passes nullptr when the stack has one screen.
void ModifyShippingAddressViewController::returnAfterSaving(bool edited) {
    auto nav = navigationController();
    // With no navigation controller nothing happens, and the saved address is not reported to the
    // delegate.
    if (!nav) return;
    if (!edited && where == ShippingAddressViewController::kWhereSettlement) {
        if (auto d = delegate.lock()) d->modifyCommunityClick(addressVo);
        nav->popViewControllerAnimated(true);
        return;
    }
    // The second screen of the stack: the address list, or the settlement
    // when an address was edited on the way to it.
    const auto& stack = nav->viewControllers();
    popBackTo(stack.size() > 1 ? stack[1] : nullptr);
}
