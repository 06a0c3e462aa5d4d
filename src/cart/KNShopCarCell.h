#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "product/ProductModel.h"

// What the cart does with the buttons of one of its lines.
class KNShopCarCellDelegate {
public:
    virtual ~KNShopCarCellDelegate() = default;
    virtual void selectedBtnClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void minusIBAction(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void addIBAction(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void deleteBtnClick(const platform::IndexPath& indexPath) { (void)indexPath; }
    virtual void activityBtnClick(const platform::IndexPath& indexPath) { (void)indexPath; }
};

// One cart line: tick, picture, name, unit price, subtotal, the quantity
// stepper with its typed field, and "删除" for edit mode. Every button goes
// to the delegate with the line's place.
class KNShopCarCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "shopCarCell";

    KNShopCarCell(platform::TableViewCellStyle style, const std::string& reuseIdentifier);
    std::string className() const override { return "KNShopCarCell"; }

    static std::shared_ptr<KNShopCarCell> shopCarCellWithTableView(platform::TableView& tableView);

    std::shared_ptr<platform::ImageView> iconView;
    std::shared_ptr<platform::Label> describLabel;
    std::shared_ptr<platform::Label> moneyLabel;
    std::shared_ptr<platform::Label> preferentialDescribeLabel;
    std::shared_ptr<platform::Label> subtotalLabel;
    std::shared_ptr<platform::View> bgView;
    std::weak_ptr<KNShopCarCellDelegate> delegate;
    std::optional<platform::IndexPath> indexPath;
    std::shared_ptr<ProductModel> shopCarM;
    std::shared_ptr<platform::Button> selectBtn;
    std::shared_ptr<platform::Button> minusBtn;
    std::shared_ptr<platform::Button> addBtn;
    std::shared_ptr<platform::TextField> numberField;
    std::shared_ptr<platform::Button> deleteBtn;
    std::shared_ptr<platform::Button> activityBtn;

    // Stores the line and fills the row from it.
    void setShopCarM(const std::shared_ptr<ProductModel>& line);

    void selectedBtnClick();
    void minusIBAction();
    void addIBAction();
    void deleteBtnClick();
    void activityBtnClick();

private:
    void makeTheView();
    std::shared_ptr<platform::View> setupMinusAddView();
    void settingData();
    // Sends `operation` to the delegate when both it and the line's place are set.
    void forward(void (KNShopCarCellDelegate::*operation)(const platform::IndexPath&));
};
