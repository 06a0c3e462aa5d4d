#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/GoodsListCell.h"
#include "catalogue/PromotionModel.h"
#include "foundation/QV_ViewController.h"
#include "foundation/ShopRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "product/ProductModel.h"

// The flash sale "今日疯抢" of one activity, on the second interface: a strip
// of time slots (three per width) with the running one chosen, and the
// chosen slot's goods in goods rows with the limited quantity, the share
// left and a bar of the share sold; a later slot shows when its goods go on
// sale. Bundle goods (type "9") open the bundle page from every tap.
class CrazyRobViewController : public QV_ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public GoodsListCellDelegate {
public:
    using Json = nlohmann::ordered_json;

    static std::shared_ptr<CrazyRobViewController> create(std::string activityId);
    std::string className() const override { return "CrazyRobViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 0502: the activity and its slots; a "00" rebuilds the whole screen.
    void buttonsArrayFromNetwork();
    // 0503: page `pager.page` of the goods of the slot starting at `timeCode`.
    void readDataFromNetwork(const std::string& timeCode);
    void configurationDataArray(std::vector<std::shared_ptr<ProductModel>> rows);
    void leftBtnDidClick() override;
    void loadNewStatus();
    void loadMoreStatus();
    void classificationButtonClick();
    void serviceButtonClick();
    void searchButtonClick();
    void timeButtonsClick(platform::Button& button);
    void timeButtonStatusChange(long newButtonTag, long newLabelTag);
    void shoppingcartButtonClick(const std::shared_ptr<ProductModel>& goods);
    // Whether the chosen slot starts after the running one.
    bool showsLaterSlot() const { return buttonTag > tag; }

    std::string activityId;
    std::vector<Json> buttonsArray;
    long buttonTag = 0;
    long labelTag = 0;
    std::vector<std::shared_ptr<ProductModel>> dataArray;
    Pager pager;
    std::shared_ptr<PromotionModel> vo = PromotionModel::create();
    long tag = 0;

    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::ScrollView> buttonScrollView;
    std::shared_ptr<platform::TableView> tableView;
    std::shared_ptr<platform::View> view1;
    std::shared_ptr<platform::Label> label1;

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
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // GoodsListCellDelegate
    void similarBtnDidClick(const platform::IndexPath& indexPath) override;
    void shoppingcartButtonDidClick(const platform::IndexPath& indexPath) override;

private:
    CrazyRobViewController() = default;
    std::shared_ptr<CrazyRobViewController> self() { return sharedAs<CrazyRobViewController>(); }
    void setUpScrollView();
    void setUpTableView();
    void setUpSearch();
    void setUpButtonsView();
    void setupRefresh();
    const Json* selectedSlot() const;
    std::shared_ptr<ProductModel> goodsAt(const platform::IndexPath& indexPath) const;
    void push(const std::shared_ptr<platform::ViewController>& screen);
};
