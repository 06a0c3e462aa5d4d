#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasEvent(ControlEvent set, ControlEvent e) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(e)) != 0;
}

// Control states as the phone combines them; Normal is none of the others.
enum class ControlState : unsigned {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2,
};
constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that reports user actions to targets: buttons, switches, text fields.
class Control : public View {
  public:
    using Action = std::function<void(Control&)>;

    explicit Control(Rect frame = {}) : View(frame) {}
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a) {
        hAlign_ = a;
        setNeedsLayout();
    }
    ContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a) {
        vAlign_ = a;
        setNeedsLayout();
    }

    // Targets: `action` runs for every event in `events`, in the order added.
    void addTarget(Action action, ControlEvent events);
    // A member function of a target held weakly (a screen or a cell).
    template <class T>
    void addTarget(T* target, void (T::*method)(), ControlEvent events) {
        addTarget([f = bindTarget(target, method)](Control&) { f(); }, events);
    }
    // The same, given the sender (the control that changed, as its own class).
    template <class T, class S>
    void addTarget(T* target, void (T::*method)(S&), ControlEvent events) {
        addTarget(
            [f = bindTarget(target, method)](Control& c) {
                if (auto* sender = dynamic_cast<S*>(&c)) f(*sender);
            },
            events);
    }
    void removeAllTargets();
    bool hasTargets(ControlEvent event) const;

    // Runs the actions of one event now.
    virtual void sendActions(ControlEvent event);

    // A user's tap as the driver performs it: touch down, touch up inside.
    // A disabled control ignores it. Answers whether the control took it.
    virtual bool performTap();

  protected:
    virtual void stateChanged() {}

  private:
    struct Entry {
        ControlEvent events;
        Action action;
    };
    std::vector<Entry> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    ContentHorizontalAlignment hAlign_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment vAlign_ = ContentVerticalAlignment::Center;
};

}  // namespace platform
