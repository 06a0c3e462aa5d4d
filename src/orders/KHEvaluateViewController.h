#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/QV_ViewController.h"
#include "orders/EvaluateTableViewCellDelegete.h"
#include "orders/FXMyOrderModel.h"
#include "orders/PublishedEvaluationModel.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/net/Params.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "product/KHEvalueCollectionViewCell.h"

// "发表评价": the member evaluates every goods of one order with a score, a
// text and up to five photos, and posts all of it at once. Each photo is
// uploaded as soon as it is picked; the post names the photos by the
// addresses the server gave back. A photo opens in a full-screen viewer
// over the table, where it can be deleted.
class KHEvaluateViewController : public QV_ViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::CollectionViewDataSource,
                                 public platform::CollectionViewDelegate,
                                 public platform::ActionSheetDelegate,
                                 public platform::ImagePickerControllerDelegate,
                                 public EvaluateTableViewCellDelegete,
                                 public EvalueCollectionViewCellDelegate {
  public:
    // initWithFXMyOrderModel: — reads the order's id and goods once.
    static std::shared_ptr<KHEvaluateViewController> create(std::shared_ptr<FXMyOrderModel> order);
    std::string className() const override { return "KHEvaluateViewController"; }

    // The JPEG quality of an uploaded photo.
    static constexpr double kPhotoQuality = 0.1;

    std::shared_ptr<FXMyOrderModel> orderModel;
    std::string orderId;
    std::vector<std::shared_ptr<PublishedEvaluationModel>> dataArray;  // one per goods, in order
    std::shared_ptr<platform::TableView> tabView;
    std::shared_ptr<platform::CollectionView> collectionView;  // the photo viewer
    std::shared_ptr<platform::CollectionViewFlowLayout> flowLayout;
    std::vector<std::string> collectionDataArray;  // the photos the viewer shows
    // The goods whose photo or add tile was tapped last: uploads and deletions act on it.
    std::optional<platform::IndexPath> seletedIndexPath;
    std::weak_ptr<platform::TextView> seletedTextView;

    void viewDidLoad() override;
    void setUpTabView();
    void setUpCollectionView();

    void openCamera();
    void openAlbum();
    // Uploads one photo for the goods of `seletedIndexPath`.
    void getgevalimg(const platform::Image& image);
    // Posts every evaluation.
    void buttonIBAction();

    // The "goods[ID][...]" fields of the post, in order, as a dictionary
    // keeps them: a goods id that repeats keeps one set with the later values.
    platform::Params evaluationFields() const;

    // `image` fitted whole into `size` on a transparent ground (not used by the screen).
    static platform::Image thumbnailWithImageWithoutScale(const platform::Image& image,
                                                          platform::Size size);

    // The table.
    long numberOfSectionsInTableView(platform::TableView& tableView) override;
    long numberOfRowsInSection(platform::TableView& tableView, long section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView,
                                                   long section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView,
                                                   long section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView,
                                                           long section) override;

    // The viewer.
    long numberOfItemsInSection(platform::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
        platform::CollectionView& collectionView, const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                  const platform::IndexPath& indexPath) override;

    // The rows.
    void redStrAction(const std::string& score, const platform::IndexPath& indexPath) override;
    void textViewtext(const std::string& text, const platform::IndexPath& indexPath) override;
    void textViewShouldBeginEditing(platform::TextView& textView) override;
    void tapShowImageView(const platform::IndexPath& indexPath) override;
    void tapAddImageView(const platform::IndexPath& indexPath) override;
    void deleteButtonClick(const platform::IndexPath& indexPath) override;

    void clickedButtonAtIndex(platform::ActionSheet& actionSheet, long buttonIndex) override;
    void didFinishPickingMediaWithInfo(platform::ImagePickerController& picker,
                                       const platform::ImagePickerMediaInfo& info) override;

  protected:
    KHEvaluateViewController() = default;

  private:
    // The evaluation of the goods of `seletedIndexPath`, if any.
    std::shared_ptr<PublishedEvaluationModel> selectedEvaluation() const;
    // Ends editing of the text box first, so what is typed reaches its record
    // before the rows are filled again.
    void reloadTable();
    void presentPicker(platform::ImagePickerSourceType source);
    void returnAfterPost();
};
