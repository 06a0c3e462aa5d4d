/*
 * Reads one coupon from a member-list entry and turns the server's member state into an int.
 * fromMemberList copies four text fields by key and hands the state value to memberState.
 * memberState saturates numbers to the int range. It accepts a string only when startsWithNumber
 * finds a digit after the leading blanks and one optional sign.
 */
#include "member/CouponsListModel.h"

#include <cctype>
#include <limits>

#include "foundation/Value.h"

std::shared_ptr<CouponsListModel> CouponsListModel::fromMemberList(const Json& entry) {
    auto coupon = create();
    coupon->cdId = textAt(entry, "voucher_t_id");
    coupon->acount = textAt(entry, "voucher_t_price");
    coupon->str1 = textAt(entry, "voucher_t_title");
    coupon->str2 = textAt(entry, "voucher_t_end_date");
    coupon->status = memberState(valueAt(entry, "voucher_member_state"));
    return coupon;
}

namespace {

// Saturates instead of wrapping: 5000000000 gives 2147483647, and -5000000000 gives -2147483648.
int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Whether the text begins with a number as the lenient reading takes one:
// blanks, an optional sign, then a digit.
bool startsWithNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Examples: " -3x" passes, while "+", "" and "x1" do not.
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

}  // namespace

// A null pointer means the key was absent, which reads as 0 (exchangeable). A JSON null is neither
// a number nor a string, so it gives nullopt.
std::optional<int> CouponsListModel::memberState(const Json* value) {
    if (!value) return 0;
    if (value->is_number()) return clampToInt(integerValue(value));
    if (value->is_string() && startsWithNumber(value->get<std::string>()))
        return clampToInt(integerValueOf(value->get<std::string>()));
    return std::nullopt;
}
