#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cart/KNSHopCarGoodsInfoModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// What the settlement does with the goods block's "去凑单>".
class KNShopCarGoodsInfoCellDeleagete {
public:
    virtual ~KNShopCarGoodsInfoCellDeleagete() = default;
    virtual void isBuyBtnAction() {}
};

// The settlement's goods block: the store, up to four goods pictures and the
// amount still missing for free delivery with "去凑单>".
class KNShopCarGoodsInfoCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "KNShopCarGoodsInfoCell";
    static constexpr std::size_t kPictures = 4;

    KNShopCarGoodsInfoCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNShopCarGoodsInfoCell"; }

    static std::shared_ptr<KNShopCarGoodsInfoCell> shopCarGoodsInfoCellWithTableView(platform::TableView& tableView);

    std::shared_ptr<KNSHopCarGoodsInfoModel> shopCarGoodsInfoM;
    double cellHeight = 0;
    std::weak_ptr<KNShopCarGoodsInfoCellDeleagete> deleagete;
    std::shared_ptr<platform::ImageView> markIconView;
    std::shared_ptr<platform::Label> storeNameLabel;
    std::shared_ptr<platform::ImageView> detailView;  // the "more" arrow
    std::shared_ptr<platform::Label> muchLeftLabel;
    std::shared_ptr<platform::Button> isBuyLabel;  // "去凑单>"
    std::shared_ptr<platform::View> divder1;
    std::shared_ptr<platform::View> divder2;
    // The pictures of the current block, in order.
    std::vector<std::shared_ptr<platform::ImageView>> pictures;

    // Stores the block and fills the row; sets cellHeight.
    void setShopCarGoodsInfoM(const std::shared_ptr<KNSHopCarGoodsInfoModel>& model);
    // "去凑单>".
    void isBuyAction();

private:
    void makeTheView();
    void settingData();
};
