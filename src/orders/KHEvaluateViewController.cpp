/*
 * Builds the evaluation screen for one order: each goods gets one PublishedEvaluationModel, and
 * each model is shown as a one-row section of a grouped table whose rows report every star, text
 * and photo action back here. A row's index path tells which record to change, and each change is
 * followed by reloadTable. Tapping a photo fills a hidden, horizontally paged collection view with
 * a copy of that goods' photo addresses. Adding a photo goes from an action sheet to the image
 * picker, then to an upload whose returned address is stored on the goods in seletedIndexPath. The
 * footer button posts the fixed order fields together with evaluationFields.
 */
#include "orders/KHEvaluateViewController.h"

#include <algorithm>

#include "account/KNPersonInfoController.h"
#include "foundation/QV_CommonTool.h"
#include "foundation/Session.h"
#include "foundation/UIColor_KNColor.h"
#include "foundation/Value.h"
#include "orders/KHEvaluateTableViewCell.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PictureCoding.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
// The one identifier under which viewer pages are both registered and dequeued.
constexpr const char* kPageIdentifier = "evalueCollectionViewCell";
}

std::shared_ptr<KHEvaluateViewController> KHEvaluateViewController::create(
    std::shared_ptr<FXMyOrderModel> order) {
    // A missing order is replaced by an empty one, so orderModel is never null afterwards.
    auto screen = std::shared_ptr<KHEvaluateViewController>(new KHEvaluateViewController());
    screen->orderModel = order ? std::move(order) : FXMyOrderModel::create();
    screen->orderId = textOf(screen->orderModel->orderId);
    // Null goods are skipped, so a record's position in dataArray can differ from its goods'
    // position in listData; the table's sections follow dataArray.
    for (const auto& goods : screen->orderModel->listData) {
        if (!goods) continue;
        auto evaluation = std::make_shared<PublishedEvaluationModel>();
        evaluation->goodsID = textOf(goods->productID);
        evaluation->goodsImage = textOf(goods->productImage);
        // Each goods starts at a score of "5", the same as the model's default.
        evaluation->evaluationNum = "5";
        screen->dataArray.push_back(std::move(evaluation));
    }
    return screen;
}

Image KHEvaluateViewController::thumbnailWithImageWithoutScale(const Image& image, Size size) {
    // Passes the call straight to KNPersonInfoController.
    return KNPersonInfoController::thumbnailWithImageWithoutScale(image, size);
}

void KHEvaluateViewController::viewDidLoad() {
    QV_ViewController::viewDidLoad();
    navigationItem().setTitle("发表评价");
    setupBackItem();
    // The table is added before the viewer, so the viewer, added second, sits above it in the same
    // view.
    setUpTabView();
    setUpCollectionView();
}

void KHEvaluateViewController::setUpTabView() {
    const auto frame = view()->frame();
    tabView = std::make_shared<TableView>(Rect{0, 0, frame.width(), frame.height() - 64},
                                          TableViewStyle::Grouped);
    // The screen is both data source and delegate of the table.
    auto self = sharedAs<KHEvaluateViewController>();
    tabView->setDataSource(self);
    tabView->setDelegate(self);
    tabView->setShowsVerticalScrollIndicator(false);
    tabView->setBackgroundColor(Color::rgb(241, 241, 241));
    tabView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tabView);
}

void KHEvaluateViewController::setUpCollectionView() {
    const auto frame = view()->frame();
    flowLayout = std::make_shared<CollectionViewFlowLayout>();
    flowLayout->scrollDirection = ScrollDirection::Horizontal;
    // Each page is as large as the view, and the line spacing is zero, so horizontal paging moves
    // exactly one photo at a time.
    flowLayout->itemSize = frame.size;
    flowLayout->minimumLineSpacing = 0;
    collectionView = std::make_shared<CollectionView>(
        Rect{0, 0, frame.width(), frame.height() - 64}, flowLayout);
    auto self = sharedAs<KHEvaluateViewController>();
    collectionView->setDataSource(self);
    collectionView->setDelegate(self);
    collectionView->setBackgroundColor(Color::black());
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setPagingEnabled(true);
    // The viewer stays hidden until tapShowImageView opens it.
    collectionView->setHidden(true);
    collectionView->registerClass(kPageIdentifier, [] {
        return std::make_shared<KHEvalueCollectionViewCell>(Rect(0, 0, 100, 100));
    });
    view()->addSubview(collectionView);
}

