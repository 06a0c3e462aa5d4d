/*
 * Builds the settlement's address row: a red stripe on top, the receiver's name and phone on one
 * line, the address line under them, and a second stripe at the bottom. makeTheView creates the
 * views once. setShopCarSettleM stores the model, then settingData fills the text and settingFrame
 * positions the views. settingFrame reads the model to measure the name, so the phone label starts
 * right after it, and it then sets cellHeight.
 */
#include "cart/KNShopCarSettleCell.h"

#include "platform/text/TextMeasurer.h"
#include "platform/ui/Screen.h"

using namespace platform;

KNShopCarSettleCell::KNShopCarSettleCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

std::shared_ptr<KNShopCarSettleCell> KNShopCarSettleCell::shopCarSettleWithTableView(TableView& tableView) {
    return dequeueOrCreateCell<KNShopCarSettleCell>(tableView, kReuseIdentifier);
}

void KNShopCarSettleCell::makeTheView() {
    const double W = Screen::main().width();
    setBackgroundColor(Color::white());
    // The top stripe is only added as a subview, not kept as a member, so nothing repositions it
    // later.
    auto stripe = std::make_shared<ImageView>(Rect(0, 0, W, 2));
    stripe->setImage(Image::named("line_bd_red"));
    contentView()->addSubview(stripe);

    iconView = std::make_shared<ImageView>();
    contentView()->addSubview(iconView);
    // The three labels share one clear background and font size 13; only the address label is then
    // greyed.
    for (auto* label : {&nickNameLabel, &phoneLabel, &locationLabel}) {
        *label = std::make_shared<Label>();
        (*label)->setBackgroundColor(Color::clear());
        (*label)->setFont(Font::systemFont(13));
    }
    locationLabel->setTextColor(Color::gray());
    contentView()->addSubview(nickNameLabel);
    contentView()->addSubview(phoneLabel);
    locationView = std::make_shared<ImageView>();
    contentView()->addSubview(locationView);
    contentView()->addSubview(locationLabel);
    lineImageV = std::make_shared<ImageView>();
    lineImageV->setImage(Image::named("line_bd_red"));
    contentView()->addSubview(lineImageV);
}

void KNShopCarSettleCell::setShopCarSettleM(const std::shared_ptr<KNShopCarSettleModel>& model) {
    shopCarSettleM = model;
    settingData();
    settingFrame();
}

void KNShopCarSettleCell::settingData() {
    iconView->setImage(Image::named("info_me"));
    locationView->setImage(Image::named("info_place"));
    // The icons are always set, but a null model leaves the labels with the text of the last
    // address shown.
    if (!shopCarSettleM) return;
    nickNameLabel->setText(shopCarSettleM->nickName);
    phoneLabel->setText(shopCarSettleM->phoneString);
    locationLabel->setText(shopCarSettleM->locationString);
}

void KNShopCarSettleCell::settingFrame() {
    const double W = Screen::main().width();
    // The measured width uses the same font 13 as the label, on one line up to 2000 wide; an empty
    // name measures as 0.
    const std::string name = shopCarSettleM ? shopCarSettleM->nickName : "";
    const double N =
        name.empty() ? 0 : TextMeasurer::shared().boundingSize(name, Font::systemFont(13), {2000, 20}, 1).width;
    iconView->setFrame({10, 10, 20, 20});
    iconView->layer().cornerRadius = 5;
    iconView->setClipsToBounds(true);
    nickNameLabel->setFrame({40, 10, N, 20});
    // The phone starts 10 after the name: a 60-wide name puts it at x 110, with width W - 110.
    phoneLabel->setFrame({50 + N, 10, W - 50 - N, 20});
    locationView->setFrame({10, 40, 20, 20});
    locationLabel->setFrame({40, 40, W - 40, 20});
    // The bottom stripe spans 68 to 70, the last two points of the 70 the controller gives this
    // row.
    lineImageV->setFrame({0, 68, W, 2});
    // This gives 40 + 20 + 10 = 70, matching the row height the controller returns for the address
    // section.
    cellHeight = locationView->frame().maxY() + 10;
}
