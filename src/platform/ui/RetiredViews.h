#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

// The views a list took off screen when it reloaded: its cells, headers and
// footers. They stay in the window, hidden, until the list lays out again
// and shows them anew or lets them go. On the phone that layout comes at the
// end of the same turn of the loop; here the window is laid out when it is
// read (the driver, a picture of it), often turns later, and a picture that
// no view in the window wants at the end of a turn is taken back. So a list
// that reloads faster than its pictures come keeps them loading.
class RetiredViews {
  public:
    // `view` leaves the screen but not the window: hidden, with no text
    // being edited inside it.
    void retire(const std::shared_ptr<View>& view);
    // Before the list lays out: the retired views as they were, for the list
    // to show again.
    void beginLayout();
    // After it laid out: those it does not show (`shows`) leave the window.
    void endLayout(const std::function<bool(const View&)>& shows);

  private:
    struct Retired {
        std::shared_ptr<View> view;
        const View* list;  // where it was retired: a view moved elsewhere since stays there
        bool hidden;       // as the screen left it
    };
    std::vector<Retired> retired_;
    std::vector<Retired> placing_;
};

}  // namespace platform
