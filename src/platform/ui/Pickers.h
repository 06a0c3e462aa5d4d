#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace platform {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

// A date wheel. Dates are seconds since 1970-01-01 UTC, as the run loop's clock.
class DatePicker : public Control {
  public:
    explicit DatePicker(Rect frame = {});
    std::string className() const override { return "DatePicker"; }
    double date() const { return date_; }
    // From code: no event; kept within the minimum and maximum.
    void setDate(double date, bool animated = false);
    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode m) { mode_ = m; }
    const std::optional<double>& minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<double> d) {
        minimum_ = d;
        setDate(date_);
    }
    const std::optional<double>& maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<double> d) {
        maximum_ = d;
        setDate(date_);
    }
    // The user turns the wheels to `date`: kept within bounds, ValueChanged sent.
    void pick(double date);

  private:
    double date_;
    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    std::optional<double> minimum_, maximum_;
};

class PickerViewDataSource {
  public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView& picker) = 0;
    virtual long numberOfRowsInComponent(PickerView& picker, long component) = 0;
};

class PickerViewDelegate {
  public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView& picker, long row, long component) {
        (void)picker;
        (void)row;
        (void)component;
        return std::nullopt;
    }
    virtual void didSelectRow(PickerView& picker, long row, long component) {
        (void)picker;
        (void)row;
        (void)component;
    }
    virtual std::optional<double> widthForComponent(PickerView& picker, long component) {
        (void)picker;
        (void)component;
        return std::nullopt;
    }
    virtual std::optional<double> rowHeightForComponent(PickerView& picker, long component) {
        (void)picker;
        (void)component;
        return std::nullopt;
    }
};

// Wheels of rows (the province, city and area choice).
class PickerView : public View {
  public:
    explicit PickerView(Rect frame = {});
    std::string className() const override { return "PickerView"; }

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsSelectionIndicator_ = s; }

    long numberOfComponents();
    long numberOfRowsInComponent(long component);
    // The row's title as the delegate gives it ("" when none).
    std::string titleForRow(long row, long component);
    void reloadAllComponents();
    void reloadComponent(long component);
    // From code: the delegate is not told.
    void selectRow(long row, long component, bool animated = false);
    // -1 when the component has no rows.
    long selectedRowInComponent(long component);

    // The user turns a wheel to a row: selected and the delegate told.
    bool pickRow(long row, long component);

  private:
    void clampSelections();

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    std::vector<long> selected_;
};

}  // namespace platform
