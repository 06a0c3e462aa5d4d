#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cart/KHInvoceModel.h"
#include "cart/KNBillBtn.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

// Receives the invoice the form saved, before the form closes.
class KHInvoceViewControllerDeleagete {
public:
    virtual ~KHInvoceViewControllerDeleagete() = default;
    virtual void invoceTypeInvoce(const std::shared_ptr<KHInvoceModel>& model) { (void)model; }
};

// The invoice form ("发票信息"): the invoice type, the title and one content
// from the server's list, saved with invoice_add.
class KHInvoceViewController : public platform::ViewController,
                               public ShopReplyScreen,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::TextFieldDelegate {
public:
    // The invoice type codes as the server reads them.
    static constexpr long kPaper = 1;
    static constexpr long kElectronic = 3;
    static constexpr long kValueAddedTax = 2;

    static std::shared_ptr<KHInvoceViewController> create();
    std::string className() const override { return "KHInvoceViewController"; }

    std::shared_ptr<platform::TableView> tabView;
    // The invoice contents in reply order.
    std::vector<std::string> billContentArr;
    // The chosen type: 0 none yet, else one of the codes above.
    long redTag = 0;
    // The chosen content; none until a row is tapped.
    std::optional<std::string> content;
    std::shared_ptr<platform::Label> billTypeLabel;
    std::shared_ptr<KNBillBtn> paperBtn;
    std::shared_ptr<KNBillBtn> elcBtn;
    std::shared_ptr<KNBillBtn> taxBtn;
    // The invoice title.
    std::shared_ptr<platform::TextField> textField;
    std::shared_ptr<platform::Label> billNameLabel;
    std::weak_ptr<KHInvoceViewControllerDeleagete> deleagete;

    void viewDidLoad() override;
    void setUpTabelView();
    void setUpHeaderView();
    void sendRequest();
    // "确定": saves the invoice.
    void rightBarButtonItem();
    void leftBtnDidClick();
    void paperBtnIBAction();
    void electBtnIBAction();
    void addBtnIBAction();

    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    bool textFieldShouldReturn(platform::TextField& textField) override;

protected:
    KHInvoceViewController() = default;
    std::shared_ptr<platform::View> replyView() override { return view(); }

private:
    // Takes the type and colours the tapped button in the theme colour.
    void chooseType(long code, const std::shared_ptr<KNBillBtn>& tapped);
};
