#pragma once

#include <concepts>
#include <memory>

#include "platform/core/Geometry.h"
#include "platform/ui/View.h"

// Frame accessors every screen lays its views out with. Each setter reads the
// whole frame (or centre), replaces one component and writes it back, so the
// other components stay as they were.
class UIView_Extension {
  public:
    UIView_Extension() = delete;

    // A view as the screens hold it: by reference or by shared pointer. A
    // missing view answers zero and ignores setters, as a message to nil does.
    class ViewRef {
      public:
        ViewRef(platform::View& view) : view_(&view) {}
        template <class T>
        requires std::derived_from<T, platform::View> ViewRef(const std::shared_ptr<T>& view)
            : view_(view.get()) {}
        platform::View* get() const { return view_; }

      private:
        platform::View* view_;
    };

    static void setX(ViewRef view, double x);
    static void setY(ViewRef view, double y);
    static double x(ViewRef view);
    static double y(ViewRef view);
    static void setCenterX(ViewRef view, double centerX);
    static double centerX(ViewRef view);
    static void setCenterY(ViewRef view, double centerY);
    static double centerY(ViewRef view);
    static void setWidth(ViewRef view, double width);
    static void setHeight(ViewRef view, double height);
    static double height(ViewRef view);
    static double width(ViewRef view);
    static void setSize(ViewRef view, platform::Size size);
    static platform::Size size(ViewRef view);
    static void setOrigin(ViewRef view, platform::Point origin);
    static platform::Point origin(ViewRef view);
};
