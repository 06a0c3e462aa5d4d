#pragma once

#include <string>

// A service promise record; the goods pages read their service entries
// straight from the reply.
class ProductServiceModel {
public:
    std::string iconString;
    std::string nameString;
    std::string describeString;
};
