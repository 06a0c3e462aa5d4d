/*
 * Runs the invoice form as a grouped table. Its header holds the three type buttons and the title
 * field. Its single listed section shows the contents fetched from
 * member_invoice/invoice_content_list. redTag keeps the chosen type's code, 0 until a button is
 * tapped, and content keeps the chosen content's text. Saving posts invoice_add with both, plus
 * the field text, user and store. It then hands the saved invoice from the reply to the weak
 * delegate and pops the form.
 */
#include "cart/KHInvoceViewController.h"

#include "cart/KHInvoceTableViewCell.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIBarButtonItem_Extension.h"
#include "foundation/UIColor_KNColor.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kLineGrey = Color::white(0.8, 1);

// Both panel captions use this label: at 10,14 and half the screen wide.
std::shared_ptr<Label> panelLabel(const std::string& text) {
    auto label = std::make_shared<Label>(Rect(10, 14, Screen::main().width() / 2, 20));
    label->setText(text);
    label->setFont(Font::systemFont(15));
    label->setTextColor(Color::black());
    return label;
}
}  // namespace

std::shared_ptr<KHInvoceViewController> KHInvoceViewController::create() {
    return std::shared_ptr<KHInvoceViewController>(new KHInvoceViewController());
}

void KHInvoceViewController::viewDidLoad() {
    navigationItem().setTitle("发票信息");
    navigationItem().setLeftBarButtonItem(
        UIBarButtonItem_Extension::itemWithImage("back", "back", this, &KHInvoceViewController::leftBtnDidClick));
    auto save = std::make_shared<BarButtonItem>("确定", BarButtonItemStyle::Plain, this,
                                                &KHInvoceViewController::rightBarButtonItem);
    save->setTintColor(UIColor_KNColor::themeColor());
    navigationItem().setRightBarButtonItem(save);
    // The table must exist before setUpHeaderView sets its header and before the reply reloads it.
    setUpTabelView();
    setUpHeaderView();
    sendRequest();
}

void KHInvoceViewController::setUpTabelView() {
    const auto& screen = Screen::main();
    // Height less 64 keeps the table within the screen below the bars.
    tabView = std::make_shared<TableView>(Rect(0, 0, screen.width(), screen.height() - 64), TableViewStyle::Grouped);
    auto self = sharedAs<KHInvoceViewController>();
    tabView->setDataSource(self);
    tabView->setDelegate(self);
    tabView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tabView);
}

void KHInvoceViewController::setUpHeaderView() {
    const double W = Screen::main().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 195));
    header->setBackgroundColor(Color::clear());

    auto typePanel = std::make_shared<View>(Rect(0, 0, W, 85));
    typePanel->setBackgroundColor(Color::white());
    header->addSubview(typePanel);
    billTypeLabel = panelLabel("发票类型");
    typePanel->addSubview(billTypeLabel);
    // Four 20-point gaps take 80 points. On a 375-wide screen each button is about 98.3 wide, the
    // buttons start at 20, 138.3 and 256.7, and the last ends at 355.
    const double bw = (W - 80) / 3;
    struct Type {
        // A reference, so the loop assigns the created button to paperBtn, elcBtn or taxBtn.
        std::shared_ptr<KNBillBtn>& button;
        const char* title;
        void (KHInvoceViewController::*action)();
    } types[] = {{paperBtn, "纸质发票", &KHInvoceViewController::paperBtnIBAction},
                 {elcBtn, "电子发票", &KHInvoceViewController::electBtnIBAction},
                 {taxBtn, "增值税发票", &KHInvoceViewController::addBtnIBAction}};
    double x = 20;
    for (auto& t : types) {
        t.button = KNBillBtn::create({x, 44, bw, 30});
        t.button->setTitle(t.title);
        t.button->addTarget(this, t.action, ControlEvent::TouchUpInside);
        typePanel->addSubview(t.button);
        x += bw + 20;
    }

    // A 15-point strip of the table's background between the panels.
    auto titlePanel = std::make_shared<View>(Rect(0, 100, W, 95));
    titlePanel->setBackgroundColor(Color::white());
    header->addSubview(titlePanel);
    billNameLabel = panelLabel("发票抬头");
    titlePanel->addSubview(billNameLabel);
    auto box = std::make_shared<View>(Rect(10, 44, W - 20, 30));
    box->layer().borderWidth = 1;
    box->layer().borderColor = kLineGrey;
    box->layer().cornerRadius = 3;
    titlePanel->addSubview(box);
    // Inset 10 points on each side within the bordered box.
    textField = std::make_shared<TextField>(Rect(10, 0, box->frame().width() - 20, 30));
    textField->setFont(Font::systemFont(14));
    textField->setDelegate(sharedAs<KHInvoceViewController>());
    textField->setReturnKeyType(ReturnKeyType::Done);
    textField->layer().cornerRadius = 3;
    textField->setClipsToBounds(true);
    textField->layer().borderWidth = 0.5;
    textField->layer().borderColor = Color::white();
    textField->setTextColor(kLineGrey);
    // Defaults to 个人, which is sent as inv_title if the shopper never edits the field.
    textField->setText("个人");
    box->addSubview(textField);

    // Set last, once every subview is in place.
    tabView->setTableHeaderView(header);
}

