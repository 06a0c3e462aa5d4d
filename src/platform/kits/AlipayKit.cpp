/*
 * Turns the payment app's return address into a result dictionary. One shared object keeps every
 * order, the one callback still waiting, and logs of answered and processed results that state()
 * reports. A payment ends once: answerPendingPayment or processOrderWithPaymentResult clears the
 * waiting callback. Each of them posts its own callback to the main loop rather than calling it
 * directly.
 */
#include "platform/kits/AlipayKit.h"

#include <utility>

#include "platform/core/JsonText.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/UrlParts.h"
#include "platform/net/UrlDecoding.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// A result value as text; objects, arrays and nulls are no result value.
std::optional<std::string> textOf(const Json& value) {
    // Numbers and booleans keep their JSON text: 9000 gives "9000", true gives "true".
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float() ||
        value.is_boolean()) {
        return value.dump();
    }
    return std::nullopt;
}

void addIfPresent(Json& result, const char* key, const std::optional<std::string>& value) {
    if (value) result[key] = *value;
}

Json resultFromJson(const Json& object) {
    // The app's own form nests the result in "memo"; a flat object is read as it is.
    const Json& source =
        object.contains("memo") && object["memo"].is_object() ? object["memo"] : object;
    std::optional<std::string> status;
    if (source.contains("resultStatus")) status = textOf(source["resultStatus"]);
    // The capitalised key is also tried when "resultStatus" exists but holds an object, array or
    // null.
    if (!status && source.contains("ResultStatus")) status = textOf(source["ResultStatus"]);
    Json result = Json::object();
    addIfPresent(result, "resultStatus", status);
    // When the source is the nested memo object, this reads that object's own "memo" key.
    if (source.contains("memo")) addIfPresent(result, "memo", textOf(source["memo"]));
    if (source.contains("result")) addIfPresent(result, "result", textOf(source["result"]));
    return result;
}

Json resultFromFields(std::string_view text) {
    std::optional<std::string> status, memo, value;
    for (auto& [name, field] : parseFormFields(text)) {
        // A repeated field overwrites the earlier one, so the last status of either spelling wins.
        if (name == "resultStatus" || name == "ResultStatus") status = field;
        if (name == "memo") memo = field;
        if (name == "result") value = field;
    }
    Json result = Json::object();
    addIfPresent(result, "resultStatus", status);
    addIfPresent(result, "memo", memo);
    addIfPresent(result, "result", value);
    return result;
}

}  // namespace

Json alipayResultFromURL(const std::string& url) {
    const UrlParts parts = splitUrl(url);
    // The query wins whenever it is non-empty; the fragment is read only when there is no query
    // text.
    const std::string& carried = parts.query.empty() ? parts.fragment : parts.query;
    if (carried.empty()) return Json::object();
    const Json parsed = parseJson(percentDecode(carried));
    if (!parsed.is_discarded() && parsed.is_object()) return resultFromJson(parsed);
    // Anything that does not parse as a JSON object is read as fields, from the text before
    // percent-decoding.
    return resultFromFields(carried);
}

AlipayKit& AlipayKit::shared() {
    static AlipayKit kit;
    return kit;
}

void AlipayKit::payOrder(const std::string& orderString, const std::string& scheme,
                         ResultCallback callback) {
    // Orders are only appended, never removed, until reset().
    orders_.push_back(Order{orderString, scheme});
    // Only the latest order can still finish inside the client.
    pending_ = std::move(callback);
}

bool AlipayKit::answerPendingPayment(const Json& resultDic) {
    if (!pending_) return false;
    // The callback is taken out and cleared before posting, so a second answer for the same
    // payment answers false. A null callback still counts as waiting: it is recorded, but nothing
    // is posted.
    ResultCallback callback = std::move(*pending_);
    pending_.reset();
    answered_.push_back(resultDic);
    if (callback) RunLoop::main().post([callback, resultDic] { callback(resultDic); });
    return true;
}

void AlipayKit::processOrderWithPaymentResult(const std::string& url, ResultCallback callback) {
    // The app has answered the payment: it ends no second time inside the client.
    pending_.reset();
    Json result = alipayResultFromURL(url);
    // Every address is logged with its result, even one that yields an empty dictionary.
    processed_.push_back({{"url", url}, {"result", result}});
    if (callback) {
        RunLoop::main().post(
            [callback = std::move(callback), result = std::move(result)] { callback(result); });
    }
}

Json AlipayKit::state() const {
    Json orders = Json::array();
    for (const Order& order : orders_) {
        orders.push_back({{"orderString", order.orderString}, {"scheme", order.scheme}});
    }
    return Json{{"orders", orders},
                {"pendingPayment", pending_.has_value()},
                {"answeredPayments", answered_},
                {"processedURLs", processed_}};
}

// Assigning a fresh object drops any waiting callback without calling it and clears all logs.
void AlipayKit::reset() {
    *this = AlipayKit();
}

}  // namespace platform
