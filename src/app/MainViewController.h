#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/QV_CallMethod.h"
#include "platform/ui/TabBarController.h"

class HomePageViewController;
class KNShopCarController;
class KNMineController;
class PromotionViewController;

// The four-tab bar of the signed-in client and of guest browsing. The cart
// and member tabs refuse a guest with the login prompt.
class MainViewController : public platform::TabBarController,
                           public platform::TabBarControllerDelegate,
                           public TabBarOperations {
public:
    static std::shared_ptr<MainViewController> create();
    std::string className() const override { return "MainViewController"; }

    std::shared_ptr<HomePageViewController> homePageVC;
    std::shared_ptr<KNShopCarController> shopCartVC;
    std::shared_ptr<KNMineController> mineVC;
    std::shared_ptr<PromotionViewController> promotionVC;

    void viewDidLoad() override;
    void setupSubviews();

    bool shouldSelectViewController(platform::TabBarController& tabBarController,
                                    platform::ViewController& viewController) override;

    void refreshShopCartGoodsNumberAndTotalAmount() override;
    void refreshInterface() override;
    void saveBabyInformation() override;
    void jumpOrders() override;
    void reloadShopCartIfShowing() override;
    // A push payload's app screen (by `key`) or web page (`link`), presented
    // over the selected tab in a navigation controller of its own.
    void jumpAPP(const nlohmann::ordered_json& payload);
    void jumpH5(const nlohmann::ordered_json& payload);

    // Member-tab badge for unread messages; nothing calls it.
    void setupNewMessageBoxCount(const std::string& count);

protected:
    MainViewController() = default;
};