void KHInvoceViewController::sendRequest() {
    StandardOptions options;
    options.handlesSessionEnd = false;
    std::weak_ptr<KHInvoceViewController> weak = sharedAs<KHInvoceViewController>();
    sendStandard(ShopRequest::api("member_invoice", "invoice_content_list"), sharedAs<ReplyScreen>(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      if (!self) return;
                      const Json* list = Envelope::listData(reply);
                      // A missing or empty list keeps the earlier contents, but the table still
                      // reloads.
                      if (list && list->is_array() && !list->empty()) {
                          self->billContentArr.clear();
                          // Contents are kept as text, and the chosen one is matched by that text.
                          for (const auto& item : *list) self->billContentArr.push_back(textOf(item));
                      }
                      self->tabView->reloadData();
                  },
                  {},
                  {}});
}

void KHInvoceViewController::rightBarButtonItem() {
    // Closes the keyboard before any hint or navigation.
    if (textField->isEditing()) textField->resignFirstResponder();
    // redTag is 0 until a type button is tapped, so no request goes out without a type.
    if (redTag == 0) {
        showHint("请选择发票类型");
        return;
    }
    auto request = ShopRequest::bareApi("member_invoice", "invoice_add")
                       .set("inv_state", format("%ld", redTag))
                       .set("userid", Session::userid())
                       .set("store_id", ShopRequest::storeId())
                       .set("inv_title", textField->text())
                       .set("inv_content", content);
    StandardOptions options;
    options.handlesSessionEnd = false;
    // The saved invoice reaches the delegate even when the reply comes late.
    options.keepScreenAlive = true;
    std::weak_ptr<KHInvoceViewController> weak = sharedAs<KHInvoceViewController>();
    sendStandard(request, sharedAs<ReplyScreen>(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      const Json* saved = Envelope::listData(reply);
                      // A reply without an object payload does nothing, and the form stays open.
                      if (!self || QV_CommonTool::isEmptyDictionary(saved) || !saved->is_object()) return;
                      auto model = std::make_shared<KHInvoceModel>();
                      model->inv_id = textAt(*saved, "inv_id");
                      model->typeInvoce = textAt(*saved, "inv_state");
                      model->companyInvoce = textAt(*saved, "inv_title");
                      model->invoceContent = textAt(*saved, "inv_content");
                      // The delegate receives the invoice before the form pops.
                      if (auto d = self->deleagete.lock()) d->invoceTypeInvoce(model);
                      auto nav = self->navigationController();
                      // Pops only if this form is still on top, so a late reply never pops some
                      // other screen.
                      if (nav && nav->topViewController() == self) nav->popViewControllerAnimated(true);
                  },
                  {},
                  {}});
}

void KHInvoceViewController::leftBtnDidClick() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Stores the code, then restyles all three buttons by pointer identity. The tapped one gets a
// white title on the theme colour, and the others get a grey title on white.
void KHInvoceViewController::chooseType(long code, const std::shared_ptr<KNBillBtn>& tapped) {
    redTag = code;
    for (const auto& button : {paperBtn, elcBtn, taxBtn}) {
        const bool chosen = button == tapped;
        button->setTitleColor(chosen ? Color::white() : Color::white(0.4, 1), ControlState::Normal);
        button->setBackgroundColor(chosen ? UIColor_KNColor::themeColor() : Color::white());
    }
}

void KHInvoceViewController::paperBtnIBAction() { chooseType(kPaper, paperBtn); }

void KHInvoceViewController::electBtnIBAction() { chooseType(kElectronic, elcBtn); }

void KHInvoceViewController::addBtnIBAction() { chooseType(kValueAddedTax, taxBtn); }

long KHInvoceViewController::numberOfRowsInSection(TableView&, long) {
    // One row per fetched content; there are none until the reply arrives.
    return static_cast<long>(billContentArr.size());
}

std::shared_ptr<TableViewCell> KHInvoceViewController::cellForRowAtIndexPath(TableView& table,
                                                                            const IndexPath& indexPath) {
    auto cell = dequeueOrCreateCell<KHInvoceTableViewCell>(table, KHInvoceTableViewCell::kReuseIdentifier);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < billContentArr.size()) {
        const std::string& text = billContentArr[row];
        cell->contentLabel->setText(shownText(text));
        // The mark compares text, so two contents with the same text would both show as chosen.
        cell->rightImage->setImage(Image::named(content == text ? "cart_y" : "uncheck_icon"));
    }
    return cell;
}

std::optional<double> KHInvoceViewController::heightForRowAtIndexPath(TableView&, const IndexPath&) { return 44; }

// Matches the view below: a 15-point clear gap, a 40-point white caption and a 1-point line at 54.
std::optional<double> KHInvoceViewController::heightForHeaderInSection(TableView&, long) { return 55; }

std::shared_ptr<View> KHInvoceViewController::viewForHeaderInSection(TableView&, long) {
    const double W = Screen::main().width();
    auto header = std::make_shared<View>(Rect(0, 0, W, 55));
    header->setBackgroundColor(Color::clear());
    auto label = std::make_shared<Label>(Rect(0, 15, W, 40));
    label->setBackgroundColor(Color::white());
    // The leading spaces indent the caption, because the label starts at x 0.
    label->setText("   发票内容");
    label->setFont(Font::systemFont(15));
    header->addSubview(label);
    auto line = std::make_shared<View>(Rect(0, 54, W, 1));
    line->setBackgroundColor(kLineGrey);
    header->addSubview(line);
    return header;
}

void KHInvoceViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= billContentArr.size()) return;
    // Reloads the whole table, so the old mark clears and the new one shows.
    content = billContentArr[row];
    table.reloadData();
}

bool KHInvoceViewController::textFieldShouldReturn(TextField& field) {
    // Done closes the keyboard; returning true lets the return key act as usual.
    field.resignFirstResponder();
    return true;
}
