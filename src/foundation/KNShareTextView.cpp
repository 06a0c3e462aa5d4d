/*
 * A text view that draws its placeholder itself: drawnText() yields the placeholder only while the
 * text is empty. Every path that can change that answer asks for a redraw: typing, seen through
 * the text-change notification, and each text, font and placeholder setter. The observation token
 * is kept in a member so that it lives as long as the view.
 */
#include "foundation/KNShareTextView.h"

KNShareTextView::KNShareTextView(platform::Rect frame) : platform::TextView(frame) {
    setUp();
}

std::shared_ptr<KNShareTextView> KNShareTextView::create(platform::Rect frame) {
    return std::make_shared<KNShareTextView>(frame);
}

void KNShareTextView::setUp() {
    textChange_ = platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::kTextViewTextDidChangeNotification,
        [this](const platform::Notification& note) {
            // Only this view's own typing: another text view's does not concern it.
            if (note.object == static_cast<const platform::TextView*>(this)) setNeedsDisplay();
        });
}

void KNShareTextView::setPlaceHolder(const std::string& placeHolder) {
    placeHolder_ = placeHolder;
    setNeedsDisplay();
}

void KNShareTextView::setFont(const platform::Font& font) {
    platform::TextView::setFont(font);
    setNeedsDisplay();
}

void KNShareTextView::setText(const std::string& text) {
    platform::TextView::setText(text);
    setNeedsDisplay();
}

void KNShareTextView::setAttributedText(const platform::AttributedString& text) {
    platform::TextView::setAttributedText(text);
    setNeedsDisplay();
}

platform::Rect KNShareTextView::placeHolderRect(platform::Rect rect) {
    // Fixed 5-pt side and 7-pt top insets; bounds of 200 x 100 give (5, 7, 190, 100).
    return platform::Rect(5, 7, rect.width() - 10, rect.height());
}

std::optional<platform::DrawnText> KNShareTextView::drawnText() const {
    if (!showsPlaceHolder() || placeHolder_.empty()) return std::nullopt;
    return platform::DrawnText{placeHolder_, placeHolderRect(bounds()), placeHolderColor(), placeHolderFont()};
}
