/*
 * Fills a fixed four-row relationship list and hands each tapped row to the delegate. handBackRow
 * is given the delegate's answer, and a delegate that is already gone answers false.
 */
#include "account/BabyRelationshipViewController.h"

std::shared_ptr<BabyRelationshipViewController> BabyRelationshipViewController::create() {
    return std::shared_ptr<BabyRelationshipViewController>(new BabyRelationshipViewController());
}

BabyRelationshipViewController::BabyRelationshipViewController()
    : ProfileChoiceList("关系", "relationshipid", {{"父亲", "1"}, {"母亲", "2"}, {"哥哥", "3"}, {"姐姐", "4"}}) {}

void BabyRelationshipViewController::didSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) {
    // Keeps the list alive until the row has been handed back.
    auto keep = shared_from_this();
    handBackRow(table, indexPath, [this](const Json& row) {
        auto target = delegate.lock();
        return target && target->selectedBabyRelationship(row);
    });
}
