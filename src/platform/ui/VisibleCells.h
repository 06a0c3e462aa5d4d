#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"

namespace platform {

// The cells a list (table or collection) has on screen, by index path, and
// the scrolled-away cells waiting to be handed out again. A cell that leaves
// the screen leaves the view tree and loses its selection and highlight
// before it waits.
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
    // Every cell on screen goes back to waiting.
    void recycleAll() {
        for (auto& [ip, cell] : shown_) recycle(cell);
        shown_.clear();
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
