#pragma once

#include <optional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/ui/Color.h"

namespace platform {

// Drawings the renderer makes itself, for pictures no font glyph fits.
enum class ArtShape {
    BackArrow,    // a tall, narrow arrow pointing left, in the picture's own proportions
    DropDown,     // a light frame with a small down arrow at its right end
    SortArrows,   // an up and a down triangle, both pale: not sorted this way
    SortUp,       // the same with the up triangle in ink
    SortDown,     // the same with the down triangle in ink
    AddTile,      // a dashed frame with a plus: room for one more photo
    Placeholder,  // a framed landscape: a picture that is still on its way
    ScanFrame,    // four corner brackets around the area a camera reads
    DashedLine,   // a dashed line along the picture's longer side
    RuledPanel,   // the paper colour with a short rule at the right edge
};

// How the renderer draws a named picture. The app's pictures are not part of
// the program, so the app describes each one when it declares it; a picture
// without a description is drawn as an outline box with its name, which says
// at a glance that its art is missing.
struct Artwork {
    enum class Kind {
        None,    // no art yet: the outline box with the name
        Empty,   // nothing at all (a clear picture)
        Glyph,   // `text` set in the font `font`, in `ink`, on an optional disc of `paper`
        Shape,   // `shape` in `ink` (and `paper` where the shape has a face)
        Fill,    // the whole picture in `paper`, with corners of `corner` × the short side
        Stamp,   // a face of `paper` with a `rim`, `text` across it, tilted by `angle`
        Poster,  // a full picture: `paper` fading into `paper2`, a `motif` glyph, a title,
                 // a `subtitle` and an optional drawn `button` over `buttonArea`
    };

    Kind kind = Kind::None;
    std::string text;      // the glyph's characters; a stamp's or poster's caption
    std::string font;      // the family `text` and `motif` are set in; empty: the system font
    ArtShape shape = ArtShape::Placeholder;
    Color ink = Color::rgb(85, 85, 85);
    std::optional<Color> paper;
    Color paper2 = Color::clear();
    Color rim = Color::clear();
    double scale = 0.82;    // the glyph's or caption's height as a share of the short side
    double corner = 0.5;    // corner radius as a share of the short side (0.5: round)
    double angle = 0;       // a stamp's tilt, degrees clockwise
    bool dot = false;       // a small red dot at the top right: something new waits
    std::string motif;      // a poster's large glyph, in `font`
    std::string subtitle;   // a poster's second line
    std::string button;     // a poster's button caption; empty: no button
    Rect buttonArea;        // the button, in shares of the picture's width and height

    static Artwork glyph(std::string text, std::string font, Color ink) {
        Artwork a;
        a.kind = Kind::Glyph;
        a.text = std::move(text);
        a.font = std::move(font);
        a.ink = ink;
        return a;
    }
    static Artwork drawn(ArtShape shape, Color ink) {
        Artwork a;
        a.kind = Kind::Shape;
        a.shape = shape;
        a.ink = ink;
        return a;
    }
    static Artwork fill(Color paper, double corner = 0) {
        Artwork a;
        a.kind = Kind::Fill;
        a.paper = paper;
        a.corner = corner;
        return a;
    }
    static Artwork stamp(std::string text, Color ink, Color paper, Color rim) {
        Artwork a;
        a.kind = Kind::Stamp;
        a.text = std::move(text);
        a.ink = ink;
        a.paper = paper;
        a.rim = rim;
        a.scale = 0.3;
        return a;
    }
    static Artwork poster(Color top, Color bottom, std::string title) {
        Artwork a;
        a.kind = Kind::Poster;
        a.paper = top;
        a.paper2 = bottom;
        a.text = std::move(title);
        a.ink = Color::white();
        return a;
    }
    static Artwork empty() {
        Artwork a;
        a.kind = Kind::Empty;
        return a;
    }
};

}  // namespace platform
