#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One shopper's evaluation of the goods, from a "comments" entry of
// buycomments/comments_list. Texts are "%@" of the entry's values.
class KHEvauletList {
public:
    std::string userImage;
    std::string userName;
    std::string publishTime;
    std::string evauleStr;
    std::string contentLable;
    std::string productName;
    std::string payTime;
    std::vector<std::string> imageArray;
    std::string geval_id;
    std::string geval_isanonymous;

    static KHEvauletList fromComment(const nlohmann::ordered_json& entry);
};
