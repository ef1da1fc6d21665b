// How the panels bind their sliders and numeric fields to the style: one
// table of rows, each a slider and a field that show the same value. A value
// the user sets on either is shown on the other, stored into the current
// style (cSetStyleField) and into gParams, and then reported to the panel,
// which redraws its illustration. A row without a style member leaves the
// storing to the panel (the coverage panel's density, which the style keeps
// as a stroke count for the present image).
#pragma once

#include "engine/ParameterBlock.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

class PanelWindow;
class LinkedNumericField;
class ValueSlider;
struct StyleRecord;

// The values a row spans; the slider's position 0 is the minimum.
struct ValueRange {
    std::int32_t minimum;
    std::int32_t maximum;
};

// The member of a row that the panel stores itself.
constexpr int kPanelStoresValue = -1;

struct SliderFieldRow {
    int slider;  // control ids
    int field;
    ValueRange range;
    int member;                                // the style's, or kPanelStoresValue
    std::int32_t ParameterBlock::*parameter;  // its gParams field (null with kPanelStoresValue)
};

class SliderFieldBinding {
public:
    // After the user set `value` in row `row`, once it is shown and stored.
    using Changed = std::function<void(int row, std::int32_t value)>;

    // The panel whose controls the rows name, which sends the style fields.
    SliderFieldBinding(PanelWindow& panel, std::vector<SliderFieldRow> rows, Changed changed);

    const SliderFieldRow& Row(int row) const { return mRows[static_cast<std::size_t>(row)]; }
    int RowCount() const { return static_cast<int>(mRows.size()); }

    // The row's controls, made by the panel (their looks and places differ),
    // owned by it and borrowed here.
    void Attach(int row, ValueSlider* slider, LinkedNumericField* field);
    ValueSlider* Slider(int row) const { return mControls[static_cast<std::size_t>(row)].slider; }
    LinkedNumericField* Field(int row) const { return mControls[static_cast<std::size_t>(row)].field; }

    // A control change of the panel: true when `controlId` is a row's slider
    // (`value` its position) or field, after the change was handled.
    bool ControlChanged(int controlId, LPARAM value);

    // Shows the style's values in every row with a style member, without
    // storing them.
    void ShowStyle(const StyleRecord& style);
    // Shows `value` in row `row`: the field the value, the slider the nearest
    // position on its track (a style file may hold any number).
    void Show(int row, std::int32_t value);

private:
    struct Controls {
        ValueSlider* slider = nullptr;
        LinkedNumericField* field = nullptr;
    };

    void ValueSet(int row, std::int32_t value);

    PanelWindow& mPanel;
    std::vector<SliderFieldRow> mRows;
    std::vector<Controls> mControls;
    Changed mChanged;
};
