/*
 * Drives a web view's page loads. Each navigation is put to the delegate and recorded in
 * navigations_. When it is allowed and is a web address, it is fetched through libcurl on the main
 * run loop, or answered by localNetwork() when one is installed. A load is identified by the
 * counter load_: every posted callback carries the number its load started with and does nothing
 * once a later load or a cancel has moved the counter on. A finished transfer passes through
 * finishTransfer and finishPage to either fail or showPage, which parses the body, records the
 * page in history and tells the delegate. Scripts are answered from the stored page.
 */
#include "platform/web/WebView.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/Transfer.h"
#include "platform/web/WebURL.h"

namespace platform {

namespace {

// The phone's error codes for the failures a page load can meet.
constexpr int kCancelled = -999;
constexpr int kBadURL = -1000;
constexpr int kTimedOut = -1001;
constexpr int kCannotConnect = -1004;
constexpr int kBadServerResponse = -1011;
constexpr int kTooLarge = -1103;

// Lowercases ASCII letters only; every other byte, UTF-8 sequences included, passes through
// unchanged, so media types compare without regard to case.
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return text;
}

// Scripts are matched without surrounding blanks and trailing semicolons.
std::string normalizedScript(const std::string& script) {
    // Trims blanks from the front and blanks or semicolons from the back, so " document.title ;; "
    // becomes "document.title"; an all-blank script becomes empty.
    std::size_t start = 0;
    std::size_t end = script.size();
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (start < end && blank(script[start])) ++start;
    while (end > start && (blank(script[end - 1]) || script[end - 1] == ';')) --end;
    return script.substr(start, end - start);
}

// The console gets the address without its query: it may carry member ids.
std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// Why a page shows only its start: the HTML parser stopped at a limit.
std::string stopDescription(HtmlReading reading) {
    // Whole and CutAtSize fall through to the default text; showPage logs only the other stops, so
    // just the parser-limit cases get a specific description.
    switch (reading) {
        case HtmlReading::StoppedAtDepth:
            return "read up to the element nested past the depth limit";
        case HtmlReading::StoppedAtAttributes:
            return "read up to the tag past the attributes limit";
        case HtmlReading::StoppedAtMemory:
            return "read up to the parser's memory limit";
        case HtmlReading::Whole:
        case HtmlReading::CutAtSize:
            break;
    }
    return "read whole";
}

// A screen's fault must not take the main loop down with it.
template <class F>
void guarded(const char* what, F&& call) {
    // An exception of any type is caught and logged, and the caller carries on as if the call had
    // returned normally.
    try {
        call();
    } catch (...) {
        Log::error(std::string("web view: a delegate threw in ") + what + "; ignored");
    }
}

}  // namespace

// The trailing return covers values outside the enum's named cases.
const char* webViewNavigationTypeName(WebViewNavigationType type) {
    switch (type) {
        case WebViewNavigationType::LinkClicked:
            return "linkClicked";
        case WebViewNavigationType::FormSubmitted:
            return "formSubmitted";
        case WebViewNavigationType::BackForward:
            return "backForward";
        case WebViewNavigationType::Reload:
            return "reload";
        case WebViewNavigationType::FormResubmitted:
            return "formResubmitted";
        case WebViewNavigationType::Other:
            return "other";
    }
    return "other";
}

// One page fetch's libcurl state.
struct WebView::PageTransfer {
    // curl_easy_init may return null; fetch checks for that before using the handle, and the
    // destructor frees only what was created.
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::string url;
    // The body starts empty with a cap of kMaxPageBytes; its tooLarge flag is read by
    // finishTransfer and finishPage.
    ReplyBody body{{}, kMaxPageBytes};
    // Set only on the libcurl path; the local-network path leaves it null.
    std::unique_ptr<RequestSending> sending;

    PageTransfer() = default;
    ~PageTransfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
    // The destructor frees the handle and the header list, so copies are deleted to keep them from
    // being freed twice.
    PageTransfer(const PageTransfer&) = delete;
    PageTransfer& operator=(const PageTransfer&) = delete;
};

// The scroll view fills the frame from the origin; layoutSubviews keeps it matched to bounds
// afterwards.
WebView::WebView(Rect frame) : View(frame), scrollView_(std::make_shared<ScrollView>()) {
    scrollView_->setFrame(Rect(0, 0, frame.width(), frame.height()));
    addSubview(scrollView_);
}

