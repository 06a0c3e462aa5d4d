/*
 * Implements a date picker that clamps its date between optional bounds, and a row picker that
 * gets counts from its data source and titles from its delegate. The row picker keeps one selected
 * row per component, re-clamped against the data source before each read or write so selections
 * stay valid when the data changes. Setters called from code send nothing; pick and pickRow act as
 * the user and notify.
 */
#include "platform/ui/Pickers.h"

#include <algorithm>

#include "platform/core/RunLoop.h"

namespace platform {

// The date starts at the run loop's current time.
DatePicker::DatePicker(Rect frame) : Control(frame), date_(RunLoop::main().now()) {}

void DatePicker::setDate(double date, bool) {
    // With minimum 100 and maximum 200, a date of 250 becomes 200. If the minimum exceeds the
    // maximum, the maximum wins because it is applied last.
    if (minimum_) date = std::max(date, *minimum_);
    if (maximum_) date = std::min(date, *maximum_);
    date_ = date;
}

void DatePicker::pick(double date) {
    // The strong reference keeps the picker alive through action handlers.
    auto keep = weak_from_this().lock();
    setDate(date);
    sendActions(ControlEvent::ValueChanged);
}

PickerView::PickerView(Rect frame) : View(frame) {
    setBackgroundColor(Color::white());
}

long PickerView::numberOfComponents() {
    auto ds = dataSource();
    // No data source, or a negative count, gives 0.
    return ds ? std::max(0L, ds->numberOfComponentsInPickerView(*this)) : 0;
}

long PickerView::numberOfRowsInComponent(long component) {
    auto ds = dataSource();
    if (!ds || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(0L, ds->numberOfRowsInComponent(*this, component));
}

std::string PickerView::titleForRow(long row, long component) {
    auto d = delegate();
    if (!d) return "";
    return d->titleForRow(*this, row, component).value_or("");
}

void PickerView::clampSelections() {
    long n = numberOfComponents();
    selected_.resize(static_cast<std::size_t>(n), 0);
    for (long c = 0; c < n; ++c) {
        long rows = numberOfRowsInComponent(c);
        auto& s = selected_[static_cast<std::size_t>(c)];
        // With 3 rows, a stored 5 becomes 2; with no rows it becomes 0. New components start at
        // row 0.
        s = rows == 0 ? 0 : std::clamp(s, 0L, rows - 1);
    }
}

void PickerView::reloadAllComponents() {
    clampSelections();
}

void PickerView::reloadComponent(long) {
    clampSelections();
}

void PickerView::selectRow(long row, long component, bool) {
    clampSelections();
    if (component < 0 || component >= static_cast<long>(selected_.size())) return;
    long rows = numberOfRowsInComponent(component);
    // In an empty component the selection stays unchanged.
    if (rows == 0) return;
    selected_[static_cast<std::size_t>(component)] = std::clamp(row, 0L, rows - 1);
}

long PickerView::selectedRowInComponent(long component) {
    clampSelections();
    if (component < 0 || component >= static_cast<long>(selected_.size())) return -1;
    if (numberOfRowsInComponent(component) == 0) return -1;
    return selected_[static_cast<std::size_t>(component)];
}

bool PickerView::pickRow(long row, long component) {
    // Out-of-range rows are rejected here, while selectRow clamps them.
    if (row < 0 || row >= numberOfRowsInComponent(component)) return false;
    auto keep = weak_from_this().lock();
    selectRow(row, component);
    if (auto d = delegate()) d->didSelectRow(*this, row, component);
    return true;
}

}  // namespace platform
