#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/GoodsListCell.h"
#include "foundation/QV_ViewController.h"
#include "foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "product/CartAdd.h"
#include "product/ProductModel.h"

// What the shop's vertical goods lists have in common: a table of goods rows
// filled by the standard fill, a row tap that opens the product page, the
// similar button that opens the similar-goods list, the cart button that adds
// one piece, pull-down and pull-up paging and the list search header. The
// goods list, promotion goods, favourites and history each say how they
// differ.
class GoodsRowsViewController : public QV_ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public GoodsListCellDelegate {
public:
    std::shared_ptr<platform::TableView> tableView;
    std::vector<std::shared_ptr<ProductModel>> dataArray;
    Pager pager;

    // The reply keys a list reads besides goods_id, goods_name,
    // goods_salenum and goods_storage; a null key is not read.
    struct GoodsKeys {
        const char* productImage;
        const char* productPrice;
        const char* productOldprice;
        const char* bagIcon = nullptr;
        const char* shopId = nullptr;
        const char* fav_id = nullptr;
    };
    // One record per dictionary of `list` in reply order; nothing unless it
    // is a non-empty list.
    static std::vector<std::shared_ptr<ProductModel>> goodsFromList(const Json* list, const GoodsKeys& keys);

    // The goods of a row; null when the rows were replaced meanwhile.
    std::shared_ptr<ProductModel> goodsAt(const platform::IndexPath& indexPath) const;

    // The list search header at the top of the view.
    void setUpSearch();
    void classificationButtonClick();
    void searchButtonClick();
    void serviceButtonClick();

    void setupRefresh();
    // Pull down: the first page again, replacing the rows.
    virtual void loadNewStatus();
    // Pull up: the next page, appended.
    virtual void loadMoreStatus();

    // Merges a page by the list convention: a non-empty page replaces the
    // rows on a pull-down and is appended otherwise, an empty one changes
    // nothing; with no rows the empty label becomes the table's header.
    virtual void configuration(std::vector<std::shared_ptr<ProductModel>> page);
    // A new empty-list label every time.
    std::shared_ptr<platform::Label> thereLabel();

    // Adds one piece of the goods to the cart.
    void shoppingcartButtonClick(const ProductModel& goods);

    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void similarBtnDidClick(const platform::IndexPath& indexPath) override;
    void shoppingcartButtonDidClick(const platform::IndexPath& indexPath) override;

protected:
    GoodsRowsViewController() = default;

    // The table below the search header: (0, 40, view width, view height - 103).
    void setUptableView();
    // Sends the request of the current page.
    virtual void loadPage() = 0;
    virtual std::string reuseIdentifier() const = 0;
    virtual std::string emptyText() const = 0;
    // One goods per section (the goods list) instead of one per row.
    virtual bool goodsPerSection() const { return false; }
    // The owner's part of a row after the standard fill: by default the
    // similar button shows beside the cart button, or in its place when sold out.
    virtual void adjustRow(GoodsListCell& cell, const ProductModel& goods);
    virtual CartAdd::Options cartOptions() const = 0;
    // A page of the member's own goods (favourites, history): a guest gets
    // the login prompt and nothing is sent; "03" shows the login prompt
    // instead of an alert; a refused or failed page is stepped back. Every
    // goods carries the store the request went for.
    void loadMemberPage(const std::string& act, const std::string& op, const GoodsKeys& keys);
    void push(const std::shared_ptr<platform::ViewController>& screen);
};
