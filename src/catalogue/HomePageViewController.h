#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/GoodsFirstListVo.h"
#include "catalogue/HomePageCell.h"
#include "catalogue/HomePageLabelCell.h"
#include "catalogue/ImageVo.h"
#include "catalogue/categoryListVo.h"
#include "foundation/QV_ViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CycleScrollView.h"
#include "platform/ui/Label.h"
#include "platform/web/WebView.h"
#include "product/ProductModel.h"

// The home tab. Inside one outer scroll view, from the top: the search bar
// that stays at the top, the carousel, the booth strip "精选推荐", the shop's
// embedded page, the heading "热销推荐", the strip of home tabs and the goods
// grid of the selected tab. Once the outer view has scrolled down to the tab
// strip, the strip sticks under the search bar and the grid scrolls on its
// own. The navigation bar carries the store's name and a menu of messages,
// favourites and browsing history; a back-to-top button floats over it all.
//
// Loading runs as a chain: carousel, tabs, booth strip, then the first page of
// the first tab and the embedded page; the rest of the screen is built once
// the page has loaded. A member's cart count and unread-message flag are
// asked for beside the chain.
class HomePageViewController : public QV_ViewController,
                               public platform::CollectionViewDataSource,
                               public platform::CollectionViewDelegate,
                               public platform::WebViewDelegate,
                               public platform::CycleScrollViewDelegate,
                               public HomePageCellDelegate,
                               public HomePageLabelCellDelegate {
public:
    using Json = nlohmann::ordered_json;
    using CategoryList = std::vector<std::shared_ptr<categoryListVo>>;
    // A grid item: goods, or one page's category tile.
    using GridItem = std::variant<std::shared_ptr<ProductModel>, CategoryList>;

    static std::shared_ptr<HomePageViewController> create();
    std::string className() const override { return "HomePageViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Restarts the whole load chain (pull-down, and after a log-in).
    void imageURLsFromNetwork();
    // One page (`page`) of the goods of tab `index`.
    void dataArrayFromNetwork(long index);
    void loadNewStatus();
    void loadMoreStatus();
    void getShopCartNumberAndPrice();
    void getMessageNumber();
    // One unit of the goods into the cart.
    void productCellAddCartButtonClick(const std::shared_ptr<ProductModel>& goods);

    // Taps.
    void rightBarButtonItemClick();
    void messageButtonClick();
    void collectionButtonClick();
    void footprintButtonClick();
    void topUpButtonClick();
    void classificationButtonClick();
    void searchButtonClick();
    void serviceButtonClick();
    void titleButtonsClick(platform::Button& button);
    void titleButtonStatusChange(long buttonTag, long labelTag, long imageViewTag);
    // Hides the pop-up menu when it shows.
    void getHiddenPopUpView();

    // Screen state.
    std::vector<std::shared_ptr<ImageVo>> imageURLs;
    std::vector<std::shared_ptr<GoodsFirstListVo>> buttonsArray;
    std::vector<std::shared_ptr<ProductModel>> hcArray;
    std::vector<GridItem> dataArray;
    std::string page = "1";
    bool pullUp = false;
    std::int64_t imageVTag = 0;
    std::int64_t labelTag = 0;
    std::int64_t higetY = 0;

    // Views (null while not built).
    std::shared_ptr<platform::ScrollView> scrollView;
    std::shared_ptr<platform::View> searchView;
    std::shared_ptr<platform::CycleScrollView> imagePlayerView;
    std::shared_ptr<platform::WebView> webView;
    std::shared_ptr<platform::CollectionView> collectionView;
    std::shared_ptr<platform::CollectionViewFlowLayout> flowLayout;
    // The booth's goods, under the carousel.
    std::shared_ptr<platform::CollectionView> boothView;
    std::shared_ptr<platform::ScrollView> buttonScrollView;
    std::shared_ptr<platform::View> popUpView;
    std::shared_ptr<platform::Button> topUpButton;
    std::shared_ptr<platform::View> messageNewView;
    std::shared_ptr<platform::Label> thereLabel;
    std::shared_ptr<platform::Button> rightBarButton;

    // CollectionViewDataSource / CollectionViewDelegate
    long numberOfItemsInSection(platform::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                  const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // WebViewDelegate
    bool shouldStartLoadWithRequest(platform::WebView& webView, const platform::URLRequest& request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void didFailLoadWithError(platform::WebView& webView, const platform::WebError& error) override;

    // CycleScrollViewDelegate
    void didSelectItemAtIndex(platform::CycleScrollView& carousel, long index) override;

    // HomePageCellDelegate / HomePageLabelCellDelegate
    void joinShopCarButtonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) override;
    void similarbuttonDidClick(const platform::IndexPath& indexPath, long collectionViewTag) override;
    void labelButtonDidClick(const platform::IndexPath& indexPath, long buttonTag) override;

protected:
    HomePageViewController() = default;

private:
    std::shared_ptr<HomePageViewController> self();
    // The chain's requests keep the loading overlay up through "00".
    void sendChained(const ShopRequest& request, std::function<void(HomePageViewController&, const Json&)> success,
                     std::function<void(HomePageViewController&)> stopped = {});
    void buttonsArrayFromNetwork();
    void hcArrayFromNetwork();
    void gridReply(const Json& reply);
    void ConfigurationDataArray(std::vector<GridItem> items);
    void clearScrollContent();
    void installRefreshHeader();

    void setUpNavigation();
    void setUpScrollView();
    void buildUpperPart();
    void createScrollView();
    void setUpSelectionRecommendedLabel();
    void setUpWebView();
    void buildLowerPart(platform::WebView& page);
    // Whether `page` is the embedded page of the load under way.
    bool isCurrentPage(const platform::WebView& page) const;
    void setUpLabel(double y);
    void setUpCollectionView(double y);
    void setUpButtonsView(double y);
    void setUpSearch();
    void followLink(const std::string& url);
    void push(const std::shared_ptr<platform::ViewController>& screen);

    // The lower part is built once per embedded page.
    bool lowerPartBuilt_ = false;
    // Counts the loads from the top: replies of a load that a later one replaced
    // are dropped, so two loads never build the page twice.
    unsigned loadGeneration_ = 0;
    // The load whose embedded page `webView` shows: a page of a replaced load
    // that ends late neither builds the lower part nor takes the overlay away.
    unsigned pageGeneration_ = 0;
};
