/*
 * Builds the settlement's goods row: the store name, up to kPictures goods thumbnails, a "more"
 * arrow and an optional free-delivery prompt with its button. The constructor lays out the fixed
 * subviews once, against the main screen's width. setShopCarGoodsInfoM stores the model, and
 * settingData then rebuilds the thumbnails, shows or hides the prompt and sets cellHeight. A tap
 * on the button reaches isBuyAction, which forwards it to the weakly held delegate. Rows come from
 * shopCarGoodsInfoCellWithTableView, which reuses a cell dequeued under kReuseIdentifier or makes
 * a new one.
 */
#include "cart/KNShopCarGoodsInfoCell.h"

#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const Color kTheme = Color::rgb(251, 124, 175);
const Color kDivider = Color::rgb(225, 226, 228);
}  // namespace

// The subviews are made only here, so a reused cell keeps them and only settingData changes their
// contents.
KNShopCarGoodsInfoCell::KNShopCarGoodsInfoCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    makeTheView();
}

std::shared_ptr<KNShopCarGoodsInfoCell> KNShopCarGoodsInfoCell::shopCarGoodsInfoCellWithTableView(
    TableView& tableView) {
    return dequeueOrCreateCell<KNShopCarGoodsInfoCell>(tableView, kReuseIdentifier);
}

void KNShopCarGoodsInfoCell::makeTheView() {
    // Frames follow the main screen's width, not the table's, so the row assumes the table spans
    // the whole screen.
    const double W = Screen::main().width();
    markIconView = std::make_shared<ImageView>(Rect(10, 10, 20, 20));
    markIconView->setImage(Image::named("icon_shop"));
    contentView()->addSubview(markIconView);

    storeNameLabel = std::make_shared<Label>(Rect(40, 10, W - 40, 20));
    storeNameLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(storeNameLabel);

    // The first divider sits at 40, just under the header line, which spans 10 to 30.
    divder1 = std::make_shared<View>(Rect(0, 40, W, 0.5));
    divder1->setBackgroundColor(kDivider);
    contentView()->addSubview(divder1);

    // The arrow is centred on the thumbnail strip: 75.5 + 20 / 2 = 85.5 = 50.5 + 70 / 2.
    detailView = std::make_shared<ImageView>(Rect(W - 30, 75.5, 20, 20));
    detailView->setImage(Image::named("more"));
    contentView()->addSubview(detailView);

    // This divider ends at 131.5, which is both the row height when there is no prompt and the
    // height the controller gives that case.
    divder2 = std::make_shared<View>(Rect(0, 130.5, W, 1));
    divder2->setBackgroundColor(kDivider);
    contentView()->addSubview(divder2);

    // The prompt line spans 136.5 to 166.5, so a row showing it is 166.5 high.
    muchLeftLabel = std::make_shared<Label>(Rect(10, 136.5, 0.7 * W, 30));
    muchLeftLabel->setFont(Font::systemFont(14));
    contentView()->addSubview(muchLeftLabel);

    isBuyLabel = Button::create(ButtonType::System, {0.75 * W - 10, 136.5, 0.3 * W, 30});
    isBuyLabel->setTitle("去凑单>");
    isBuyLabel->setTitleColor(kTheme);
    isBuyLabel->setTintColor(kTheme);
    isBuyLabel->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
    // The target is the raw cell pointer, so the tap reaches isBuyAction on this cell.
    isBuyLabel->addTarget(this, &KNShopCarGoodsInfoCell::isBuyAction, ControlEvent::TouchUpInside);
    contentView()->addSubview(isBuyLabel);
}

void KNShopCarGoodsInfoCell::setShopCarGoodsInfoM(const std::shared_ptr<KNSHopCarGoodsInfoModel>& model) {
    shopCarGoodsInfoM = model;
    settingData();
}

void KNShopCarGoodsInfoCell::settingData() {
    // A reused cell still carries the thumbnails of its last block; they are removed first so that
    // pictures never stack up.
    for (auto& picture : pictures) picture->removeFromSuperview();
    pictures.clear();
    // With no model, the labels keep whatever a previous block left in them; only the thumbnails
    // are cleared.
    if (!shopCarGoodsInfoM) return;
    const auto& block = *shopCarGoodsInfoM;
    storeNameLabel->setText(shownText(block.storeNameString));
    muchLeftLabel->setHidden(!block.isBuy);
    isBuyLabel->setHidden(!block.isBuy);
    if (block.isBuy) {
        muchLeftLabel->setText("再买" + block.muchLeftString + "元（免邮费）");
        // The row height comes from the bottom edge of the lowest visible view: 166.5 with the
        // prompt, 131.5 without it.
        cellHeight = isBuyLabel->frame().maxY();
    } else {
        cellHeight = divder2->frame().maxY();
    }
    // The arrow shows only when there are two or more goods; one or none hides it.
    detailView->setHidden(block.goodsArray.size() < 2);
    for (std::size_t i = 0; i < block.goodsArray.size() && i < kPictures; ++i) {
        // Thumbnails step 80 apart from x = 10, so the fourth (i = 3) spans 250 to 320.
        auto picture = std::make_shared<ImageView>(Rect(10 + 80 * static_cast<double>(i), 50.5, 70, 70));
        const auto& goods = block.goodsArray[i];
        // A null goods entry or a missing image passes an empty URL, and the loader falls back to
        // the "HeadPortrait" placeholder.
        ImageLoader::shared().setImage(picture, goods ? goods->productImage.value_or("") : "",
                                       Image::named("HeadPortrait"));
        contentView()->addSubview(picture);
        pictures.push_back(picture);
    }
}

void KNShopCarGoodsInfoCell::isBuyAction() {
    // A delegate that has already been destroyed makes the tap do nothing.
    if (auto delegate = deleagete.lock()) delegate->isBuyBtnAction();
}
