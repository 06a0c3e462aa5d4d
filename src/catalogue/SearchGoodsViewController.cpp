/*
 * Builds the goods-search screen: a grey bar holding a text box and a pink search button, and,
 * once hot tags are fetched, a two-column grid of tag buttons below it. A search pushes
 * GoodsSecondListViewController with a new GoodsFirstListVo whose listTitle is the typed text. A
 * tag button pushes it with that tag's stored record. getBaseTagFromNetwork fills baseTagArray and
 * then calls setUpBaseTagView, whose buttons carry their array index as tag so that buttonDidClick
 * can find the record again.
 */
#include "catalogue/SearchGoodsViewController.h"

#include <cmath>

#include "catalogue/GoodsSecondListViewController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace platform;

// The constructor is protected, so instances are made only here and are always owned by a
// shared_ptr.
std::shared_ptr<SearchGoodsViewController> SearchGoodsViewController::create() {
    return std::shared_ptr<SearchGoodsViewController>(new SearchGoodsViewController());
}

void SearchGoodsViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    setupBackItem();
    navigationItem().setTitle("搜索商品");
    setUpSearchView();
}

void SearchGoodsViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

// Widths follow the screen: with W = 375 the white box runs from x 20 to 282.5, and the button
// starts 10 further at 292.5, is 72.5 wide and ends at 365, 10 short of the edge.
void SearchGoodsViewController::setUpSearchView() {
    const double W = Screen::main().width();
    auto bar = std::make_shared<View>(Rect(0, 0, W, 50));
    bar->setBackgroundColor(Color::rgb(238, 238, 238));
    auto box = std::make_shared<View>(Rect(20, 8, 0.7 * W, 34));
    box->setBackgroundColor(Color::white());
    auto glass = std::make_shared<ImageView>(Rect(10, 7, 20, 20));
    glass->setImage(Image::named("searchkuang"));
    box->addSubview(glass);
    textField = std::make_shared<TextField>(Rect(40, 0, 0.7 * W - 40, 34));
    textField->setBorderStyle(TextBorderStyle::None);
    textField->setBackgroundColor(Color::clear());
    textField->setTextAlignment(TextAlignment::Left);
    textField->layer().cornerRadius = 2.5;
    textField->setPlaceholder("搜索商品");
    textField->setReturnKeyType(ReturnKeyType::Done);
    textField->setFont(Font::systemFont(14));
    // The controller is its own text-field delegate.
    textField->setDelegate(sharedAs<TextFieldDelegate>());
    box->addSubview(textField);
    bar->addSubview(box);

    auto search = Button::create(ButtonType::System, Rect(box->frame().maxX() + 10, 8, 0.3 * W - 40, 34));
    search->setBackgroundColor(Color::rgb(251, 124, 175));
    search->setTitle("搜 索");
    search->setTitleColor(Color::white());
    search->titleLabel()->setFont(Font::systemFont(15));
    search->layer().cornerRadius = 2.5;
    search->setTag(10);
    search->addTarget(this, &SearchGoodsViewController::searchButtonClick, ControlEvent::TouchUpInside);
    bar->addSubview(search);
    view()->addSubview(bar);
}

void SearchGoodsViewController::searchButtonClick(Button&) {
    // Before setUpSearchView has run there is no field, and that counts as empty text.
    const std::string text = textField ? textField->text() : std::string();
    // Whatever QV_CommonTool::isEmpty treats as empty shows the hint and pushes nothing.
    if (QV_CommonTool::isEmpty(text)) {
        UIViewController_HUD::showHint("搜索内容为空", 50);
        return;
    }
    // The keyword goes as typed, blanks and all.
    auto keyword = GoodsFirstListVo::create();
    keyword->listTitle = text;
    // Without a navigation controller the search does nothing; mode 3 is passed here, while a tag
    // passes 2.
    if (auto nav = navigationController()) nav->pushViewController(GoodsSecondListViewController::create(keyword, 3), true);
}

void SearchGoodsViewController::getBaseTagFromNetwork() {
    // The reply holds the controller only weakly, so a reply that arrives after the screen is gone
    // changes nothing.
    std::weak_ptr<SearchGoodsViewController> weak = sharedAs<SearchGoodsViewController>();
    StandardOptions options;
    options.handlesSessionEnd = false;
    sendStandard(ShopRequest::action("0210", false, false), replyScreen(), options,
                 {[weak](const Json& reply) {
                      auto self = weak.lock();
                      const Json* list = Envelope::listData(reply);
                      // A missing, empty or non-list reply leaves baseTagArray unchanged and lays
                      // out no buttons.
                      if (!self || QV_CommonTool::isEmptyArray(list) || !list->is_array()) return;
                      for (const auto& row : *list) {
                          // Rows that are not objects are skipped; the two fields are read as text
                          // by textAt.
                          if (!row.is_object()) continue;
                          auto tag = GoodsFirstListVo::create();
                          tag->listTitle = textAt(row, "tagName");
                          tag->listID = textAt(row, "tagId");
                          // New tags are appended after any already held, so a second call lays
                          // out the earlier tags again as well.
                          self->baseTagArray.push_back(std::move(tag));
                      }
                      self->setUpBaseTagView();
                  },
                  {},
                  {}});
}

void SearchGoodsViewController::setUpBaseTagView() {
    const double W = Screen::main().width();
    const double width = (W - 30) / 2;
    for (std::size_t j = 0; j < baseTagArray.size(); ++j) {
        const double line = std::floor(static_cast<double>(j) / 2);
        const double x = j % 2 == 0 ? 10 : 20 + width;
        auto button = Button::create(ButtonType::System, Rect(x, 60 + 50 * line, width, 40));
        button->setBackgroundColor(Color::rgb(241, 241, 241));
        button->layer().cornerRadius = 5;
        button->setClipsToBounds(true);
        button->setTitle(shownText(baseTagArray[j]->listTitle));
        button->setTitleColor(Color::rgb(102, 102, 102));
        button->titleLabel()->setFont(Font::systemFont(12));
        // The index is the tag so buttonDidClick can look the record up again.
        button->setTag(static_cast<long>(j));
        button->addTarget(this, &SearchGoodsViewController::buttonDidClick, ControlEvent::TouchUpInside);
        contentView->addSubview(button);
    }
}

void SearchGoodsViewController::buttonDidClick(Button& sender) {
    // A tag outside baseTagArray's range is ignored.
    if (sender.tag() < 0 || static_cast<std::size_t>(sender.tag()) >= baseTagArray.size()) return;
    auto tag = baseTagArray[static_cast<std::size_t>(sender.tag())];
    // The record is shared with baseTagArray, so backType stays "1" there after the push.
    tag->backType = "1";
    if (auto nav = navigationController()) nav->pushViewController(GoodsSecondListViewController::create(tag, 2), true);
}
