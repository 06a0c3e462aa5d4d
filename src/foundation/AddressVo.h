#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The store record (only `communityId` and `store_name` set) and, in the
// cart area, a shipping address. Every field is a text that may be nil.
class AddressVo {
public:
    using Text = std::optional<std::string>;

    Text communityId;      // store id / address id
    Text store_name;       // store name, the home tab's title
    Text juli;
    Text isDelete;
    Text isFocus;          // "1": opened for editing
    Text area_info;        // province, city and district names
    Text shippingAddress;  // street address
    Text nickName;         // receiver's name
    Text phoneNumber;      // receiver's mobile number
    Text isDefault;        // "1" for the default address
    Text prov_id;
    Text city_id;
    Text area_id;

    // Sets each field whose name is a key of `dict`; other keys are ignored.
    static std::shared_ptr<AddressVo> accountWithDict(const nlohmann::ordered_json& dict);
    void initWithDict(const nlohmann::ordered_json& dict);

    // Keyed archive: every non-nil field under its own name.
    nlohmann::ordered_json encode() const;
    // Sets each field the archive holds as text; answers nullptr when the
    // archive is not a dictionary.
    static std::shared_ptr<AddressVo> decode(const nlohmann::ordered_json& archive);
};
