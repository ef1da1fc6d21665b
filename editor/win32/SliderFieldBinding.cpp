/*
 * Keeps each row's slider and field showing one value and converts between the slider's zero-based
 * position and that value. A user's change goes through ControlChanged, which updates the partner
 * control and then has ValueSet store and report it. ShowStyle and Show only set the controls.
 * Controls that were not attached are null and are skipped.
 */
#include "editor/win32/SliderFieldBinding.h"

#include "editor/win32/PanelWindow.h"
#include "host/run/RunState.h"
#include "engine/StyleRecord.h"
#include "ui/win32/LinkedNumericField.h"
#include "ui/win32/ValueSlider.h"

#include <utility>

namespace {

// A value as a slider position: its distance from the range's minimum, kept
// within the slider.
std::int32_t PositionFor(std::int32_t value, const ValueRange& range)
{
    // Taken in 64 bits because a style may hold any number and the difference could overflow. In a
    // range of 1 to 100, the value 500 gives 499, held to 99, and -5 gives 0.
    const std::int64_t distance = static_cast<std::int64_t>(value) - range.minimum;
    const std::int32_t last = range.maximum - range.minimum;
    if (distance < 0)
        return 0;
    return distance > last ? last : static_cast<std::int32_t>(distance);
}

}  // namespace

// mControls takes its size from mRows, not from the parameter, which has been moved from by then.
// This relies on mRows being declared first.
SliderFieldBinding::SliderFieldBinding(PanelWindow& panel, std::vector<SliderFieldRow> rows, Changed changed)
    : mPanel(panel), mRows(std::move(rows)), mControls(mRows.size()), mChanged(std::move(changed))
{
}

void SliderFieldBinding::Attach(int row, ValueSlider* slider, LinkedNumericField* field)
{
    mControls[static_cast<std::size_t>(row)] = Controls{slider, field};
}

bool SliderFieldBinding::ControlChanged(int controlId, LPARAM value)
{
    for (int row = 0; row < RowCount(); ++row) {
        const SliderFieldRow& bound = Row(row);
        if (controlId == bound.slider) {
            // In a range starting at 1, position 24 is the value 25.
            const std::int32_t chosen = static_cast<std::int32_t>(value) + bound.range.minimum;
            // Notify::No keeps the partner control from reporting this update as another change.
            if (LinkedNumericField* field = Field(row))
                field->SetValue(chosen, Redraw::Yes, Notify::No);
            ValueSet(row, chosen);
            return true;
        }
        // A field's value is read from the control itself, not from the message, so the row is
        // matched only when a field is attached.
        if (controlId == bound.field && Field(row)) {
            const auto typed = static_cast<std::int32_t>(Field(row)->GetValue());
            if (ValueSlider* slider = Slider(row))
                slider->SetValue(PositionFor(typed, bound.range), Redraw::Yes, Notify::No);
            ValueSet(row, typed);
            return true;
        }
    }
    return false;
}

void SliderFieldBinding::ValueSet(int row, std::int32_t value)
{
    const SliderFieldRow& bound = Row(row);
    // A row the panel stores itself has a null parameter pointer, so it must not get past this
    // test. Its value reaches the panel only through the callback below.
    if (bound.member != kPanelStoresValue) {
        mPanel.SetStyleField(bound.member, value);
        Painting().gParams.*bound.parameter = value;
    }
    if (mChanged)
        mChanged(row, value);
}

void SliderFieldBinding::ShowStyle(const StyleRecord& style)
{
    for (int row = 0; row < RowCount(); ++row)
        if (Row(row).member != kPanelStoresValue)
            Show(row, static_cast<std::int32_t>(GetStyleMember(style, Row(row).member)));
}

void SliderFieldBinding::Show(int row, std::int32_t value)
{
    if (ValueSlider* slider = Slider(row))
        slider->SetValue(PositionFor(value, Row(row).range), Redraw::Yes, Notify::No);
    if (LinkedNumericField* field = Field(row))
        field->SetValue(value, Redraw::Yes, Notify::No);
}
