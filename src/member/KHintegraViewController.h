#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

// "我的积分": the member's points balance in a pink header with the earn and
// spend shortcuts and the way to the whole history, above the newest
// entries of the points log (its first page).
class KHintegraViewController : public QV_ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
public:
    static std::shared_ptr<KHintegraViewController> create();
    std::string className() const override { return "KHintegraViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The first page of member_index/points_log.
    void tableArrayFromNetwork();
    // A new header showing the current balance.
    std::shared_ptr<platform::View> setUpheader();
    // The width the balance needs at 55 pt, at most the screen width − 70.
    static double widthContent(const std::string& text);
    void detailButtonClick();
    void ernBtnAction();
    void ernBtnAction1();
    void helpBtnAction();

    std::shared_ptr<platform::TableView> tabView;
    std::vector<nlohmann::ordered_json> dataArray;
    std::optional<std::string> points;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;

protected:
    KHintegraViewController() = default;

private:
    void setUpTabView();
    // The log came: the header shows from now on, also over an empty log.
    bool logLoaded_ = false;
};
