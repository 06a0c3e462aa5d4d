#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/HtmlText.h"

namespace platform {

// How a request treats cached data (the phone's values). This web view keeps
// no cache of its own; the policies that ignore remote caches also tell the
// server and any proxy not to answer from theirs.
enum class URLRequestCachePolicy {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,
    ReturnCacheDataElseLoad = 2,
    ReturnCacheDataDontLoad = 3,
    ReloadIgnoringLocalAndRemoteCacheData = 4,
    ReloadRevalidatingCacheData = 5,
};

struct URLRequest {
    std::string url;
    URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;
    double timeoutInterval = 15;  // seconds

    static URLRequest requestWithURL(std::string url, URLRequestCachePolicy cachePolicy,
                                     double timeoutInterval) {
        return URLRequest{std::move(url), cachePolicy, timeoutInterval};
    }
};

// Why a navigation was asked for.
enum class WebViewNavigationType {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

const char* webViewNavigationTypeName(WebViewNavigationType type);

struct WebError {
    enum class Kind { TimedOut, CannotConnect, BadStatus, BadURL, TooLarge, Cancelled };
    Kind kind = Kind::CannotConnect;
    int code = 0;     // the phone's error code (-1001 timed out, -999 cancelled, ...)
    long status = 0;  // the HTTP status, for BadStatus
    std::string url;
    std::string description;  // for the console
};

class WebView;

// The screen's side of a web view. Every method has a default: loads are
// allowed, the rest is ignored.
class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView& webView, const URLRequest& request,
                                            WebViewNavigationType type) {
        (void)webView;
        (void)request;
        (void)type;
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) { (void)webView; }
    virtual void webViewDidFinishLoad(WebView& webView) { (void)webView; }
    virtual void didFailLoadWithError(WebView& webView, const WebError& error) {
        (void)webView;
        (void)error;
    }
};

// One navigation the web view was asked for, and what became of it.
struct WebNavigation {
    std::string url;
    WebViewNavigationType type = WebViewNavigationType::Other;
    bool allowed = false;  // the delegate let it start
    bool loaded = false;   // it was fetched (http and https only)
};

// A page of the web inside a screen. It really fetches http and https pages
// (libcurl, on the main loop, each a read that goes as RequestSending says:
// a redirect refused fails the load) and keeps what a reader gets from them: the
// HTML, its visible text, its title and its links. Other addresses are put
// to the delegate and then left alone. Scripts are not run: each is recorded,
// and the few whose answers the screens read are answered from the page.
//
// Start, finish and failure reach the delegate on the main loop; the question
// whether to load is asked at once, inside loadRequest and tapLink.
class WebView : public View {
  public:
    explicit WebView(Rect frame = {});
    ~WebView() override;
    std::string className() const override { return "WebView"; }

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }

    void loadRequest(const URLRequest& request);
    // Shows `html` as a page at `baseURL` (about:blank when empty).
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    // A person taps a link to `url` (relative to the page): the delegate is
    // asked with LinkClicked and, when it allows, the page loads. Answers
    // whether the delegate allowed it.
    bool tapLink(const std::string& url);
    // Ends the load under way without a word to the delegate.
    void stopLoading();
    void reload();
    bool isLoading() const { return loading_; }

    // The pages shown, oldest first: a page that shows after a new load drops
    // the pages ahead of the current one and becomes the last; going back
    // moves within the list. A failed load changes nothing.
    bool canGoBack() const { return historyIndex_ > 0; }
    bool canGoForward() const { return historyIndex_ + 1 < history_.size(); }
    // The delegate is asked with BackForward, then the previous page loads;
    // nothing happens without one.
    void goBack();
    void goForward();
    // The addresses of the pages shown, oldest first, and the current one's index.
    std::vector<std::string> backForwardList() const;
    std::size_t backForwardIndex() const { return historyIndex_; }

    // The request of the last load that started (an empty address before any).
    const URLRequest& request() const { return request_; }
    // The address of the page shown, after redirects ("" before any page).
    const std::string& currentURL() const { return pageURL_; }
    const std::string& html() const { return html_; }
    const std::string& text() const { return text_; }
    const std::string& title() const { return title_; }
    const std::vector<WebLink>& links() const { return links_; }
    const std::vector<WebNavigation>& navigations() const { return navigations_; }

    // Records the script and answers what the screens read: "document.title",
    // the document's height ("document.body.scrollHeight": 16 points of body
    // margin and 20 per line of the page's text), its text, HTML and address;
    // an answer set by setScriptAnswer wins; anything else answers "".
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }
    void setScriptAnswer(const std::string& script, std::string answer);
    // The height a browser would give the page's content.
    int contentHeight() const;

    // Largest page kept; a larger one fails to load.
    static constexpr std::size_t kMaxPageBytes = 16u * 1024u * 1024u;
    // The first line of a page kept but too long to read whole
    // (HtmlLimits::maxPageBytes): its start shows below it.
    static constexpr const char* kLongPageNote = "页面过长，仅显示部分内容";
    // The first line of a page whose reading stopped at one of the parser's
    // limits (HtmlLimits: depth, attributes, memory) before its end.
    static constexpr const char* kStoppedPageNote = "页面过于复杂，仅显示部分内容";

    void layoutSubviews() override;

  private:
    struct PageTransfer;

    // `historyTarget`: the entry of the history a back or forward step goes to.
    void navigate(const URLRequest& request, WebViewNavigationType type,
                  std::optional<std::size_t> historyTarget = std::nullopt);
    void goTo(std::size_t index);
    // The page that shows takes its place in the history.
    void recordInHistory(const std::string& url);
    void fetch(const URLRequest& request);
    // Ends a load under way; `tellDelegate` reports it as cancelled.
    void cancelLoad(bool tellDelegate);
    // `refused`: the page's server sent it where it may not go.
    void finishTransfer(std::uint64_t load, int curlCode, bool refused);
    // A fetched page's status, type and body: the page, or the failure.
    void finishPage(const PageTransfer& transfer, long status, const std::string& contentType,
                    const std::string& url);
    void showPage(const std::string& body, const std::string& contentType, const std::string& url);
    void fail(WebError error);
    void postToDelegate(std::uint64_t load, std::function<void(WebView&, WebViewDelegate&)> call);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    URLRequest request_;
    bool loading_ = false;
    std::uint64_t load_ = 0;  // the load under way; callbacks of earlier ones are dropped
    std::shared_ptr<PageTransfer> transfer_;
    std::string pageURL_;
    std::string html_;
    std::string text_;
    std::string title_;
    std::vector<WebLink> links_;
    std::vector<WebNavigation> navigations_;
    std::vector<std::string> scripts_;
    std::map<std::string, std::string> scriptAnswers_;
    std::vector<URLRequest> history_;
    std::size_t historyIndex_ = 0;
    // How the load under way came about, and where in the history it goes.
    WebViewNavigationType loadType_ = WebViewNavigationType::Other;
    std::optional<std::size_t> loadHistoryTarget_;
};

}  // namespace platform