WebView::~WebView() {
    // The loop must not finish a fetch for a page that is gone.
    if (transfer_ && transfer_->easy) RunLoop::main().removeTransfer(transfer_->easy);
}

void WebView::layoutSubviews() {
    scrollView_->setFrame(bounds());
    // The content size follows the text's line count, so the scroll range changes with each page
    // shown.
    scrollView_->setContentSize(Size{bounds().width(), static_cast<double>(contentHeight())});
}

void WebView::loadRequest(const URLRequest& request) {
    navigate(request, WebViewNavigationType::Other);
}

bool WebView::tapLink(const std::string& url) {
    // Relative addresses resolve against the page shown after redirects or, before any page has
    // shown, against the last request.
    const std::string base = pageURL_.empty() ? request_.url : pageURL_;
    const std::size_t before = navigations_.size();
    navigate(URLRequest{resolveURL(base, url)}, WebViewNavigationType::LinkClicked);
    // The entry navigate appended sits at index `before`; its allowed flag holds the delegate's
    // answer.
    return navigations_.size() > before && navigations_[before].allowed;
}

void WebView::reload() {
    // Nothing has been requested yet, so there is nothing to reload.
    if (request_.url.empty()) return;
    navigate(request_, WebViewNavigationType::Reload);
}

void WebView::goBack() {
    if (canGoBack()) goTo(historyIndex_ - 1);
}

void WebView::goForward() {
    if (canGoForward()) goTo(historyIndex_ + 1);
}

void WebView::goTo(std::size_t index) {
    // The index travels as the history target, so recordInHistory moves historyIndex_ there only
    // once the page actually shows.
    const URLRequest entry = history_[index];
    navigate(entry, WebViewNavigationType::BackForward, index);
}

std::vector<std::string> WebView::backForwardList() const {
    std::vector<std::string> urls;
    for (const auto& entry : history_) urls.push_back(entry.url);
    return urls;
}

// Keeps the request's cache policy and timeout but records the address the page ended at. A back
// or forward load replaces its target entry and moves the index there; a reload replaces the
// current entry; any other load drops the entries after the current one and appends. Example:
// history [A,B,C] at index 0 plus a link to D gives [A,D] at index 1.
void WebView::recordInHistory(const std::string& url) {
    URLRequest entry = request_;
    entry.url = url;
    // A target outside the history falls through to the append case.
    if (loadType_ == WebViewNavigationType::BackForward && loadHistoryTarget_ &&
        *loadHistoryTarget_ < history_.size()) {
        historyIndex_ = *loadHistoryTarget_;
        history_[historyIndex_] = entry;
    } else if (loadType_ == WebViewNavigationType::Reload && !history_.empty()) {
        history_[historyIndex_] = entry;
    } else {
        if (!history_.empty()) history_.resize(historyIndex_ + 1);
        history_.push_back(entry);
        historyIndex_ = history_.size() - 1;
    }
}

void WebView::navigate(const URLRequest& request, WebViewNavigationType type,
                       std::optional<std::size_t> historyTarget) {
    // Every call appends a record first, so navigations() lists refused and non-web requests too;
    // without a delegate the load is allowed.
    navigations_.push_back(WebNavigation{request.url, type, false, false});
    const std::size_t index = navigations_.size() - 1;
    bool allowed = true;
    if (auto delegate = delegate_.lock()) {
        allowed = delegate->shouldStartLoadWithRequest(*this, request, type);
    }
    navigations_[index].allowed = allowed;
    // Only web addresses are fetched; the app's own and other apps' addresses
    // were the delegate's to act on.
    if (!allowed || !isWebScheme(request.url)) return;
    // loadType_ and loadHistoryTarget_ stay set until the page shows, when recordInHistory reads
    // them to decide where the page goes.
    navigations_[index].loaded = true;
    loadType_ = type;
    loadHistoryTarget_ = historyTarget;
    fetch(request);
}

