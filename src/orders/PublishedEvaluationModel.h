#pragma once

#include <optional>
#include <string>
#include <vector>

// The evaluation of one goods of an order while the member writes it: the
// score, the text (unset until the member has edited it) and the addresses of
// the photos uploaded so far, in the order they were added.
struct PublishedEvaluationModel {
    std::string goodsID;
    std::string goodsImage;
    std::optional<std::string> evaluationDesc;
    std::string evaluationNum = "5";
    std::vector<std::string> evaluationImageURLArray;
};
