/*
 * Maps each AddressVo field to its JSON key through one table of member pointers, which the reply
 * reader, the archive writer and the archive reader all walk. initWithDict copies reply values as
 * text. encode writes only the fields that are set, and decode reads back only string values, so
 * an encoded record decodes to the same fields.
 */
#include "foundation/AddressVo.h"

#include <array>
#include <utility>

#include "foundation/Value.h"

namespace {
using Field = AddressVo::Text AddressVo::*;
// Declaration order: the archive keeps it.
constexpr std::array<std::pair<const char*, Field>, 13> kFields{{
    {"communityId", &AddressVo::communityId},
    {"store_name", &AddressVo::store_name},
    {"juli", &AddressVo::juli},
    {"isDelete", &AddressVo::isDelete},
    {"isFocus", &AddressVo::isFocus},
    {"area_info", &AddressVo::area_info},
    {"shippingAddress", &AddressVo::shippingAddress},
    {"nickName", &AddressVo::nickName},
    {"phoneNumber", &AddressVo::phoneNumber},
    {"isDefault", &AddressVo::isDefault},
    {"prov_id", &AddressVo::prov_id},
    {"city_id", &AddressVo::city_id},
    {"area_id", &AddressVo::area_id},
}};
}  // namespace

// A non-object dict yields a record with every field nil.
std::shared_ptr<AddressVo> AddressVo::accountWithDict(const nlohmann::ordered_json& dict) {
    auto vo = std::make_shared<AddressVo>();
    vo->initWithDict(dict);
    return vo;
}

void AddressVo::initWithDict(const nlohmann::ordered_json& dict) {
    if (!dict.is_object()) return;
    for (const auto& [name, field] : kFields) {
        // A list or dictionary leaves the field as a missing key does.
        const Json* v = singleValueAt(dict, name);
        if (!v) continue;
        // An explicit null clears the field; a key that is absent leaves it as it was.
        if (v->is_null()) this->*field = std::nullopt;
        else this->*field = textOf(v);
    }
}

nlohmann::ordered_json AddressVo::encode() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [name, field] : kFields)
        if (this->*field) out[name] = *(this->*field);
    return out;
}

std::shared_ptr<AddressVo> AddressVo::decode(const nlohmann::ordered_json& archive) {
    if (!archive.is_object()) return nullptr;
    auto vo = std::make_shared<AddressVo>();
    for (const auto& [name, field] : kFields) {
        auto it = archive.find(name);
        // Values that are not strings are skipped, leaving the field nil.
        if (it != archive.end() && it->is_string()) vo.get()->*field = it->get<std::string>();
    }
    return vo;
}
