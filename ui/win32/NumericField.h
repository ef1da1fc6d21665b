// A text field for a whole number: an optional leading minus and decimal
// digits, clamped to a range (-99999 to 99999 unless set). Every edit is
// checked at once: an acceptable number is reported to the window (rewritten
// when it was not in its plain form or out of range), an empty text or a lone
// minus waits for more, and anything else puts the previous number back.
#pragma once

#include "ui/win32/TextField.h"

#include <cstdint>

class NumericField : public TextField {
public:
    static constexpr std::int32_t kDefaultMinimum = -99999;
    static constexpr std::int32_t kDefaultMaximum = 99999;

    NumericField(HWND parent, const RECT& bounds, int id, const char* initialText);

    // The number the text starts with (0 for none), also kept as the last
    // value.
    ControlValue GetValue() override;
    // Clamps the number to the range and shows it in decimal.
    LRESULT SetValue(ControlValue value, Redraw redraw, Notify notify) override;
    // Validate.
    int AfterEdit() override;
    virtual int IsDigit(WPARAM character);

    void SetRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t Minimum() const { return mMinimum; }
    std::int32_t Maximum() const { return mMaximum; }
    std::int32_t LastValue() const { return mLastValue; }

private:
    int Validate();

    std::int32_t mLastValue = 0;
    std::int32_t mMinimum = kDefaultMinimum;
    std::int32_t mMaximum = kDefaultMaximum;
};
