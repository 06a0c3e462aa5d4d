#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LockEmailViewController.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/TableView.h"

// "账户安全": the member's mobile number, e-mail address (both masked) and
// password, each opening the screen that changes it. The addresses are only
// what the opener passed in (and a new e-mail bound from here).
class AccountSecurityViewController : public QV_ViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public LockEmailDelegate {
public:
    using Json = nlohmann::ordered_json;

    // nil, "", "(null)" and "<null>" all mean no such address.
    static std::shared_ptr<AccountSecurityViewController> create(std::optional<std::string> phoneNumber,
                                                                 std::optional<std::string> email);
    std::string className() const override { return "AccountSecurityViewController"; }

    std::optional<std::string> phoneNumber;
    std::optional<std::string> email;
    // Row records {"title", "genderid"} as shown (masked) and as passed on.
    std::vector<Json> dataArray;
    std::vector<Json> dataArray1;
    std::shared_ptr<platform::TableView> tableView;

    // The masked forms of the rows.
    static std::string maskedPhoneNumber(const std::string& mobile);
    static std::string maskedEmail(const std::string& email);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Builds both row arrays from the held addresses; asks the shop nothing.
    void getdataFromNetwork();
    bool lockEmail(const std::string& email) override;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    AccountSecurityViewController() = default;
};