void WebView::fetch(const URLRequest& request) {
    // Any load under way is cancelled first, with a cancellation posted to the delegate and load_
    // bumped so that load's queued callbacks are dropped.
    cancelLoad(true);
    request_ = request;
    auto transfer = std::make_shared<PageTransfer>();
    transfer->url = request.url;
    CURL* easy = transfer->easy;
    // When no handle can be created, the load fails at once, before a start is posted.
    if (easy == nullptr) {
        fail(WebError{WebError::Kind::CannotConnect, kCannotConnect, 0, request.url,
                      "could not create a transfer"});
        return;
    }
    loading_ = true;
    // The number taken here goes with every callback of this fetch; once a later cancel or load
    // changes load_, those callbacks do nothing.
    const std::uint64_t load = ++load_;
    postToDelegate(
        load, [](WebView& view, WebViewDelegate& delegate) { delegate.webViewDidStartLoad(view); });
    configureTransfer(easy, request.url, request.timeoutInterval, transfer->body);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // An empty encoding string has libcurl offer every encoding it supports and decode the body
    // itself.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    transfer->headers =
        curl_slist_append(transfer->headers, "Accept: text/html,application/xhtml+xml,*/*;q=0.8");
    // Only these two policies send no-cache headers; the others add nothing, as the view keeps no
    // cache of its own.
    if (request.cachePolicy == URLRequestCachePolicy::ReloadIgnoringLocalAndRemoteCacheData ||
        request.cachePolicy == URLRequestCachePolicy::ReloadRevalidatingCacheData) {
        transfer->headers = curl_slist_append(transfer->headers, "Cache-Control: no-cache");
        transfer->headers = curl_slist_append(transfer->headers, "Pragma: no-cache");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // Callbacks compare their transfer against transfer_ to recognise that they belong to the
    // current fetch.
    transfer_ = transfer;
    std::weak_ptr<View> weakSelf = weak_from_this();
    // With a local network installed, the page is answered by it on a later loop turn instead of
    // by libcurl, under the same kMaxPageBytes cap.
    if (const LocalNetwork& network = localNetwork()) {
        RunLoop::main().post([weakSelf, transfer, load, network] {
            auto self = std::static_pointer_cast<WebView>(weakSelf.lock());
            if (!self || self->transfer_ != transfer) return;
            // transfer_ is cleared before the load check, so the transfer is released even when
            // its load has been superseded.
            self->transfer_.reset();
            if (load != self->load_ || !self->loading_) return;
            LocalReply answer = network("GET", transfer->url, "", RequestKind::Read);
            // A body over the limit is discarded rather than cut, and finishPage then fails with
            // TooLarge.
            transfer->body.tooLarge = answer.body.size() > transfer->body.limit;
            if (!transfer->body.tooLarge) transfer->body.bytes = std::move(answer.body);
            self->finishPage(*transfer, answer.status, answer.contentType, transfer->url);
        });
        return;
    }
    // A page is a read, and its redirects are judged as a store request's:
    // the home's page carries the member's id in its address.
    // Its time limit runs from the tap, the wait for a connection included:
    // a page asked for with 15 s has its answer or its hint within them.
    transfer->sending =
        std::make_unique<RequestSending>(easy, RequestKind::Read, "GET", transfer->url, request.timeoutInterval);
    transfer->sending->limitFromNow();
    // The view is held weakly, so a fetch does not keep a closed view alive; the transfer check
    // drops a completion for a fetch that has already been replaced.
    auto finished = [weakSelf, transfer, load](CURLcode code, bool refused) {
        auto self = std::static_pointer_cast<WebView>(weakSelf.lock());
        if (!self || self->transfer_ != transfer) return;
        self->finishTransfer(load, static_cast<int>(code), refused);
    };
    sendRequest(RunLoop::main(), RunLoop::TransferKind::Request, *transfer->sending, transfer->body,
                std::move(finished));
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // An empty base address becomes about:blank, and that is what the delegate is asked about.
    const std::string url = baseURL.empty() ? "about:blank" : baseURL;
    navigations_.push_back(WebNavigation{url, WebViewNavigationType::Other, false, false});
    const std::size_t index = navigations_.size() - 1;
    bool allowed = true;
    if (auto delegate = delegate_.lock()) {
        allowed = delegate->shouldStartLoadWithRequest(*this, URLRequest{url},
                                                       WebViewNavigationType::Other);
    }
    navigations_[index].allowed = allowed;
    // A refused load leaves the page shown and any load under way untouched.
    if (!allowed) return;
    navigations_[index].loaded = true;

    // This path never fetches: the load counts as Other with no history target, so the shown page
    // is appended to the history.
    cancelLoad(true);
    request_ = URLRequest{url};
    loadType_ = WebViewNavigationType::Other;
    loadHistoryTarget_.reset();
    loading_ = true;
    const std::uint64_t load = ++load_;
    postToDelegate(
        load, [](WebView& view, WebViewDelegate& delegate) { delegate.webViewDidStartLoad(view); });
    // The page appears when the loop comes round, as a fetched one would.
    std::weak_ptr<View> weakSelf = weak_from_this();
    // The HTML is captured by value, so the caller's string need not outlive this call.
    RunLoop::main().post([weakSelf, load, html, url] {
        auto self = std::static_pointer_cast<WebView>(weakSelf.lock());
        if (!self || self->load_ != load || !self->loading_) return;
        // The screen's text is the page's characters already, whatever
        // charset its markup still names.
        self->showPage(html, "text/html; charset=utf-8", url);
    });
}

void WebView::stopLoading() {
    cancelLoad(false);
}

void WebView::cancelLoad(bool tellDelegate) {
    // Does nothing when no load is under way, so a second call, or a cancel after the page showed,
    // tells the delegate nothing.
    if (!loading_) return;
    loading_ = false;
    ++load_;  // drops the start and finish still on their way
    const std::string url = request_.url;
    if (transfer_) {
        // Moving out of transfer_ clears it, so a completion still queued fails its transfer
        // check; removeTransfer takes the handle off the main loop.
        auto transfer = std::move(transfer_);
        if (transfer->easy) RunLoop::main().removeTransfer(transfer->easy);
    }
    if (tellDelegate) {
        // The phone reports a page left half-loaded for a new one as cancelled.
        postToDelegate(0, [url](WebView& view, WebViewDelegate& delegate) {
            delegate.didFailLoadWithError(
                view, WebError{WebError::Kind::Cancelled, kCancelled, 0, url, "cancelled"});
        });
    }
}

void WebView::finishTransfer(std::uint64_t load, int curlCode, bool refused) {
    // transfer_ is cleared first, whatever the outcome.
    auto transfer = std::move(transfer_);
    if (load != load_ || !loading_) return;
    const auto code = static_cast<CURLcode>(curlCode);
    const std::string& url = transfer->url;
    // Checks run in a fixed order: refused redirect, size, timeout, malformed address, then any
    // other libcurl error. Only a clean transfer reads the status, and an over-limit body with
    // CURLE_OK still fails as TooLarge.
    if (refused) {
        fail(WebError{WebError::Kind::CannotConnect, kCannotConnect, 0, url,
                      "redirected where it may not go; not followed"});
        return;
    }
    if (transfer->body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        fail(WebError{WebError::Kind::TooLarge, kTooLarge, 0, url, "page too large"});
        return;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        fail(WebError{WebError::Kind::TimedOut, kTimedOut, 0, url, curl_easy_strerror(code)});
        return;
    }
    if (code == CURLE_URL_MALFORMAT) {
        fail(WebError{WebError::Kind::BadURL, kBadURL, 0, url, curl_easy_strerror(code)});
        return;
    }
    if (code != CURLE_OK) {
        fail(WebError{WebError::Kind::CannotConnect, kCannotConnect, 0, url,
                      curl_easy_strerror(code)});
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    const char* type = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_TYPE, &type);
    // The address passed on comes from the sending, not from the original request.
    finishPage(*transfer, status, type ? type : "", transfer->sending->url());
}

void WebView::finishPage(const PageTransfer& transfer, long status, const std::string& contentType,
                         const std::string& url) {
    // The local-network path reaches here without finishTransfer, so the size check is made here
    // as well.
    if (transfer.body.tooLarge) {
        fail(WebError{WebError::Kind::TooLarge, kTooLarge, 0, url, "page too large"});
        return;
    }
    // Any status outside 200–299 fails with the status kept, for example 304 or 404.
    if (status < 200 || status > 299) {
        fail(WebError{WebError::Kind::BadStatus, kBadServerResponse, status, url,
                      "HTTP status " + std::to_string(status)});
        return;
    }
    showPage(transfer.body.bytes, contentType, url);
}

void WebView::showPage(const std::string& body, const std::string& contentType,
                       const std::string& url) {
    // Only the media type before ';' is compared, lowercased: "Text/HTML; charset=utf-8" gives
    // "text/html".
    const std::string type = lowercase(contentType.substr(0, contentType.find(';')));
    pageURL_ = url;
    // History changes only when a page shows, so a failed load leaves it as it was.
    recordInHistory(url);
    links_.clear();
    title_.clear();
    html_.clear();
    // rfind at 0 tests for a prefix. Plain text is shown as is, with no HTML, title or links; an
    // empty type, or one naming html or xml, is parsed; anything else shows no text.
    if (type.rfind("text/plain", 0) == 0) {
        text_ = body;
    } else if (type.empty() || type.find("html") != std::string::npos ||
               type.find("xml") != std::string::npos) {
        // The full content type, charset included, goes to the parser, with default limits.
        HtmlDocument document = parseHtml(body, url, {}, contentType);
        html_ = body;
        text_ = std::move(document.text);
        if (document.reading != HtmlReading::Whole) {
            // A cut at the size limit is not logged, while other stops are logged without the
            // query; either way a note line precedes any text read.
            const bool cut = document.reading == HtmlReading::CutAtSize;
            if (!cut) Log::info("web view: " + withoutQuery(url) + ": " + stopDescription(document.reading));
            text_ = std::string(cut ? kLongPageNote : kStoppedPageNote) + (text_.empty() ? "" : "\n") + text_;
        }
        title_ = std::move(document.title);
        links_ = std::move(document.links);
    } else {
        text_.clear();  // a picture or a file: nothing to read
    }
    // loading_ is cleared before the delegate hears, so isLoading() is false inside
    // webViewDidFinishLoad, which is called directly rather than posted.
    loading_ = false;
    setNeedsLayout();
    if (auto delegate = delegate_.lock()) {
        guarded("webViewDidFinishLoad", [&] { delegate->webViewDidFinishLoad(*this); });
    }
}

void WebView::fail(WebError error) {
    // Failures reach the delegate within this call, not on a later loop turn.
    loading_ = false;
    Log::error("web view: " + withoutQuery(error.url) + ": " + error.description);
    if (auto delegate = delegate_.lock()) {
        guarded("didFailLoadWithError", [&] { delegate->didFailLoadWithError(*this, error); });
    }
}

void WebView::postToDelegate(std::uint64_t load,
                             std::function<void(WebView&, WebViewDelegate&)> call) {
    // Delivery happens on a later loop turn, and the delegate is looked up only then. Load 0 skips
    // the load check; any other number is dropped once load_ has moved past it, e.g. a start
    // posted for load 3 is dropped after a cancel sets load_ to 4.
    std::weak_ptr<View> weakSelf = weak_from_this();
    RunLoop::main().post([weakSelf, load, call = std::move(call)] {
        auto self = std::static_pointer_cast<WebView>(weakSelf.lock());
        if (!self || (load != 0 && self->load_ != load)) return;
        if (auto delegate = self->delegate_.lock()) {
            guarded("a load callback", [&] { call(*self, *delegate); });
        }
    });
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    // Every script is recorded, answered or not. Lookup order: an answer set for the exact text,
    // then for the trimmed text, then the built-in expressions, then "".
    scripts_.push_back(script);
    if (auto it = scriptAnswers_.find(script); it != scriptAnswers_.end()) return it->second;
    const std::string key = normalizedScript(script);
    if (auto it = scriptAnswers_.find(key); it != scriptAnswers_.end()) return it->second;
    if (key == "document.title") return title_;
    if (key == "document.body.scrollHeight" || key == "document.body.offsetHeight" ||
        key == "document.documentElement.scrollHeight" ||
        key == "document.documentElement.offsetHeight") {
        // The height comes back as decimal text, e.g. "76" for a page of three lines.
        return std::to_string(contentHeight());
    }
    if (key == "document.body.innerText" || key == "document.body.textContent" ||
        key == "document.documentElement.innerText") {
        return text_;
    }
    if (key == "document.documentElement.outerHTML") return html_;
    if (key == "document.URL" || key == "document.location.href" || key == "window.location.href" ||
        key == "location.href") {
        return pageURL_;
    }
    return "";
}

void WebView::setScriptAnswer(const std::string& script, std::string answer) {
    // Keys are stored trimmed, so "document.title;" and " document.title" share one answer, and
    // that answer wins over the built-in one.
    scriptAnswers_[normalizedScript(script)] = std::move(answer);
}

int WebView::contentHeight() const {
    // Zero before any page shows. Otherwise the result is 16 plus 20 per line, counting newlines
    // plus one: empty text gives 16, "a\nb" gives 56.
    if (pageURL_.empty()) return 0;
    const long lines = text_.empty() ? 0 : 1 + std::count(text_.begin(), text_.end(), '\n');
    return static_cast<int>(16 + 20 * lines);
}

}  // namespace platform
