#pragma once

#include <memory>
#include <string>

#include "foundation/ShopRequest.h"
#include "foundation/UIViewController_HUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

// The standard reactions to replies, through a screen's own overlay, hints,
// server-message alert and login prompt.
class ShopReplyScreen : public UIViewController_HUD, public ReplyScreen {
public:
    using UIViewController_HUD::showHint;
    void showLoading(const std::string& caption) override { showHudInView1(replyView(), caption); }
    void hideHud() override { UIViewController_HUD::hideHud(); }
    void showHint(const std::string& text) override { UIViewController_HUD::showHint(text); }
    void showServerMessage(const std::string& repMsg) override;
    void showLoginPrompt() override;

protected:
    // The view the loading overlay covers: the screen's own.
    virtual std::shared_ptr<platform::View> replyView() = 0;
};

// The base of most screens: a grey view with a clear content view, the
// progress and hint operations, and the standard reactions to replies.
class QV_ViewController : public platform::ViewController, public ShopReplyScreen {
public:
    std::string className() const override { return "QV_ViewController"; }

    std::shared_ptr<platform::View> contentView;

    void viewDidLoad() override;
    virtual void setupContentView();

    // The standard back button: image "back", action leftBtnDidClick.
    void setupBackItem(const std::string& image = "back");
    // Pops the screen, or dismisses it when it was presented.
    virtual void leftBtnDidClick();
    // Returns to `target` when it is on this screen's navigation stack below
    // the top; otherwise pops one screen.
    void popBackTo(const std::shared_ptr<platform::ViewController>& target);
    // Whether the screen was opened modally (its back button dismisses).
    bool presentedModally = false;
    // The loading overlay covers the whole navigation controller (its bar
    // too) rather than the screen's own view.
    bool loadingCoversNavigation = false;

    // This screen as the standard reactions hold it.
    std::shared_ptr<ReplyScreen> replyScreen() { return sharedAs<ReplyScreen>(); }

    // Shows or hides the tab bar of the enclosing tab-bar controller.
    void setTabBarHidden(bool hidden);

    // A list under the navigation bar, added to the view: the view's width,
    // its height less 64, no vertical scroll indicator, and this screen its
    // data source and delegate (when it is them).
    std::shared_ptr<platform::TableView> addListTable(platform::TableViewStyle style);

protected:
    std::shared_ptr<platform::View> replyView() override;
};

// The second base screen: white, hides the tab bar while pushed.
class KNRootController : public platform::ViewController, public ShopReplyScreen {
public:
    KNRootController();
    std::string className() const override { return "KNRootController"; }
    void viewDidLoad() override;

protected:
    std::shared_ptr<platform::View> replyView() override { return view(); }
};
