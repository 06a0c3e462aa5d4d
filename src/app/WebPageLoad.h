#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/web/WebView.h"

class QV_ViewController;

// What the shop's web page screens share: how a page is requested, the web
// view that shows it, and the loading overlay and failure hint around it.

inline constexpr const char* kPageLoadFailedHint = "加载失败,请重试";

// Seconds a page may take before it counts as failed: 15 unless a test
// shortens it.
double webPageTimeout();
void setWebPageTimeout(double seconds);

// A page is always fetched afresh: a stale promotion or order status must
// never show from a cache, ours or a proxy's.
platform::URLRequest webPageRequest(const std::string& url);

// The web view of a page screen: the width of `root` and its height less 64,
// orange behind the page, no scroll indicators, no bouncing, scrolling locked
// to one direction at a time.
std::shared_ptr<platform::WebView> makePageWebView(const std::shared_ptr<platform::View>& root);

// Loads `url` when it is a web address (http or https). Addresses of other
// kinds come from outside input (a push message, a scanned code) and are
// never opened: the screen reports them as a failed load instead.
void loadWebPage(QV_ViewController& screen, platform::WebView& webView, const std::string& url);

// The loading overlay of a page load about to start. Only web addresses are
// loaded, so only they get an overlay: a mail or phone link would otherwise
// leave "加载中..." up for good.
void pageLoadWillStart(QV_ViewController& screen, const platform::URLRequest& request);
void pageLoadFinished(QV_ViewController& screen);
// A page replaced by a newer load reports itself cancelled; the newer load
// owns the overlay and reports for itself, so that is no failure.
void pageLoadFailed(QV_ViewController& screen, const platform::WebError& error);
