/*
 * Declares the earn-points screen, which is its own table data source and delegate. It can only be
 * made through create(), because the constructor is protected.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

// "赚取积分": the ways to earn points and what each brings, as the server
// describes them (member_index/point_desc).
class KHPointViewController : public QV_ViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    static std::shared_ptr<KHPointViewController> create();
    std::string className() const override { return "KHPointViewController"; }

    void viewDidLoad() override;
    // Requests member_index/point_desc for the current store and user and appends the reply's
    // entries to dataArray.
    void tableArrayFromNetwork();

    std::shared_ptr<platform::TableView> tabView;
    // The entries in reply order, one per table section.
    std::vector<nlohmann::ordered_json> dataArray;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

protected:
    // Protected so that instances come from create(), which returns them owned by a shared_ptr.
    KHPointViewController() = default;
};
