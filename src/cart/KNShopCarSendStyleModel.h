#pragma once

#include <string>

// One delivery style the store offers.
class KNShopCarSendStyleModel {
public:
    std::string sendStyleString;  // its name
    std::string dbmId;            // sent as "distribution_id"
};
