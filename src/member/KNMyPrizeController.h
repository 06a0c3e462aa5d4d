#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "member/KNMyPrizeModel.h"
#include "platform/ui/TableView.h"

// "我的奖品": the prizes the member won in the shop's lucky draws, page by
// page, from the second interface (its pages are counted in "page").
class KNMyPrizeController : public QV_ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
public:
    static std::shared_ptr<KNMyPrizeController> create();
    std::string className() const override { return "KNMyPrizeController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The page `pager.page` of the member's prizes (0118).
    void getdata();
    // Merges one page: an empty one only shows "没有奖品".
    void configuration(std::vector<std::shared_ptr<KNMyPrizeModel>> page);
    void loadNewStatus();
    void loadMoreStatus();

    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<KNMyPrizeModel>> dataArr;
    Pager pager;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

protected:
    KNMyPrizeController() = default;
};
