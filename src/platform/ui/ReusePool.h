#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Views a list has scrolled away, waiting by reuse identifier to be handed
// out again; a view without an identifier is never kept.
template <class ReusableView>
class ReusePool {
  public:
    void put(const std::shared_ptr<ReusableView>& view) {
        if (!view->reuseIdentifier().empty()) waiting_[view->reuseIdentifier()].push_back(view);
    }
    // The last view put back with that identifier, told it is reused, or null.
    std::shared_ptr<ReusableView> take(const std::string& reuseIdentifier) {
        auto it = waiting_.find(reuseIdentifier);
        if (it == waiting_.end() || it->second.empty()) return nullptr;
        auto view = it->second.back();
        it->second.pop_back();
        view->prepareForReuse();
        return view;
    }

  private:
    std::unordered_map<std::string, std::vector<std::shared_ptr<ReusableView>>> waiting_;
};

}  // namespace platform