std::shared_ptr<PublishedEvaluationModel> KHEvaluateViewController::selectedEvaluation() const {
    // With nothing selected, or with a section past the end of dataArray, the result is null and
    // callers do nothing.
    if (!seletedIndexPath) return nullptr;
    const auto section = static_cast<std::size_t>(seletedIndexPath->section);
    return section < dataArray.size() ? dataArray[section] : nullptr;
}

void KHEvaluateViewController::reloadTable() {
    // The lock fails when the box is gone; in that case the table is only reloaded.
    if (auto box = seletedTextView.lock(); box && box->isFirstResponder())
        box->resignFirstResponder();
    tabView->reloadData();
}

// MARK: the table

long KHEvaluateViewController::numberOfSectionsInTableView(TableView&) {
    // One section per record; with no records the table is empty and shows no post button.
    return static_cast<long>(dataArray.size());
}

long KHEvaluateViewController::numberOfRowsInSection(TableView&, long) {
    // Every section holds one row.
    return 1;
}

std::optional<double> KHEvaluateViewController::heightForRowAtIndexPath(TableView&,
                                                                        const IndexPath&) {
    // Every row has the same height, taken from the cell's rowHeight.
    return KHEvaluateTableViewCell::rowHeight();
}

std::optional<double> KHEvaluateViewController::heightForHeaderInSection(TableView&, long) {
    // A tiny positive height, so the sections have practically no header gap.
    return 1e-10;
}

std::optional<double> KHEvaluateViewController::heightForFooterInSection(TableView&, long section) {
    // With three records, sections 0 and 1 get 10-point footers and section 2 gets the 140-point
    // footer that holds the post button.
    return section + 1 == static_cast<long>(dataArray.size()) ? 140 : 10;
}

std::shared_ptr<View> KHEvaluateViewController::viewForFooterInSection(TableView&, long section) {
    // Only the last section has a footer view.
    if (section + 1 != static_cast<long>(dataArray.size())) return nullptr;
    const double W = Screen::main().width();
    auto footer = std::make_shared<View>(Rect{0, 0, W, 140});
    footer->setBackgroundColor(Color::clear());
    auto button = Button::create(ButtonType::System, {20, 60, W - 40, 45});
    button->setBackgroundColor(UIColor_KNColor::themeColor());
    button->setTitle("发表评价");
    button->setTintColor(Color::white());
    button->titleLabel()->setFont(Font::systemFont(15));
    button->layer().cornerRadius = 5;
    button->setClipsToBounds(true);
    // The button calls buttonIBAction on this screen.
    button->addTarget(this, &KHEvaluateViewController::buttonIBAction, ControlEvent::TouchUpInside);
    footer->addSubview(button);
    return footer;
}

