#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/text/Font.h"
#include "platform/ui/Color.h"
#include "platform/ui/Target.h"

namespace platform {

class Window;
class View;
class ViewController;

// Text a view draws itself, beneath its sub-views (a placeholder drawn over
// an empty input): the renderer draws it in the view's own coordinates.
struct DrawnText {
    std::string text;
    Rect rect;
    Color color;
    std::optional<Font> font;  // none: the system font at 17 pt
};

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// What the view's layer draws besides the view's own content.
struct Layer {
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    Size shadowOffset{0, -3};
    double shadowRadius = 3;
    double shadowOpacity = 0;
};

// A single-tap gesture on a view (the phone's tap recogniser).
class TapGestureRecognizer {
  public:
    using Action = std::function<void(TapGestureRecognizer&)>;

    explicit TapGestureRecognizer(Action action = {}) {
        if (action) actions_.push_back(std::move(action));
    }
    template <class T>
    TapGestureRecognizer(T* target, void (T::*method)()) {
        actions_.push_back([f = bindTarget(target, method)](TapGestureRecognizer&) { f(); });
    }
    template <class T>
    TapGestureRecognizer(T* target, void (T::*method)(TapGestureRecognizer&)) {
        actions_.push_back(bindTarget(target, method));
    }
    void addAction(Action action) { actions_.push_back(std::move(action)); }

    bool enabled = true;
    int numberOfTapsRequired = 1;
    bool cancelsTouchesInView = true;

    std::shared_ptr<View> view() const { return view_.lock(); }
    // A recognised tap: runs every action.
    void recognize();

  private:
    friend class View;
    std::vector<Action> actions_;
    std::weak_ptr<View> view_;
};

// A rectangle of the screen and its sub-views. Views are plain data plus a
// little behaviour: frames are set explicitly, nothing draws here, and every
// visual property is readable so the renderer can draw the tree.
//
// Views are always held by std::shared_ptr; a view keeps its sub-views alive
// and knows its superview weakly.
class View : public std::enable_shared_from_this<View>, public Lifetime {
  public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name shown in dumps.
    virtual std::string className() const { return "View"; }

    // Geometry. The frame is in the superview's coordinates; the bounds'
    // origin is where the view's own content starts (a scroll view's offset).
    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const {
        return Rect(boundsOrigin_.x, boundsOrigin_.y, frame_.width(), frame_.height());
    }
    void setBounds(Rect bounds);
    Point center() const { return Point{frame_.midX(), frame_.midY()}; }
    void setCenter(Point center);

    // Appearance.
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden) { hidden_ = hidden; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }
    // Unset: inherited from the superview, else the system blue.
    Color tintColor() const;
    void setTintColor(const Color& color) {
        tintColor_ = color;
        hasTint_ = true;
    }
    // Counts redraw requests (a view that draws its own content asks for one).
    void setNeedsDisplay() { ++displayRequests_; }
    int displayRequests() const { return displayRequests_; }

    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }

    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    // This view or the first descendant (depth first, in sub-view order) with the tag.
    std::shared_ptr<View> viewWithTag(long tag);

    // The tree.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const {
        return superview_ ? superview_->weak_from_this().lock() : nullptr;
    }
    // The superview also while views are still being built (no shared owner yet).
    View* superviewPointer() const { return superview_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view,
                            const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view,
                            const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    bool isDescendantOf(const View* ancestor) const;
    // The window the view is in, or null.
    Window* window() const;
    virtual Window* asWindow() { return nullptr; }

    // Layout: explicit frames, laid out on demand (the window lays out the
    // whole tree before the driver or the renderer reads it).
    virtual void layoutSubviews() {}
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    // What the view draws as its own content, beyond what its kind draws.
    virtual std::optional<DrawnText> drawnText() const { return std::nullopt; }
    virtual Size sizeThatFits(Size size) const {
        (void)size;
        return frame_.size;
    }
    void sizeToFit();

    // Coordinates.
    Point convertPointToView(Point point, const View* view) const;
    Rect convertRectToView(Rect rect, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    // The frame in the coordinates of the top of the tree (the window).
    Rect frameInWindow() const;

    // Touches: the deepest visible, interactive view at `point` (own coordinates).
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Keyboard focus. Only text inputs take it.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<View> firstResponder();
    // Ends editing of the first responder inside this view (the keyboard closes).
    bool endEditing(bool force);

    void addGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<TapGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<TapGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

    // The screen whose own view this is (the next responder of a touch that
    // no view inside takes); null for every other view.
    std::shared_ptr<ViewController> viewController() const { return viewController_.lock(); }
    void setViewController(std::weak_ptr<ViewController> controller) {
        viewController_ = std::move(controller);
    }

    // The view cast to a subclass (null when it is not one).
    template <class T>
    std::shared_ptr<T> as() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

  protected:
    // Focus bookkeeping for subclasses that ask their delegates first.
    static void setFirstResponder(View* view);
    // A view may refuse sizes (a switch always has its own).
    virtual Size constrainSize(Size size) const { return size; }
    virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    // The view entered or left a window (`window()` tells which), itself or
    // with an ancestor: a screen pushed over or popped, a tab left, a cell
    // scrolled away.
    virtual void didMoveToWindow() {}
    virtual void boundsOriginChanged() {}

  private:
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    // Tells the view and everything inside it that their window changed.
    void windowChanged();
    std::weak_ptr<ViewController> viewController_;
    void detachChild(View* child);

    Rect frame_;
    Point boundsOrigin_;
    Color backgroundColor_ = Color::clear();
    double alpha_ = 1;
    bool hidden_ = false;
    bool clipsToBounds_ = false;
    bool opaque_ = true;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    bool needsLayout_ = true;
    bool hasTint_ = false;
    Color tintColor_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Layer layer_;
    long tag_ = 0;
    int displayRequests_ = 0;
    std::vector<std::shared_ptr<View>> subviews_;
    View* superview_ = nullptr;  // the superview owns this view and clears this when it goes
    std::vector<std::shared_ptr<TapGestureRecognizer>> recognizers_;
};

// Whether a view could be seen: it and its ancestors are not hidden, not
// fully transparent, and it is not clipped away by an ancestor that clips.
bool isVisibleOnScreen(const View& view);
// The part of the view's frame (in window coordinates) left after clipping by
// its clipping ancestors; empty when nothing is left.
Rect visibleRectInWindow(const View& view);

Rect intersection(const Rect& a, const Rect& b);
bool isEmptyRect(const Rect& r);

}  // namespace platform
