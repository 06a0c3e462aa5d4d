#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CycleScrollView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebView.h"
#include "product/FreshDetailsPriceListVo.h"
#include "product/ProductCell.h"
#include "product/ProductModel.h"

// The page of a bundle offer (goods type "9"), on the second interface: the
// goods head like the product page's (without favourite and its own cart
// button), then the bundle's price tiers with their items, some required,
// some chosen in advance, each tier allowing a number of choices;
// "加入购物车" adds the bundle with the chosen items. "详情" shows the
// description as plain text. The reply is written into the record the page
// was given, so the row that opened it shows the bundle's values after.
class FreshDetailsViewController : public QV_ViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::WebViewDelegate,
                                   public ProductCellDelegate {
public:
    using Json = nlohmann::ordered_json;

    // where 1: pushed, back pops; 2: presented, back dismisses.
    static std::shared_ptr<FreshDetailsViewController> create(const std::shared_ptr<ProductModel>& goods, long where);
    std::string className() const override { return "FreshDetailsViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 0202: the bundle into `goodsVo`, its tiers, then the page is built.
    void tableArrayFromNetwork();
    void titleButtonDidClick(platform::Button& button);
    void loadWebPageWithString(const std::string& html);
    void addShopCartBtnIBAction();
    void bottomViewShopCarBtnIBAction();
    void leftBtnDidClick() override;
    // The chosen items' keys in choice order, joined by ",".
    std::string extInfo() const;

    std::shared_ptr<ProductModel> goodsVo;
    long where = 1;
    std::vector<std::shared_ptr<FreshDetailsPriceListVo>> tiers;
    std::vector<std::shared_ptr<FreshDetailsGoodsListVo>> selectedArray;
    std::vector<std::shared_ptr<FreshDetailsGoodsListVo>> chooseArray;
    long select = 0;

    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::WebView> web;
    std::shared_ptr<platform::Button> goodsButton;
    std::shared_ptr<platform::Button> detailButton;
    std::shared_ptr<ProductCell> productcell;
    std::shared_ptr<platform::CycleScrollView> imagePlayerView;
    std::shared_ptr<platform::View> bottomView;
    std::shared_ptr<platform::Label> shopcartLabel;
    std::shared_ptr<platform::Label> totalPrice;
    std::shared_ptr<platform::Button> addShopCartButton;

    // TableViewDataSource / TableViewDelegate
    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // WebViewDelegate
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void didFailLoadWithError(platform::WebView& webView, const platform::WebError& error) override;

    // ProductCellDelegate
    void productCellShareButtonClick(const std::shared_ptr<platform::Button>& shareButton) override;

private:
    FreshDetailsViewController() = default;
    std::shared_ptr<FreshDetailsViewController> self() { return sharedAs<FreshDetailsViewController>(); }
    void apply(const Json& reply);
    void setupNav();
    void setUptableView();
    void setUpWebView();
    void setupViewBottomView();
    std::shared_ptr<ProductCell> makeHeadCell();
    void showCartTotals(const std::string& count, const std::string& total);
};
