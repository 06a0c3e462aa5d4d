#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "member/MessageBoxVo.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

// The member's message centre ("消息"): the messages page by page, in the
// server's order, one section each, with a dot on the unread ones. Every page
// the server gives clears the session's new-message flag. A tapped message
// is marked read and opens its target.
class MessageCenterViewController : public QV_ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    static std::shared_ptr<MessageCenterViewController> create();
    std::string className() const override { return "MessageCenterViewController"; }

    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<MessageBoxVo>> dataSource;
    // The page last asked for; a pull-down replaces the rows (isremo starts YES).
    Pager pager;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setupNav();
    void setUpTableView();
    void setupRefresh();
    void loadNewStatus();
    void loadMoreStatus();
    // The network probe and the guest gate, then the page request.
    void NetworkRequest();
    // One page merged into the rows, and the table header chosen.
    void attentionFocusConfiguration(std::vector<std::shared_ptr<MessageBoxVo>> page);
    // Tells the server that the message of that section was opened.
    void notReadChangeAction(const platform::IndexPath& indexPath);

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
    MessageCenterViewController();

private:
    void sendRequestGetAssets();
    void openTarget(const MessageBoxVo& message);
    // "您还没有任何消息" while there are no rows; next to nothing otherwise.
    std::shared_ptr<platform::Label> thereLabel;
    std::shared_ptr<platform::Label> thereLabel1;
};
