/*
 * Declares a settings screen that acts as its own table data source and delegate. It holds the
 * table view, two string lists and a switch. switchs() creates the switch on first use and keeps
 * it in switch_. The usual order is setupNav and setUpTableView from viewDidLoad, then the table
 * asks the data source methods for its sections, rows and cells.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

// The settings screen: the message switch, the cache row, About, log-out.
class SetViewController : public QV_ViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
public:
    // The only way to build the screen, because the constructor is protected; it hands back shared
    // ownership.
    static std::shared_ptr<SetViewController> create();
    std::string className() const override { return "SetViewController"; }

    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::string> dataArray;
    std::vector<std::string> dataArray1;
    // Created on first use.
    std::shared_ptr<platform::Switch> switchs();

    // Builds the screen once, when its view first loads.
    void viewDidLoad() override;
    // Runs each time the screen is about to show, not just once.
    void viewWillAppear(bool animated) override;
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
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // Action for the switch's value change; the switch that fired comes in as sender.
    void switchsAution(platform::Switch& sender);
    // Log-out.
    void buttonIBAction();

protected:
    // Protected so that callers go through create() and the screen is always held by a shared_ptr.
    SetViewController();

private:
    // Backing store for switchs(); it stays empty until that method is first called.
    std::shared_ptr<platform::Switch> switch_;
};
