#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "foundation/Value.h"
#include "platform/ui/TableView.h"

// What the three levels of the region picker (province, city, district)
// share: the list of regions under the region chosen one level up, loaded
// with area_list, and the mark on the row last tapped.
class RegionLevelViewController : public QV_ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
public:
    using Json = nlohmann::ordered_json;

    std::shared_ptr<platform::TableView> tableView;
    // The region entries as the server sent them, in reply order.
    std::vector<Json> dataSource;
    // The address form's own where-value, handed from level to level.
    long where;
    // The "area_id" text of the marked row.
    std::optional<std::string> string;
    // The address form that opened the picker: the district level returns to it.
    std::weak_ptr<platform::ViewController> addressForm;

    void viewDidLoad() override;
    void setupTableView();
    void sendRequestGet();
    void leftBarButtonItem();

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    RegionLevelViewController(long where, std::optional<std::string> marked);
    virtual std::string levelTitle() const = 0;
    // The "area_id" sent with area_list: the region chosen one level up.
    virtual std::string parentAreaId() const = 0;
    // A row was tapped (and marked).
    virtual void didChoose(const Json& entry) = 0;
};
