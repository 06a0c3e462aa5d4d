#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cart/KHActModel.h"
#include "cart/KHActicityTableViewCell.h"
#include "cart/KNShopCarCell.h"
#include "foundation/QV_ViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "product/ProductModel.h"

// The cart tab: the member's cart lines as the server keeps them, fetched
// again each time the tab comes on screen. Lines are ticked, their quantities
// changed with − and + or typed, deleted in edit mode, and the ticked lines
// settled into the settlement screen.
class KNShopCarController : public QV_ViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public KNShopCarCellDelegate,
                            public platform::TextFieldDelegate,
                            public KHActicityTableViewCellDelegate {
public:
    static std::shared_ptr<KNShopCarController> create();
    std::string className() const override { return "KNShopCarController"; }

    // YES: normal mode ("编辑", no delete buttons); NO: edit mode ("完成").
    bool isEditor = true;
    std::shared_ptr<platform::TableView> tableView;  // tag 1
    std::vector<std::shared_ptr<ProductModel>> dataArr;        // line i is section i
    std::vector<std::shared_ptr<ProductModel>> selectedArray;  // the ticked lines, in ticking order
    std::shared_ptr<platform::Button> selectedBtn;
    std::shared_ptr<platform::Label> allLabel;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Button> comuBtn;
    std::shared_ptr<platform::View> view1;  // the keyboard bar
    long section = -1;                       // the line whose field ended editing last
    std::string sureText;                    // its text then
    std::string text;                        // its text when editing began
    std::shared_ptr<platform::ImageView> activityImage;
    std::shared_ptr<platform::TableView> activityTabView;  // tag 2
    std::vector<std::shared_ptr<KHActModel>> activityArray;
    std::vector<std::shared_ptr<KHActModel>> billlArray;
    std::shared_ptr<KNShopCarCell> shopCell;
    bool isAllSelected = true;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setupNav();
    void setupTableView();
    void setupBottomView();
    void setUpView1();
    std::shared_ptr<platform::View> thereLabel();
    std::shared_ptr<platform::View> thereLabel1();

    void tableArrayFromNetwork();
    void configuration(std::vector<std::shared_ptr<ProductModel>> lines);

    void rightBarButtonItem();
    void editing();

    // The line cells' buttons.
    void selectedBtnClick(const platform::IndexPath& indexPath) override;
    void minusIBAction(const platform::IndexPath& indexPath) override;
    void addIBAction(const platform::IndexPath& indexPath) override;
    void deleteBtnClick(const platform::IndexPath& indexPath) override;
    void activityBtnClick(const platform::IndexPath& indexPath) override;

    void minusIBActionToNetwork(const platform::IndexPath& indexPath);
    void addIBActionToNetwork(const platform::IndexPath& indexPath);
    void sureButtonToNetwork(long lineIndex);
    void deleteCart(const std::shared_ptr<ProductModel>& line);

    void selectAllDidClick();
    void commuteBtnDidClick();
    void cancelButtonDidClick();
    void sureButtonDidClick();

    void textFieldDidBeginEditing(platform::TextField& textField) override;
    void textFieldDidEndEditing(platform::TextField& textField) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    void willShowKeyboard(const platform::Notification& notification);
    void hideShowKeyboard(const platform::Notification& notification);

    // The promotion chooser.
    void sendRequestActivity();
    void selectedActivityBtnClick(const platform::IndexPath& indexPath) override;
    void removeAction();

    // The settle text: cartId|nums of the ticked lines, comma-separated, in ticking order.
    std::string settleString() const;

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, long section) override;

protected:
    KNShopCarController() = default;

private:
    // The line at `index` of dataArr, or null for a row the list no longer holds.
    std::shared_ptr<ProductModel> lineAt(long index) const;
    // Recomputes the total and the settle count over the ticked lines.
    void totals();
    // The quantities of the ticked lines, held at the largest count.
    long long tickedCount() const;
    void setTitleCount(const std::string& count);
    // The right bar button, "编辑" or "完成" in the theme colour.
    void setRightTitle(const std::string& title);
    // Gives `nums` to the line and to the ticked records of its cart id.
    void setQuantity(const std::shared_ptr<ProductModel>& line, const std::string& nums);
    // The change-quantity request; `undo` is the quantity a refusal puts back.
    void changeQuantity(const std::shared_ptr<ProductModel>& line, const std::string& undo, bool checkEmptyReply,
                        bool handlesSessionEnd);
    void moveKeyboardBar(double y);
    void emptyLists();

    std::string quantityBeforeTyping_;
    platform::Observation keyboardShow_;
    platform::Observation keyboardHide_;
};