std::shared_ptr<TableViewCell> KHEvaluateViewController::cellForRowAtIndexPath(
    TableView& table, const IndexPath& indexPath) {
    // The cast gives null when nothing can be reused or when the reused row is of another kind; a
    // new cell is then made.
    auto cell = std::dynamic_pointer_cast<KHEvaluateTableViewCell>(
        table.dequeueReusableCell(KHEvaluateTableViewCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<KHEvaluateTableViewCell>();
    // The delegate and index path are set before the model, so every action the row reports
    // carries its own section.
    cell->deleagete = sharedAs<EvaluateTableViewCellDelegete>();
    cell->indexPax = indexPath;
    const auto section = static_cast<std::size_t>(indexPath.section);
    // An out-of-range section leaves the reused row showing its previous record.
    if (section < dataArray.size()) cell->setModel(dataArray[section]);
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

// MARK: the rows

void KHEvaluateViewController::redStrAction(const std::string& score, const IndexPath& indexPath) {
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= dataArray.size()) return;
    // The score is stored as the text the row sends; the reload redraws the stars.
    dataArray[section]->evaluationNum = score;
    reloadTable();
}

void KHEvaluateViewController::textViewtext(const std::string& text, const IndexPath& indexPath) {
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (section >= dataArray.size()) return;
    // Stores the row's text as given, even when it is the kPlaceholder text; evaluationFields
    // drops that text later.
    dataArray[section]->evaluationDesc = text;
    reloadTable();
}

void KHEvaluateViewController::textViewShouldBeginEditing(TextView& textView) {
    // Remembered weakly, so that reloadTable and buttonIBAction can end editing before they act.
    seletedTextView = textView.as<TextView>();
}

void KHEvaluateViewController::tapShowImageView(const IndexPath& indexPath) {
    // Set before the lookup, so a later deletion acts on the same goods.
    seletedIndexPath = indexPath;
    auto evaluation = selectedEvaluation();
    if (!evaluation) return;
    collectionView->setHidden(false);
    // The viewer shows a copy of the photo list, so a deletion must remove the photo from both
    // lists.
    collectionDataArray = evaluation->evaluationImageURLArray;
    collectionView->reloadData();
}

void KHEvaluateViewController::tapAddImageView(const IndexPath& indexPath) {
    seletedIndexPath = indexPath;
    // The sheet's two buttons are handled in clickedButtonAtIndex: index 0 opens the camera, index
    // 1 the album.
    auto sheet =
        std::make_shared<ActionSheet>("", sharedAs<ActionSheetDelegate>(), std::string("取消"),
                                      std::nullopt, std::vector<std::string>{"拍照", "从手机相册"});
    sheet->showInView(view());
}

// MARK: the viewer

long KHEvaluateViewController::numberOfItemsInSection(CollectionView&, long) {
    return static_cast<long>(collectionDataArray.size());
}

std::shared_ptr<CollectionViewCell> KHEvaluateViewController::cellForItemAtIndexPath(
    CollectionView& view, const IndexPath& indexPath) {
    // The static cast relies on kPageIdentifier being registered only for
    // KHEvalueCollectionViewCell.
    auto page = std::static_pointer_cast<KHEvalueCollectionViewCell>(
        view.dequeueReusableCell(kPageIdentifier, indexPath));
    page->deleagete = sharedAs<EvalueCollectionViewCellDelegate>();
    page->indexPax = indexPath;
    // A reused page may have had its delete button hidden, so it is shown again every time.
    page->deleteButton->setHidden(false);
    const auto item = static_cast<std::size_t>(indexPath.item());
    // Loads the address into the page, with the image named HeadPortrait passed as the loader's
    // third argument.
    if (item < collectionDataArray.size())
        ImageLoader::shared().setImage(page->imageView, collectionDataArray[item],
                                       Image::named("HeadPortrait"));
    return page;
}

void KHEvaluateViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {
    // Tapping any page closes the viewer.
    collectionView->setHidden(true);
}

void KHEvaluateViewController::deleteButtonClick(const IndexPath& indexPath) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item >= collectionDataArray.size()) return;
    // Both lists shrink at the same index. For example, photos [a, b, c] with item 1 deleted
    // become [a, c] in the viewer and in the record alike; the indexes match because the copy was
    // taken when the viewer opened.
    collectionDataArray.erase(collectionDataArray.begin() + static_cast<long>(item));
    collectionView->reloadData();
    // With no photo left the viewer has no page to tap: it closes.
    if (collectionDataArray.empty()) collectionView->setHidden(true);
    // The photo stays on the server; it is only left out of the post.
    if (auto evaluation = selectedEvaluation();
        evaluation && item < evaluation->evaluationImageURLArray.size()) {
        auto& photos = evaluation->evaluationImageURLArray;
        photos.erase(photos.begin() + static_cast<long>(item));
    }
    reloadTable();
}

// MARK: photos

void KHEvaluateViewController::clickedButtonAtIndex(ActionSheet& actionSheet, long buttonIndex) {
    // The cancel index is checked first, so it can never be taken for the camera or the album.
    if (buttonIndex == actionSheet.cancelButtonIndex()) return;
    if (buttonIndex == 0)
        openCamera();
    else if (buttonIndex == 1)
        openAlbum();
}

void KHEvaluateViewController::openCamera() {
    // A device without a camera gets a hint, and no picker is shown.
    if (!ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera)) {
        showHint("当前设备不支持拍照");
        return;
    }
    presentPicker(ImagePickerSourceType::Camera);
}

void KHEvaluateViewController::openAlbum() {
    presentPicker(ImagePickerSourceType::PhotoLibrary);
}

void KHEvaluateViewController::presentPicker(ImagePickerSourceType source) {
    auto picker = ImagePickerController::create();
    picker->sourceType = source;
    // Because editing is allowed, didFinishPickingMediaWithInfo uses the edited image.
    picker->allowsEditing = true;
    picker->setDelegate(sharedAs<ImagePickerControllerDelegate>());
    presentViewController(picker, true);
}

