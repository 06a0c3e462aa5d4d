/*
 * Declares the points-log screen, which serves as its own table data source and delegate. It keeps
 * the raw log entries in dataArray and the paging state in pager. The constructor is protected, so
 * instances come only from create().
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

// "积分明细": the member's whole points log, page by page.
class KHDetailViewController : public QV_ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
public:
    // Returns the screen in a shared pointer, the only way to make one.
    static std::shared_ptr<KHDetailViewController> create();
    std::string className() const override { return "KHDetailViewController"; }

    void viewDidLoad() override;

    // The page `pager.page` of member_index/points_log.
    void tableArrayFromNetwork();
    void loadNewStatus();
    void loadMoreStatus();

    // Null until viewDidLoad creates it.
    std::shared_ptr<platform::TableView> tabView;
    // One JSON entry per row, in the order pager merges them.
    std::vector<nlohmann::ordered_json> dataArray;
    // Holds the page sent as curpage; the constructor sets its isremo.
    Pager pager;

    // The table has a single section, with one row per entry in dataArray.
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

protected:
    // Sets pager.isremo before any request is made.
    KHDetailViewController();
};
