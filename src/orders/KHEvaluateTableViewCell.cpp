/*
 * Builds one row of the evaluation screen for one product. The constructor lays out the fixed
 * parts once. setModel binds a PublishedEvaluationModel, and setData paints the stars, product
 * image, comment text and photo strip from it. Star taps, photo taps, the add tile and the end of
 * editing are passed to the weak deleagete along with indexPax. Nothing is passed when either is
 * missing. The cell never writes into the model; the listener gets the values.
 */
#include "orders/KHEvaluateTableViewCell.h"

#include "foundation/QV_CommonTool.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {

// The box's prompt is grey; the member's own words read in the text colour.
const Color kPlaceholderColor = Color::gray();
const Color kTextColor = Color::black();

std::shared_ptr<View> divider(double y, double width) {
    auto view = std::make_shared<View>(Rect{0, y, width, 1});
    view->setBackgroundColor(Color::rgb(238, 238, 238));
    return view;
}

std::shared_ptr<Label> caption(Rect frame, const std::string& text) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setBackgroundColor(Color::clear());
    label->setFont(Font::systemFont(15));
    return label;
}

}  // namespace

KHEvaluateTableViewCell::KHEvaluateTableViewCell(TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    makeView();
}

// Five tiles with six 10-point gaps. On a 375-wide screen, each tile is (375 - 60) / 5 = 63.
double KHEvaluateTableViewCell::thumbnailSide() {
    return (Screen::main().width() - 60) / 5;
}

void KHEvaluateTableViewCell::makeView() {
    const double W = Screen::main().width();
    const double w = thumbnailSide();
    setBackgroundColor(Color::white());

    // Vertical bands: text box 10 to 150, star row 150 to 200, photo caption 200 to 250, then the
    // photo strip from 250, one tile plus 20 high.
    iconView = std::make_shared<ImageView>(Rect{10, 10, 60, 60});
    addSubview(iconView);
    textView = std::make_shared<TextView>(Rect{80, 10, W - 90, 140});
    textView->setBackgroundColor(Color::clear());
    textView->setTextColor(kPlaceholderColor);
    textView->setFont(Font::systemFont(14));
    textView->setReturnKeyType(ReturnKeyType::Done);
    addSubview(textView);
    addSubview(divider(149, W));

    auto stars = caption({15, 150, 80, 50}, "商品评星：");
    stars->setTextColor(UIColor_KNColor::themeColor());
    addSubview(stars);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto star =
            Button::create(ButtonType::System, {95 + 30.0 * static_cast<double>(i), 165, 20, 20});
        star->setBackgroundImage(Image::named("evaluationYES"));
        // Tags run 1 to 5, so the tapped star's tag is the score sent through redStrAction.
        star->setTag(static_cast<long>(i) + 1);
        star->addTarget(this, &KHEvaluateTableViewCell::redStrAction, ControlEvent::TouchUpInside);
        addSubview(star);
        buttons[i] = star;
    }
    addSubview(divider(199, W));
    addSubview(caption({15, 200, 100, 50}, "添加晒单图片"));
    addSubview(divider(249, W));

    pictureView = std::make_shared<View>(Rect{0, 250, W, w + 20});
    pictureView->setBackgroundColor(Color::clear());
    addSubview(pictureView);
    // Placed just below the photo strip: 250 + w + 20, which is 333 for a 63-point tile.
    auto limits = caption({20, w + 270, W - 30, 40}, "最多上传5张,每张不超过5M,支持JPG/PNG");
    addSubview(limits);
}

void KHEvaluateTableViewCell::setModel(const std::shared_ptr<PublishedEvaluationModel>& record) {
    model = record;
    // The row is its text box's delegate; it can hand itself out only once it is held.
    textView->setDelegate(as<KHEvaluateTableViewCell>());
    setData();
}

void KHEvaluateTableViewCell::setData() {
    if (!model) return;
    const long score = intValueOf(model->evaluationNum);
    // A score outside 1 to 5, including an unset one that reads 0, leaves the star images as they
    // were.
    if (score >= 1 && score <= 5) {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setBackgroundImage(
                Image::named(static_cast<long>(i) < score ? "evaluationYES" : "evaluationNO"));
    }
    ImageLoader::shared().setImage(iconView, model->goodsImage, Image::named("HeadPortrait"));
    const bool empty = QV_CommonTool::isEmpty(model->evaluationDesc);
    // An empty description shows kPlaceholder in grey; textViewShouldBeginEditing removes it when
    // editing starts.
    textView->setText(empty ? kPlaceholder : model->evaluationDesc.value_or(""));
    textView->setTextColor(empty ? kPlaceholderColor : kTextColor);

    // Iterates over a copy of the subview list, because removing views changes the list being
    // walked.
    for (const auto& subview : std::vector<std::shared_ptr<View>>(pictureView->subviews()))
        subview->removeFromSuperview();
    const double w = thumbnailSide();
    const auto& photos = model->evaluationImageURLArray;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        // Photo i sits at x 10 + i(w + 10), so the third photo (i 2) of 63-point tiles starts at
        // 156.
        auto photo =
            std::make_shared<ImageView>(Rect{10 + static_cast<double>(i) * (w + 10), 10, w, w});
        ImageLoader::shared().setImage(photo, photos[i], Image::named("HeadPortrait"));
        photo->setUserInteractionEnabled(true);
        photo->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
            this, &KHEvaluateTableViewCell::tapShowImageView));
        pictureView->addSubview(photo);
    }
    // The add tile appears only below kMaxPhotos, in the slot right after the last photo.
    if (photos.size() < kMaxPhotos) {
        auto add = std::make_shared<ImageView>(
            Rect{10 + static_cast<double>(photos.size()) * (w + 10), 10, w, w});
        add->setImage(Image::named("addResumeImage"));
        add->setUserInteractionEnabled(true);
        add->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(
            this, &KHEvaluateTableViewCell::tapAddImageView));
        pictureView->addSubview(add);
    }
}

void KHEvaluateTableViewCell::redStrAction(Button& star) {
    auto listener = deleagete.lock();
    // The tag goes out as decimal text; for example, the third star sends "3".
    if (listener && indexPax) listener->redStrAction(format("%ld", star.tag()), *indexPax);
}

// Every photo shares this handler, so the listener learns the row but not which photo was tapped.
void KHEvaluateTableViewCell::tapShowImageView() {
    auto listener = deleagete.lock();
    if (listener && indexPax) listener->tapShowImageView(*indexPax);
}

void KHEvaluateTableViewCell::tapAddImageView() {
    auto listener = deleagete.lock();
    if (listener && indexPax) listener->tapAddImageView(*indexPax);
}

bool KHEvaluateTableViewCell::textViewShouldBeginEditing(TextView& view) {
    // Only the placeholder is cleared; the member's own words stay. The colour switches to the
    // text colour in every case.
    if (view.text() == kPlaceholder) view.setText("");
    view.setTextColor(kTextColor);
    if (auto listener = deleagete.lock()) listener->textViewShouldBeginEditing(view);
    return true;
}

bool KHEvaluateTableViewCell::shouldChangeTextInRange(TextView& view, TextRange,
                                                      const std::string& replacement) {
    // A typed return ends editing instead of adding a line break, matching the Done return key.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return true;
}

void KHEvaluateTableViewCell::textViewDidEndEditing(TextView& view) {
    auto listener = deleagete.lock();
    // The final text is reported only when editing ends, not on each keystroke.
    if (listener && indexPax) listener->textViewtext(view.text(), *indexPax);
}
