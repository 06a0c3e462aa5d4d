#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/HomePageCell.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CycleScrollView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"
#include "product/KHEvalueListTableViewCell.h"
#include "product/KHEvauletList.h"
#include "product/KHStandarableViewCell.h"
#include "product/ProductCell.h"
#include "product/ProductModel.h"

namespace platform {
class TabBarController;
}

// The product page: one goods with its pictures, price, services,
// activities, goods options and recommendations (商品), its web
// detail (详情) and its evaluations (评论); from here the shopper keeps it
// as a favourite, shares it, adds it to the cart or buys at once.
// Entry value 1: pushed (back pops); 2: presented from a push message
// (back dismisses).
class ProductViewController : public QV_ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::CollectionViewDataSource,
                              public platform::CollectionViewDelegate,
                              public platform::WebViewDelegate,
                              public ProductCellDelegate,
                              public HomePageCellDelegate,
                              public KHStandarableViewCellDeleagete,
                              public KHEvalueListTableViewCellDelegete {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<ProductViewController> create(const std::shared_ptr<ProductModel>& goods, long where);
    std::string className() const override { return "ProductViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBtnDidClick() override;

    // The goods request, for the opened goods or a tapped option value.
    void tableArrayFromNetwork(const std::optional<std::string>& goodsID);
    void lookAgainLookFromNetwork();
    void sendRequestEvlauate();
    void loadNewStatus();
    void loadMoreStatus();
    void loadWebPageWithString(const std::string& address);
    // "去结算".
    void bottomViewShopCarBtnIBAction();
    // The options sheet's "加入购物车" (tag 1) and "立即购买" (tag 2).
    void bottomViewShopCarBtnIBAction1(platform::Button& sender);
    void titleButtonDidClick(platform::Button& sender);
    void serviceDescriptionView();
    void activityView();
    void specificationsView();
    void removeAction();
    void subtractButton();
    void addButton();

    std::optional<std::string> goodsId;
    long where = 1;
    std::shared_ptr<ProductModel> goodsVo = ProductModel::create();
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::WebView> web;
    std::shared_ptr<platform::TableView> evauletaTabView;
    std::shared_ptr<platform::Button> goodsButton, detailButton, commentsButton;
    std::shared_ptr<platform::Label> shopcartLabel, totalPrice;
    std::shared_ptr<ProductCell> productcell;
    std::shared_ptr<platform::CycleScrollView> imagePlayerView;
    Json dataArray = Json::array();      // service entries {"title", "message", "imgurl"}
    Json activityArray = Json::array();  // activity lines
    std::vector<std::shared_ptr<ProductModel>> lookAgainLookArray;
    std::shared_ptr<platform::CollectionView> lookAgainLookCollectionView;
    std::shared_ptr<platform::ImageView> explainImageView;
    std::shared_ptr<platform::TableView> explainTabView, activityTabView;
    std::string str;  // the "已选择" text
    std::shared_ptr<platform::TableView> standardTabView;
    Json valueDic = Json::object();
    std::shared_ptr<platform::ImageView> productImage;
    std::shared_ptr<platform::Label> priceLabel, repertoryLabel, sizeLabel;
    std::shared_ptr<platform::TextField> numberText;
    std::vector<KHEvauletList> evluateArray;
    long strNumber = 0;
    Pager pager;
    std::shared_ptr<platform::CollectionView> collectionView;  // the photo viewer
    std::vector<std::string> collectionDataArray;

    // The goods table's sections in order (they depend on services and activities).
    enum class Section { Head, Service, Activity, Choice, Recommendations };
    std::vector<Section> goodsSections() const;

    // TableViewDataSource / TableViewDelegate (goods, service, evaluation, options and activity tables)
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& table,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& table, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& table, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) override;

    // CollectionViewDataSource / CollectionViewDelegate (recommendations, photo viewer)
    long numberOfItemsInSection(platform::CollectionView& view, long section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& view,
                                                                         const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView& view, const platform::IndexPath& indexPath) override;

    // WebViewDelegate
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void didFailLoadWithError(platform::WebView& webView, const platform::WebError& error) override;

    // ProductCellDelegate
    void productCellShareButtonClick(const std::shared_ptr<platform::Button>& shareButton) override;
    // Shares the goods of the page (a guest gets the login prompt): its picture is fetched
    // first, "HeadPortrait" when none comes; the sheet opens at the button with
    // these platforms sharing without the editing screen.
    // "去结算" of the goods pages: a guest is asked to log in (a tab chosen from
    // code passes the tab bar's own check); else the cart tab of the page's own
    // tab bar, which shows again, and the page's stack back to its root.
    static void settleFrom(platform::ViewController& page);
    static void shareGoods(const std::shared_ptr<platform::ViewController>& page,
                           const std::shared_ptr<ProductModel>& goods, const std::shared_ptr<platform::Button>& anchor,
                           std::vector<int> direct);
    void productCellCollectionButtonClick() override;
    void productCellAddCartButtonClick() override;
    // HomePageCellDelegate: a recommendation's cart and similar-goods buttons
    void joinShopCarButtonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) override;
    void similarbuttonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) override;
    // KHStandarableViewCellDeleagete
    void buttonAction(long index, const platform::IndexPath& indexPath) override;
    // KHEvalueListTableViewCellDelegete
    void tapShowImageView(const platform::IndexPath& indexPath) override;

    // The script run in the detail page after every load.
    static const char* const kViewportScript;

protected:
    ProductViewController() = default;

private:
    void setupNav();
    void setUptableView();
    void setUpWebView();
    void setUpCommentsView();
    void setupRefresh();
    void setupViewBottomView();
    void setUpCollectionView();
    void applyGoodsReply(const Json& reply);
    void configuration(std::vector<KHEvauletList> list);
    void refreshSheetLabels();
    void setUpImagePlayerView(const std::shared_ptr<ProductCell>& cell);
    std::shared_ptr<platform::View> sheetOverlay(double& panelHeight, std::shared_ptr<platform::View>& panel);
    std::shared_ptr<platform::CollectionView> makeLookAgainLookCollectionView();
    // The cart add of the page: the quantity, then the bottom bar on "00".
    void addToCart(const ProductModel& goods, const std::string& quantity,
                   std::weak_ptr<platform::TabBarController> reloadCartOf = {});
    std::string quantityText() const;
    void showCartTotals(const std::string& cartNum, const std::string& totalAmount);
    std::shared_ptr<ProductViewController> self();

    double cellHeightOf(platform::TableView& table, const platform::IndexPath& indexPath);
};
