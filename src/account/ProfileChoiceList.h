#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

// What the profile's four choice lists share: a grouped table of fixed rows,
// one per section, each a dictionary {"title", <id key>}; the back item pops
// without a choice. A tap is the list's own.
class ProfileChoiceList : public QV_ViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
public:
    using Json = nlohmann::ordered_json;

    std::shared_ptr<platform::TableView> tableView;
    std::vector<Json> dataArray;

    void viewDidLoad() override;
    void setupNav();
    void setUpTableView();

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

protected:
    // Rows as (title, id) in display order.
    ProfileChoiceList(std::string title, const std::string& idKey,
                      const std::vector<std::pair<std::string, std::string>>& rows);

    // The delegate lists' tap: the row goes to `handBack`, which answers
    // whether a delegate took it; only then the list pops.
    template <class HandBack>
    void handBackRow(platform::TableView& table, const platform::IndexPath& indexPath, HandBack handBack) {
        view()->endEditing(false);
        table.deselectRowAtIndexPath(indexPath, true);
        const auto section = static_cast<std::size_t>(indexPath.section);
        if (section < dataArray.size() && handBack(dataArray[section])) popList();
        view()->endEditing(true);
    }
    void popList();

private:
    std::string title_;
};
