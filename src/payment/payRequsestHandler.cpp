#include "payment/payRequsestHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <openssl/crypto.h>

#include "foundation/AppSettings.h"
#include "foundation/QV_UIAlertView.h"
#include "foundation/StoreOperations.h"
#include "foundation/Value.h"
#include "payment/WXUtil.h"
#include "payment/XMLHelper.h"
#include "payment/getIPhoneIP.h"

namespace {

using Json = nlohmann::ordered_json;

// Character order, with runs of digits compared by their numeric value.
bool numericLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && digit(a[ei])) ++ei;
            while (ej < b.size() && digit(b[ej])) ++ej;
            std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
            while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

long long feeInFen(const std::string& amount) {
    std::size_t i = 0;
    while (i < amount.size() && std::isspace(static_cast<unsigned char>(amount[i]))) ++i;
    bool negative = false;
    if (i < amount.size() && (amount[i] == '+' || amount[i] == '-')) negative = amount[i++] == '-';
    long long fen = 0;
    for (; i < amount.size() && std::isdigit(static_cast<unsigned char>(amount[i])); ++i) {
        if (fen > 9'000'000'000'000'000LL / 10) return 0;  // no real order is that large
        fen = fen * 10 + (amount[i] - '0');
    }
    fen *= 100;
    if (i < amount.size() && amount[i] == '.') {
        ++i;
        for (int place = 10; place >= 1 && i < amount.size() && std::isdigit(static_cast<unsigned char>(amount[i]));
             place /= 10, ++i) {
            fen += (amount[i] - '0') * place;
        }
    }
    return negative ? -fen : fen;
}

payRequsestHandler::~payRequsestHandler() { OPENSSL_cleanse(spkey.data(), spkey.size()); }

bool payRequsestHandler::init(const std::string& appId, const std::string& mchId) {
    payUrl = AppSettings::shared().string("WeChatPayURL", kDefaultPayURL);
    setKey(AppSettings::shared().string("WeChatApiKey", ""));
    debugInfo.clear();
    appid = appId;
    mchid = mchId;
    return true;
}

void payRequsestHandler::setKey(const std::string& key) {
    OPENSSL_cleanse(spkey.data(), spkey.size());
    spkey = key;
}

std::string payRequsestHandler::getDebugifo() {
    std::string info = std::move(debugInfo);
    debugInfo.clear();
    return info;
}

std::string payRequsestHandler::createMd5Sign(const Json& dict) {
    std::vector<std::string> keys;
    if (dict.is_object()) {
        for (const auto& [key, value] : dict.items()) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end(), numericLess);
    std::string contentString;
    for (const auto& key : keys) {
        const std::string value = textAt(dict, key);
        if (value.empty() || key == "sign" || key == "key") continue;
        contentString += key + "=" + value + "&";
    }
    const std::string signature = WXUtil::md5(contentString + "key=" + spkey);
    debugInfo += "MD5签名字符串：\n" + contentString + "key=***\n\n";
    return signature;
}

std::string payRequsestHandler::genPackage(const Json& dict) {
    const std::string sign = createMd5Sign(dict);
    std::string body = "<xml>\n";
    if (dict.is_object()) {
        for (const auto& [key, value] : dict.items()) {
            body += "<" + key + ">" + xmlEscaped(textOf(value)) + "</" + key + ">\n";
        }
    }
    body += "<sign>" + sign + "</sign>\n</xml>";
    return body;
}

std::optional<std::string> payRequsestHandler::sendPrepay(const Json& dict) {
    const std::string send = genPackage(dict);
    debugInfo += "API链接:" + payUrl + "\n";
    debugInfo += "发送的xml:" + send + "\n";
    const auto reply = WXUtil::httpSend(payUrl, "POST", send, requestKindOf(kUnifiedOrder));
    debugInfo += "服务器返回：\n" + reply.value_or("(null)") + "\n\n";

    XMLHelper xml;
    xml.startParse(reply.value_or(""));
    const Json& resParams = xml.getDict();
    if (textAt(resParams, "return_code") != "SUCCESS") {
        last_errcode = 2;
        debugInfo += "接口返回错误！！！\n";
        return std::nullopt;
    }
    const std::string sign = createMd5Sign(resParams);
    const std::string sent = textAt(resParams, "sign");
    if (sign != sent) {
        last_errcode = 1;
        debugInfo += "gen_sign=" + sign + "\n   _sign=" + sent + "\n";
        debugInfo += "服务器返回签名验证错误！！！\n";
        return std::nullopt;
    }
    if (textAt(resParams, "result_code") != "SUCCESS") return std::nullopt;
    debugInfo += "获取预支付交易标示成功！\n";
    return textAt(resParams, "prepay_id");
}

std::optional<Json> payRequsestHandler::sendPay_demoWithDict(const Json& dict) {
    const auto addresses = getIPhoneIP::getIpAddresses();
    const std::string deviceAddress =
        addresses && !addresses->empty() ? addresses->front() : getIPhoneIP::getIPAddress();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::string noncestr = std::to_string(std::rand());

    Json packageParams = Json::object();
    packageParams["appid"] = appid;
    packageParams["mch_id"] = mchid;
    packageParams["device_info"] = "APP-001";
    packageParams["nonce_str"] = noncestr;
    packageParams["trade_type"] = "APP";
    packageParams["body"] = textAt(dict, "order_title");
    packageParams["notify_url"] = textAt(dict, "call_api_url");
    packageParams["out_trade_no"] = textAt(dict, "pay_sn");
    packageParams["spbill_create_ip"] = deviceAddress;
    packageParams["total_fee"] = std::to_string(feeInFen(textAt(dict, "order_total")));

    const auto prepayId = sendPrepay(packageParams);
    if (!prepayId) {
        debugInfo += "获取prepayid失败！\n";
        return std::nullopt;
    }
    const std::string timestamp = std::to_string(static_cast<long>(std::time(nullptr)));
    Json signParams = Json::object();
    signParams["appid"] = appid;
    signParams["noncestr"] = WXUtil::md5(timestamp);
    signParams["package"] = "Sign=WXPay";
    signParams["partnerid"] = mchid;
    signParams["timestamp"] = timestamp;
    signParams["prepayid"] = *prepayId;
    const std::string sign = createMd5Sign(signParams);
    signParams["sign"] = sign;
    debugInfo += "第二步签名成功，sign＝" + sign + "\n";
    return signParams;
}

void payRequsestHandler::alert(const std::string& title, const std::string& msg) {
    QV_UIAlertView::showMessage(msg, title, "OK", std::nullopt);
}
