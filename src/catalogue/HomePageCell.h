#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "product/ProductModel.h"

// The owner of goods tiles hears of their two buttons.
class HomePageCellDelegate {
public:
    virtual ~HomePageCellDelegate() = default;
    virtual void joinShopCarButtonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) {
        (void)indexPath;
        (void)collectionViewTag;
    }
    virtual void similarbuttonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) {
        (void)indexPath;
        (void)collectionViewTag;
    }
};

// The goods tile of the two-column goods grids (home, product page
// recommendations, fresh-food hall): picture with badge and sold-out mark,
// name, sales count, price, struck market price, and the cart button or,
// for sold-out goods, the similar-goods button. Sized from the main screen's
// width, whatever frame it is given.
class HomePageCell : public platform::CollectionViewCell {
public:
    explicit HomePageCell(platform::Rect frame = {});
    std::string className() const override { return "HomePageCell"; }

    // The tile width of a two-column grid on the main screen: (sW − 10) / 2.
    static double tileWidth();

    // Fills the tile from goods for its owner; every fill sets everything it
    // shows, so a reused tile keeps nothing of the goods before.
    void configureWithProductModel(const ProductModel& goods, std::weak_ptr<HomePageCellDelegate> owner,
                                   const platform::IndexPath& indexPath, long collectionViewTag);

    void joinShopCarbuttonDidClick();
    void similarbuttonDidClick();

    std::weak_ptr<HomePageCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;
    long collectionViewTag = 0;  // 0: not set, taps are ignored

    std::shared_ptr<platform::ImageView> imageView;
    std::shared_ptr<platform::Label> nameLabel;
    std::shared_ptr<platform::Label> numberLabel;
    std::shared_ptr<platform::Label> moneyLabel;
    std::shared_ptr<platform::Label> gbMarketPriceLabel;
    std::shared_ptr<platform::Button> joinShopCarbutton;
    std::shared_ptr<platform::Button> similarbutton;
    std::shared_ptr<platform::ImageView> bagIcon;
    std::shared_ptr<platform::ImageView> sellOutImageView;
};
