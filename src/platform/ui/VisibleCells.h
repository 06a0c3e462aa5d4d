#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/RetiredViews.h"
#include "platform/ui/ReusePool.h"

namespace platform {

// The cells a list (table or collection) has on screen, by index path, and
// the cells waiting to be handed out again. A cell loses its selection and
// highlight before it waits; one scrolled away leaves the view tree, while
// those a reload took off screen stay in the window until the list lays out
// again (RetiredViews).
template <class Cell>
class VisibleCells {
  public:
    using CellPtr = std::shared_ptr<Cell>;

    CellPtr at(const IndexPath& indexPath) const {
        auto it = shown_.find(indexPath);
        return it == shown_.end() ? nullptr : it->second;
    }
    // In index-path order.
    std::vector<CellPtr> cells() const {
        std::vector<CellPtr> out;
        for (auto& [ip, cell] : shown_) out.push_back(cell);
        return out;
    }
    std::vector<IndexPath> indexPaths() const {
        std::vector<IndexPath> out;
        for (auto& [ip, cell] : shown_) out.push_back(ip);
        return out;
    }
    bool shows(const View& view) const {
        return std::any_of(shown_.begin(), shown_.end(),
                           [&](const auto& entry) { return entry.second.get() == &view; });
    }
    std::optional<IndexPath> indexPathOf(const Cell& cell) const {
        for (auto& [ip, c] : shown_) {
            if (c.get() == &cell) return ip;
        }
        return std::nullopt;
    }

    void show(const IndexPath& indexPath, CellPtr cell) { shown_[indexPath] = std::move(cell); }
    // The cells of the index paths not in `wanted` go back to waiting.
    void keepOnly(const std::set<IndexPath>& wanted) {
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (wanted.count(it->first)) {
                ++it;
            } else {
                recycle(it->second);
                it = shown_.erase(it);
            }
        }
    }
    // A reload: every cell on screen goes back to waiting, retired.
    void retireAll(RetiredViews& retired) {
        const auto shown = std::move(shown_);
        shown_.clear();
        for (const auto& [ip, cell] : shown) {
            retired.retire(cell);
            cell->setSelected(false);
            cell->setHighlighted(false);
            waiting_.put(cell);
        }
    }
    // A waiting cell of that identifier, told it is reused, or null.
    CellPtr dequeue(const std::string& reuseIdentifier) { return waiting_.take(reuseIdentifier); }

  private:
    void recycle(const CellPtr& cell) {
        cell->removeFromSuperview();
        cell->setSelected(false);
        cell->setHighlighted(false);
        waiting_.put(cell);
    }

    std::map<IndexPath, CellPtr> shown_;
    ReusePool<Cell> waiting_;
};

}  // namespace platform
