/*
 * Plain value types for layout in points: a point, a size, a rectangle of origin plus size with
 * derived edges and centre, and edge insets. Each compares memberwise with a defaulted ==, so two
 * rects are equal only when every double matches exactly.
 */
#pragma once

namespace platform {

// Points, as the phone lays views out (a 375-pt-wide screen is 750 px at 2x).
struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    // Arguments are x, y, width, height in that order.
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    // Half-open: the left and top edges are inside, the right and bottom are not. For
    // Rect(0,0,10,10), (0,0) is inside but (10,5) is not, so rects placed side by side never share
    // a point.
    bool contains(Point p) const { return p.x >= origin.x && p.y >= origin.y && p.x < maxX() && p.y < maxY(); }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

}  // namespace platform
