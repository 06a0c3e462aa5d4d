#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The client-side variant of the store server's WeChat step: asks WeChat
// Pay's unified-order interface for a prepay id, checks the reply's MD5
// signature and builds, and signs, the fields the WeChat app needs. It puts
// the merchant's API key in the client, which the live road never does (the
// server signs there); nothing in the shop calls it. The key comes only from
// the settings ("WeChatApiKey"), the address from "WeChatPayURL". Every call
// blocks on the network (5 s at most): not for the main thread.
class payRequsestHandler {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kDefaultPayURL = "https://api.mch.weixin.qq.com/pay/unifiedorder";

    std::string payUrl;
    std::string appid;
    std::string mchid;
    // A running log of the last steps; the API key shows as "***".
    std::string debugInfo;
    // 0; 1 a reply's signature did not match; 2 the interface refused.
    long last_errcode = 0;

    // init:mch_id:
    bool init(const std::string& appId, const std::string& mchId);
    void setKey(const std::string& key);
    std::string getDebugifo();
    long getLasterrCode() const { return last_errcode; }

    // The MD5 signature of the non-empty values in key order (digit runs by
    // value), "sign" and "key" left out, the API key last.
    std::string createMd5Sign(const Json& dict);
    // The request body: every pair in the dictionary's order, values
    // XML-escaped, then the signature.
    std::string genPackage(const Json& dict);
    std::optional<std::string> sendPrepay(const Json& dict);
    // From "order_title", "order_total", "call_api_url" and "pay_sn": the
    // signed fields for the WeChat app, or nullopt.
    std::optional<Json> sendPay_demoWithDict(const Json& dict);
    // The platform alert with "OK".
    void alert(const std::string& title, const std::string& msg);

    ~payRequsestHandler();

private:
    std::string spkey;
};

// The amount in fen of a decimal yuan text: exact, fractions of a fen cut off
// ("0.53" → 53, "1" → 100).
long long feeInFen(const std::string& amount);
