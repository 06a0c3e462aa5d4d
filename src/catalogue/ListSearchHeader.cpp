/*
 * Builds the shared search bars as plain views whose buttons run the caller's closures on
 * touch-up. build lays out the category icon, the grey field and, when a scan action is given, the
 * scan icon across a 40-point white bar. titleSearchBox makes one white search button for a
 * navigation bar's title view. Each closure is moved into its button's target, so it lives as long
 * as that button.
 */
#include "catalogue/ListSearchHeader.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {
// Any closure can be handed in, including an empty one: a button given an unset action still takes
// touches but does nothing.
void onTap(Button& button, std::function<void()> action) {
    button.addTarget(
        [action = std::move(action)](Control&) {
            if (action) action();
        },
        ControlEvent::TouchUpInside);
}
}  // namespace

std::shared_ptr<View> ListSearchHeader::build(double width, Actions actions) {
    auto bar = std::make_shared<View>(Rect(0, 0, width, 40));
    bar->setBackgroundColor(Color::white());

    // The category icon is a 40-point square at x 10, so its right edge is at 50.
    auto category = Button::create(ButtonType::System, Rect(10, 0, 40, 40));
    category->setBackgroundImage(Image::named("classification"));
    onTap(*category, std::move(actions.classification));
    bar->addSubview(category);

    // Without a scan action the field reaches 15 from the right edge.
    const bool scans = static_cast<bool>(actions.scan);
    // The field starts 10 points past the category icon, at x 60. With a scan icon its width is
    // width - 120, so on a 375-point bar it runs from 60 to 315, leaving 10 points before the scan
    // icon at 325.
    auto search = Button::create(ButtonType::System,
                                 Rect(category->frame().maxX() + 10, 5, width - (scans ? 120 : 75), 30));
    search->setBackgroundColor(Color::rgb(241, 241, 241));
    onTap(*search, std::move(actions.search));
    // The magnifier and prompt are placed in the field's own coordinates, centred in its 30-point
    // height.
    auto glass = std::make_shared<ImageView>(Rect(5, 5, 20, 20));
    glass->setImage(Image::named("searchkuang"));
    search->addSubview(glass);
    auto prompt = std::make_shared<Label>(Rect(30, 0, 100, 30));
    prompt->setText("搜索超市商品");
    prompt->setTextColor(Color::gray());
    prompt->setTextAlignment(TextAlignment::Left);
    prompt->setFont(Font::systemFont(14));
    search->addSubview(prompt);
    bar->addSubview(search);

    // A bar without a scan action ends here with two buttons.
    if (!scans) return bar;
    // The scan icon is a 40-point square whose right edge stops 10 points short of the bar's.
    auto scan = Button::create(ButtonType::System, Rect(width - 50, 0, 40, 40));
    scan->setBackgroundImage(Image::named("scanning"));
    onTap(*scan, std::move(actions.scan));
    bar->addSubview(scan);
    return bar;
}

std::shared_ptr<View> ListSearchHeader::titleSearchBox(double width, std::function<void()> search) {
    auto titleView = std::make_shared<View>(Rect(0, 0, width - 100, 44));
    titleView->setBackgroundColor(Color::clear());
    auto box = Button::create(ButtonType::System, Rect(10, 6, width - 100, 30));
    box->setBackgroundColor(Color::white());
    onTap(*box, std::move(search));
    auto glass = std::make_shared<ImageView>(Rect(5, 5, 20, 20));
    glass->setImage(Image::named("searchkuang"));
    box->addSubview(glass);
    // The prompt starts at 35 here, against 30 in the bar's field.
    auto prompt = std::make_shared<Label>(Rect(35, 0, 100, 30));
    prompt->setText("搜索超市商品");
    prompt->setTextColor(Color::gray());
    prompt->setFont(Font::systemFont(14));
    prompt->setTextAlignment(TextAlignment::Left);
    box->addSubview(prompt);
    titleView->addSubview(box);
    return titleView;
}