void KHEvaluateViewController::didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                                             const ImagePickerMediaInfo& info) {
    // Media that is not an image is dropped; the picker is dismissed in every case.
    if (info.mediaType == kUTTypeImage)
        getgevalimg(picker.allowsEditing ? info.editedImage : info.originalImage);
    picker.dismissViewControllerAnimated(true);
}

void KHEvaluateViewController::getgevalimg(const Image& image) {
    // The photo is sent as JPEG at kPhotoQuality.
    StandardOptions options;
    options.handlesSessionEnd = false;
    // A refused upload adds no photo and says nothing: the member may try again.
    options.alertOnError = false;
    options.keepScreenAlive = true;
    // The reply closure holds a strong reference, so the screen stays alive until the reply
    // arrives.
    auto self = sharedAs<KHEvaluateViewController>();
    uploadStandard(ShopRequest::storeApi("member_order", "up_gevalimg"),
                   jpegRepresentation(image, kPhotoQuality), self, options,
                   {.success = [self](const Json& reply) {
                       const Json* data = Envelope::listData(reply);
                       if (QV_CommonTool::isEmptyDictionary(data) || !data->is_object()) return;
                       // Without an address there is no photo to post.
                       const Json* address = valueAt(data, "gevalimg");
                       if (!address || QV_CommonTool::isEmpty(address)) return;
                       // The goods is looked up when the reply arrives, so the photo goes to
                       // whichever goods seletedIndexPath names at that moment.
                       auto evaluation = self->selectedEvaluation();
                       if (!evaluation) return;
                       evaluation->evaluationImageURLArray.push_back(textOf(address));
                       self->reloadTable();
                   }});
}

// MARK: the post

Params KHEvaluateViewController::evaluationFields() const {
    // For goods 12 with no text and photos [a, b], this gives goods[12][score] = 5,
    // goods[12][comment] empty and goods[12][imgs] = a|b.
    Params fields;
    for (const auto& evaluation : dataArray) {
        const std::string goods = "goods[" + evaluation->goodsID + "]";
        std::string comment;
        // Text that was never set, is empty, or still equals the kPlaceholder text is sent as an
        // empty comment.
        if (!QV_CommonTool::isEmpty(evaluation->evaluationDesc) &&
            *evaluation->evaluationDesc != KHEvaluateTableViewCell::kPlaceholder)
            comment = *evaluation->evaluationDesc;
        std::string photos;
        for (const auto& address : evaluation->evaluationImageURLArray)
            photos += (photos.empty() ? "" : "|") + address;
        fields.set(goods + "[score]", evaluation->evaluationNum);
        fields.set(goods + "[comment]", comment);
        fields.set(goods + "[imgs]", photos);
    }
    return fields;
}

void KHEvaluateViewController::buttonIBAction() {
    // The box being typed in hands its text to its record as it resigns.
    if (auto box = seletedTextView.lock(); box && box->isFirstResponder())
        box->resignFirstResponder();
    auto request = ShopRequest::bareApi("member_order", "evaluate_add");
    // The fixed fields go in first, then every goods field is copied in after them.
    request.set("order_id", orderId)
        .set("userid", Session::userid())
        .set("store_id", ShopRequest::storeId());
    const Params goods = evaluationFields();
    for (const auto& [key, value] : goods.items()) request.set(key, value);
    StandardOptions options;
    options.handlesSessionEnd = false;
    options.keepScreenAlive = true;
    auto self = sharedAs<KHEvaluateViewController>();
    // On success the screen shows a hint and then leaves.
    sendStandard(request, self, options, {.success = [self](const Json&) {
                     self->showHint("发表成功", 50);
                     self->returnAfterPost();
                 }});
}

void KHEvaluateViewController::returnAfterPost() {
    auto nav = navigationController();
    if (!nav) return;
    // With fewer than two screens on the stack, the screen stays where it is.
    const auto stack = nav->viewControllers();
    if (stack.size() < 2) return;
    // Opened over a detail that is the root of its own stack (a push
    // message): this screen is the second one, and leaves itself, so the
    // same evaluation cannot be posted twice.
    if (stack[1].get() == static_cast<ViewController*>(this)) {
        nav->popViewControllerAnimated(true);
        return;
    }
    // Returns to the second screen of the stack. For example, with [root, list, detail, this], the
    // stack pops back to list.
    nav->popToViewController(stack[1], true);
}
