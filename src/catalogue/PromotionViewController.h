#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/PromotionModel.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

// The discover tab "发现": the store's promotions as full-width banners,
// page by page; a banner opens the promotion's goods.
class PromotionViewController : public QV_ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
public:
    static std::shared_ptr<PromotionViewController> create();
    std::string className() const override { return "PromotionViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<PromotionModel>> imageURLs;
    Pager pager;

    // The first page again, replacing the banners (the tab bar's refresh).
    void getTableArrayFromNetwork();
    // The page `pager.page` of shop/faxian_list.
    void getActivity();
    // The discover tab's own merge: a refresh that finds nothing empties the tab.
    void configuration(std::vector<std::shared_ptr<PromotionModel>> page);
    // A new "还没有开始的活动" label every time.
    std::shared_ptr<platform::Label> thereLabel();
    void loadNewStatus();
    void loadMoreStatus();

    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    PromotionViewController() = default;
    // The overlay covers the navigation bar too.
    std::shared_ptr<platform::View> replyView() override;

private:
    void setUptableView();
    void setupRefresh();
};
