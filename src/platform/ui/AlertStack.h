#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Target.h"

namespace platform {

class TextField;

// A modal panel over the whole app: an alert, an action sheet, a block
// dialog. Shown panels stack, the latest on top; only the top one is seen
// and takes taps; each lives until one of its buttons is tapped (or it is
// dismissed from code) and then lets go of its delegate and blocks.
class AlertPanel : public std::enable_shared_from_this<AlertPanel>, public Lifetime {
  public:
    virtual ~AlertPanel() = default;
    virtual std::string className() const = 0;
    virtual std::string title() const = 0;
    virtual std::string message() const { return ""; }
    // In index order.
    virtual std::vector<std::string> buttonTitles() const = 0;
    virtual long cancelButtonIndex() const { return -1; }
    virtual bool isButtonEnabled(long index) const {
        (void)index;
        return true;
    }
    virtual std::vector<std::shared_ptr<TextField>> textFields() const { return {}; }
    // The index of the first button with that title, or -1.
    long indexOfButton(const std::string& title) const;

    // Shown and not yet dismissed (it may be under a later panel).
    bool isShown() const;
    // The top panel: the one the user sees.
    bool isVisible() const;

    // A user's tap on a button, as the driver performs it. False when the
    // panel is not the visible one or the button does not exist or is off.
    virtual bool tapButtonAtIndex(long index) = 0;

  protected:
    void present();
    // Takes the panel off the screen and lets go of its blocks.
    void withdraw();
    // Called once the panel has left the screen: a subclass lets go of the
    // blocks it keeps here, so a block that holds its own panel is released.
    virtual void releaseBlocks() {}
};

class AlertStack {
  public:
    static AlertStack& shared();
    const std::vector<std::shared_ptr<AlertPanel>>& panels() const { return panels_; }
    std::shared_ptr<AlertPanel> top() const { return panels_.empty() ? nullptr : panels_.back(); }
    std::size_t count() const { return panels_.size(); }
    bool contains(const AlertPanel* panel) const;
    void push(std::shared_ptr<AlertPanel> panel);
    void remove(const AlertPanel* panel);
    void reset();

  private:
    std::vector<std::shared_ptr<AlertPanel>> panels_;
};

}  // namespace platform
