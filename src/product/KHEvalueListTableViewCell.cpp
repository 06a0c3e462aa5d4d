/*
 * Lays out one evaluation row in two stages. The constructor builds every subview once, with
 * placeholder heights, at positions taken from the screen width and a 320-wide content view.
 * imagelLayout then measures the content and goods texts, moves the labels below them, adds one
 * image view per photo URL and stores cellHeight for the table. Because it measures the labels as
 * they stand, texts and imagArray must be set before it runs. setScore fills the stars, and a tap
 * on the photo strip reports indexPax to the weak delegate.
 */
#include "product/KHEvalueListTableViewCell.h"

#include "platform/net/ImageLoader.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// Colour shared by the rule under the header and the rule above the photo strip.
const Color kRule = Color::rgb(238, 238, 238);

// Builds a label with the given frame, system font size and text colour; every text label of the
// row comes from here.
std::shared_ptr<Label> label(Rect frame, double size, const Color& color) {
    auto l = std::make_shared<Label>(frame);
    l->setFont(Font::systemFont(size));
    l->setTextColor(color);
    return l;
}
}  // namespace

KHEvalueListTableViewCell::KHEvalueListTableViewCell() : TableViewCell(TableViewCellStyle::Default) {
    // A fresh cell is the phone's default 320 x 44 until its table sizes it;
    // the name's width and the photo side are taken from that width.
    setFrame({0, 0, 320, 44});
    // The content view gets the same width, so layout reads C as 320 here.
    contentView()->setFrame({0, 0, 320, 44});
    layout();
}

void KHEvalueListTableViewCell::layout() {
    const double W = Screen::main().width();
    const double C = contentView()->frame().width();
    const auto& content = contentView();
    headImage = std::make_shared<ImageView>();
    headImage->setFrame({10, 10, 25, 25});
    headImage->layer().cornerRadius = 12.5;
    content->addSubview(headImage);
    publishTime = label({W - 135, 15, 125, 20}, 14, Color::gray());
    content->addSubview(publishTime);
    // With C at 320 the name is 170 wide, leaving room for the 125-wide time label at the right.
    userName = label({headImage->frame().maxX() + 15, 15, C - 25 - 125, 20}, 14, Color::black());
    content->addSubview(userName);
    auto separator = std::make_shared<View>(Rect(10, headImage->frame().maxY() + 10, W - 20, 1));
    separator->setBackgroundColor(kRule);
    content->addSubview(separator);
    evaluateStar = label({10, separator->frame().maxY() + 11, 70, 18}, 14, Color::rgb(251, 124, 175));
    evaluateStar->setText("评分星级 :");
    content->addSubview(evaluateStar);
    double x = evaluateStar->frame().maxX() + 5;
    // The five stars run left to right, 5 pt apart, after the 70-wide label that ends at x 80: x
    // 85, 110, 135, 160, 185.
    for (auto& star : stars) {
        star = std::make_shared<ImageView>();
        star->setFrame({x, separator->frame().maxY() + 10, 20, 20});
        addSubview(star);
        x = star->frame().maxX() + 5;
    }
    // The 300-pt heights are placeholders; imagelLayout replaces them with measured heights.
    contentLable = label({10, evaluateStar->frame().maxY() + 10, W - 10, 300}, 17, Color::black());
    contentLable->setNumberOfLines(0);
    content->addSubview(contentLable);
    productName = label({10, contentLable->frame().maxY() + 10, W - 20, 300}, 14, Color::gray());
    productName->setNumberOfLines(0);
    content->addSubview(productName);
    payTime = label({10, productName->frame().maxY() + 5, W, 20}, 14, Color::gray());
    content->addSubview(payTime);
    viewXian = std::make_shared<View>(Rect(0, payTime->frame().maxY() + 10, W, 0.5));
    viewXian->setBackgroundColor(kRule);
    content->addSubview(viewXian);
    viewImage = std::make_shared<View>(Rect(0, viewXian->frame().maxY() + 10, W, 110));
    content->addSubview(viewImage);
}

void KHEvalueListTableViewCell::imagelLayout() {
    const double W = Screen::main().width();
    // Photo side length: five photos and six 10-pt gaps fill the content width, so a 320-wide view
    // gives (320 - 60) / 5 = 52.
    const double P = (contentView()->frame().width() - 60) / 5;
    auto& measurer = TextMeasurer::shared();
    const double contentWidth = W - 20;
    const std::string content = contentLable->text();
    const double contentHeight =
        measurer.boundingSize(content, contentLable->font(), {contentWidth, TextMeasurer::unlimited}, 0, 6).height;
    // The label takes the measured height, measured with no height limit, so long evaluations push
    // everything below them down.
    contentLable->setFrame({10, evaluateStar->frame().maxY() + 10, contentWidth, contentHeight});
    TextAttributes spacing;
    spacing.lineSpacing = 6;
    // The plain text read above is set again as attributed text with 6-pt line spacing.
    contentLable->setAttributedText(AttributedString(content, spacing));
    const double nameHeight =
        measurer.boundingSize(productName->text(), productName->font(), {W - 20, TextMeasurer::unlimited}).height;
    productName->setFrame({10, contentLable->frame().maxY() + 10, W - 20, nameHeight});
    payTime->setFrame({10, productName->frame().maxY() + 5, W, 15});
    viewXian->setFrame({0, payTime->frame().maxY() + 10, W, 1});
    viewImage->setFrame({0, viewXian->frame().maxY() + 10, W, P + 20});
    for (std::size_t i = 0; i < imagArray.size(); ++i) {
        auto photo = std::make_shared<ImageView>();
        // Photo i starts at 10 + i * (P + 10); with P at 52 that is x 10, 72, 134, 196, 258.
        photo->setFrame({10 + 10.0 * static_cast<double>(i) + static_cast<double>(i) * P, 5, P, P});
        setImageWithURL(photo, imagArray[i], Image::named("HeadPortrait"));
        viewImage->addSubview(photo);
    }
    viewImage->setUserInteractionEnabled(true);
    // One recognizer covers the whole strip, so a tap reports only the row, not which photo was
    // hit.
    viewImage->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>(this, &KHEvalueListTableViewCell::tapShowImageView));
    // With no photos the row ends at the rule's bottom, and both the rule and the strip are
    // hidden.
    cellHeight = imagArray.empty() ? viewXian->frame().maxY() : viewImage->frame().maxY();
    viewImage->setHidden(imagArray.empty());
    viewXian->setHidden(imagArray.empty());
}

void KHEvalueListTableViewCell::setScore(const std::string& score) {
    static const char* kScores[] = {"1", "2", "3", "4", "5"};
    // Only an exact match with "1" to "5" changes the stars; "3" fills stars 0 to 2 and empties 3
    // and 4. Any other text, such as "3.0" or " 3", leaves the star images as they were.
    for (long n = 1; n <= 5; ++n) {
        if (score != kScores[n - 1]) continue;
        for (long i = 0; i < 5; ++i)
            stars[static_cast<std::size_t>(i)]->setImage(Image::named(i < n ? "evaluationYES" : "evaluationNO"));
    }
}

void KHEvalueListTableViewCell::tapShowImageView() {
    auto d = deleagete.lock();
    // Nothing is sent without a live delegate and a set indexPax.
    if (d && indexPax) d->tapShowImageView(*indexPax);
}
