#include "member/MessageCenterViewController.h"

#include "foundation/QV_AppCache.h"
#include "foundation/Session.h"
#include "foundation/Value.h"
#include "platform/core/NotificationCenter.h"

std::shared_ptr<MessageCenterViewController> MessageCenterViewController::create() {
    return std::shared_ptr<MessageCenterViewController>(new MessageCenterViewController());
}

void MessageCenterViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("消息");
    setupBackItem();
    tableArrayFromNetwork();
}

void MessageCenterViewController::viewWillAppear(bool animated) {
    QV_ViewController::viewWillAppear(animated);
    setTabBarHidden(true);
}

void MessageCenterViewController::tableArrayFromNetwork() {
    auto request = ShopRequest::bareApi("member_index", "message_list");
    auto store = QV_AppCache::addressVo();
    request.set("store_id", store ? store->communityId : std::nullopt);
    request.set("userid", Session::userid());
    request.set("curpage", page);
    StandardOptions options;
    options.handlesSessionEnd = false;
    sendStandard(request, replyScreen(), options, {[](const Json&) {
                     Session::setMyNewMessages(false);
                     platform::NotificationCenter::defaultCenter().post("myNewMessages");
                 }, {}, {}});
}
