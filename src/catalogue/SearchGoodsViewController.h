#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/GoodsFirstListVo.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

// The search screen "搜索商品": a typed text opens the goods list of that
// keyword. The shop's hot search tags can be loaded into a grid of buttons
// that open the goods list of a tag; the screen itself does not load them.
class SearchGoodsViewController : public QV_ViewController, public platform::TextFieldDelegate {
public:
    static std::shared_ptr<SearchGoodsViewController> create();
    std::string className() const override { return "SearchGoodsViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<platform::TextField> textField;
    std::string page = "1";
    std::vector<std::shared_ptr<GoodsFirstListVo>> baseTagArray;

    void searchButtonClick(platform::Button& sender);
    // The hot tags from the second interface, appended to baseTagArray.
    void getBaseTagFromNetwork();
    void setUpBaseTagView();
    void buttonDidClick(platform::Button& sender);

protected:
    SearchGoodsViewController() = default;

private:
    void setUpSearchView();
};
