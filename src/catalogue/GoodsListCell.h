#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "product/ProductModel.h"

// What the owner of a goods row hears of its three buttons, with the row's
// index path. A tap does nothing once the owner is gone or before the
// first fill.
class GoodsListCellDelegate {
public:
    virtual ~GoodsListCellDelegate() = default;
    virtual void similarBtnDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void shoppingcartButtonDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void deleteBtnDidClick(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// The goods row of every vertical goods list: picture with badge and
// sold-out stamp, name, sales line, price and struck old price, and the
// similar, cart and delete buttons. It builds its views once; the owner fills
// them from a goods record on every showing.
class GoodsListCell : public platform::TableViewCell {
public:
    GoodsListCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "GoodsListCell"; }

    std::weak_ptr<GoodsListCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;

    std::shared_ptr<platform::ImageView> productImage;
    std::shared_ptr<platform::ImageView> bagIcon;
    std::shared_ptr<platform::ImageView> sellOutImageView;
    std::shared_ptr<platform::Label> nameLabel;
    std::shared_ptr<platform::Label> countLabel;
    std::shared_ptr<platform::View> view1;  // progress-bar track
    std::shared_ptr<platform::View> view2;  // its fill
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Label> priceoriginalLabel;
    std::shared_ptr<platform::Button> similarBtnY;
    std::shared_ptr<platform::Button> deleteBtn;
    std::shared_ptr<platform::Button> shoppingcartButton;
    std::shared_ptr<platform::Label> intergal;  // points-mall price

    // The standard fill of the goods lists, promotion goods, favourites and
    // history. Everything a fill may change is set again, so a reused row
    // keeps nothing of the goods it showed before: in stock, the cart button
    // shows and the similar button sits left of it at W - 100; sold out, the
    // stamp shows, the cart button hides and the similar button takes its
    // place at W - 50. The delete button and the progress bar hide.
    void fill(const ProductModel& goods, const std::shared_ptr<GoodsListCellDelegate>& owner,
              const platform::IndexPath& path);
    // The similar button at W - 100 (beside the cart button) or W - 50.
    void placeSimilarButton(bool besideCart);

    void similarBtnDidClick();
    void shoppingcartButtonDidClick();
    void deleteBtnDidClick();
    // The points mall's name font by screen.
    void autuLayout();

    // A phone whose screen is 480 points high or shows 640 x 1136 pixels.
    static bool isSmallScreen();
};
