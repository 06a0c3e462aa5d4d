#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "member/KNIconTitButton.h"
#include "member/KNSubViewsBtn.h"
#include "member/UserInfoModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

// The member tab "我的": the member's header (avatar, nickname, counters, the
// order row and its four shortcuts) over five sections of rows. Every
// appearance asks for the member's summary and redraws the header from it.
class KNMineController : public QV_ViewController,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate {
public:
    static std::shared_ptr<KNMineController> create();
    std::string className() const override { return "KNMineController"; }

    std::shared_ptr<UserInfoModel> model;
    // The row titles of the five sections.
    std::vector<std::vector<std::string>> dataArr;
    std::shared_ptr<platform::TableView> tableView;
    // The message button of the navigation bar.
    std::shared_ptr<platform::Button> rightBarButton;
    // The header's controls, replaced each time the header is built.
    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::Label> nickLabel;
    std::shared_ptr<KNSubViewsBtn> collGoBtn, hisFootBtn, integralBtn;
    std::shared_ptr<KNIconTitButton> noPayBtn, noGetGoodsBtn, isDoneBtn, forBackBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setupNav();
    void setupTableView();
    // member_index/index, under "加载中..." over the navigation controller.
    void getUserData();
    // A new header from the model.
    std::shared_ptr<platform::View> setupTableViewHeadView();

    // The settings screen; the message centre.
    void leftBtnDidClick() override;
    void rightBarButtonItemClick();
    // Header actions.
    void iconViewIBAction();
    void collectionGoodsIBAction();
    void historyFootIBAction();
    void integralBtnIBAction();
    // The full order list; also what the tab bar's jumpOrders runs.
    void orderCellIBAction();
    void noPayIBAction();
    void noGetGoodsIBAction();
    void isDoneIBAction();
    void forBackIBAction();
    // 我的客服: the store's QQ chat, or the alert that QQ is missing.
    void SetUpWebView();
    // 分享给朋友.
    void shareFriend();

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    KNMineController();

private:
    void push(const std::shared_ptr<platform::ViewController>& screen);
    // The order list on one of its state tabs.
    void pushOrders(long select);
    std::shared_ptr<platform::View> headerTopArea(double width);
    std::shared_ptr<platform::View> headerOrderArea(double width);
};
