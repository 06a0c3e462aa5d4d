#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/GoodsFirstListVo.h"
#include "catalogue/HomePageCell.h"
#include "foundation/QV_ViewController.h"
#include "foundation/ShopRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ScrollView.h"
#include "product/ProductModel.h"

// The fresh-food hall "生鲜馆" on the second interface: under the search bar
// a strip of category icons (the chosen one green) and the chosen category's
// goods as a two-column grid of goods tiles, refreshed by a pull-down (which
// rebuilds the strip and returns to the first category) and paged by a
// pull-up. Bundle goods (type "9") open the bundle page from every tap.
class FreshViewController : public QV_ViewController,
                            public platform::CollectionViewDataSource,
                            public platform::CollectionViewDelegate,
                            public HomePageCellDelegate {
public:
    using Json = nlohmann::ordered_json;

    // where 1: pushed, back pops; 2: presented, back dismisses; else back stays.
    static std::shared_ptr<FreshViewController> create(std::string name, long where);
    std::string className() const override { return "FreshViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 0200: the categories; a "00" rebuilds the whole screen.
    void buttonsArrayFromNetwork();
    // 0201: page `pager.page` of the category's goods.
    void readDataFromNetwork(const std::shared_ptr<GoodsFirstListVo>& category);
    void configurationDataArray(std::vector<std::shared_ptr<ProductModel>> rows);
    void leftBtnDidClick() override;
    void loadNewStatus();
    void loadMoreStatus();
    void classificationButtonClick();
    void searchButtonClick();
    void titleButtonsClick(platform::Button& button);
    void titleButtonStatusChange(long newButtonTag, long newLabelTag);
    void productCellAddCartButtonClick(const std::shared_ptr<ProductModel>& goods);

    std::string name;
    long where = 1;
    std::vector<std::shared_ptr<GoodsFirstListVo>> buttonsArray;
    long buttonTag = 0;
    long labelTag = 0;
    std::vector<std::shared_ptr<ProductModel>> dataArray;
    Pager pager;
    std::shared_ptr<GoodsFirstListVo> model;

    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::View> searchView;
    std::shared_ptr<platform::ScrollView> buttonScrollView;
    std::shared_ptr<platform::CollectionView> collectionView;
    std::shared_ptr<platform::CollectionViewFlowLayout> flowLayout;

    // CollectionViewDataSource / CollectionViewDelegate
    long numberOfItemsInSection(platform::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                         platform::CollectionViewFlowLayout& layout,
                                                         const platform::IndexPath& indexPath) override;
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                               platform::CollectionViewFlowLayout& layout,
                                                               long section) override;
    void didSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                  const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // HomePageCellDelegate
    void joinShopCarButtonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) override;
    void similarbuttonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) override;

private:
    FreshViewController() = default;
    std::shared_ptr<FreshViewController> self() { return sharedAs<FreshViewController>(); }
    void setUpScrollView();
    void setUpCollectionView();
    void setUpSearch();
    void setUpButtonsView();
    void setupRefresh();
    std::shared_ptr<ProductModel> goodsAt(const platform::IndexPath& indexPath) const;
    void push(const std::shared_ptr<platform::ViewController>& screen);
};
