/*
 * Lays out a goods row of an order to evaluate and fills it from a ProductModel. setProductModel
 * stores the record, and settingData copies its picture, name, price and count into the views
 * built at construction.
 */
#include "orders/EvaluateGoodsListCell.h"

#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Screen.h"

using namespace platform;

EvaluateGoodsListCell::EvaluateGoodsListCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeView();
}

void EvaluateGoodsListCell::makeView() {
    const double W = Screen::main().width();
    const auto& content = contentView();
    GoodsImg = std::make_shared<ImageView>(Rect{10, 20, 80, 80});
    content->addSubview(GoodsImg);
    // The name sits right of the 80-point picture, 80 points tall and wrapping over as many lines
    // as fit. Price and count are right-aligned in the last 80 points of the row.
    GoodsName = std::make_shared<Label>(Rect{100, 20, W - 180, 80});
    GoodsName->setFont(Font::systemFont(13));
    GoodsName->setNumberOfLines(0);
    content->addSubview(GoodsName);
    GoodsPrice = std::make_shared<Label>(Rect{W - 80, 30, 70, 20});
    GoodsPrice->setFont(Font::systemFont(13));
    GoodsPrice->setTextAlignment(TextAlignment::Right);
    GoodsPrice->setTextColor(Color::rgb(255, 71, 0));
    content->addSubview(GoodsPrice);
    GoodsCount = std::make_shared<Label>(Rect{W - 80, 50, 70, 20});
    GoodsCount->setFont(Font::systemFont(13));
    GoodsCount->setTextAlignment(TextAlignment::Right);
    content->addSubview(GoodsCount);
    evaluateButton = Button::create(ButtonType::System, {W - 80, 70, 70, 40});
}

void EvaluateGoodsListCell::setProductModel(const std::shared_ptr<ProductModel>& goods) {
    productModel = goods;
    settingData();
}

void EvaluateGoodsListCell::settingData() {
    // Without a record, the labels keep whatever the row showed before.
    if (!productModel) return;
    ImageLoader::shared().setImage(GoodsImg, textOf(productModel->productImage), Image());
    GoodsName->setText(shownText(productModel->productName));
    GoodsPrice->setText(shownText(productModel->productPrice));
    GoodsCount->setText(shownText(productModel->nums));
}
