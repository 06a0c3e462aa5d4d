#pragma once

#include <optional>
#include <string>

#include "platform/net/Transfer.h"

// What each of the store's operations does there, in one table: a promise
// changes something at the store (an order, a payment, the cart, a coupon
// exchanged, an evaluation, an after-sales case, an address, a favourite,
// the member's profile and baby, a registration, a password or a binding, a
// message marked read, a verification code sent); a read only answers (lists,
// details, summaries, a sign-in). A promise goes once at most whatever its
// method, on a connection of its own; a read goes again on a new connection
// where its connection went under it (see platform::RequestSending).
//
// Operations are named as the store's log names them: "act/op" on the main
// interface ("member_buy/buy_step2"), "act" alone where there is no "op"
// ("goods_class"), the reqCode on the second interface ("0301"), and
// kUnifiedOrder for WeChat Pay's order request.

// WeChat Pay's unified order, which the client sends to WeChat itself.
inline constexpr const char* kUnifiedOrder = "pay/unifiedorder";

// How the table classifies `operation`; nullopt when it does not name it.
std::optional<platform::RequestKind> classifiedKind(const std::string& operation);

// How the client sends `operation`: an operation the table does not name is
// a promise, the safe side.
platform::RequestKind requestKindOf(const std::string& operation);
