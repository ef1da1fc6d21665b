/*
 * Keeps the text of an edit field a number within a range. After each edit Validate reads the
 * number, checks the characters and then writes a number back through SetValue, which clamps it.
 * Text without a digit that may still become a number is left as typed and not reported.
 */
#include "ui/win32/NumericField.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// The leading number of a text, saturated at the 32-bit limits (a long typed
// or pasted number must not overflow).
std::int32_t LeadingNumber(const char* text)
{
    if (!text)
        return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

NumericField::NumericField(HWND parent, const RECT& bounds, int id, const char* initialText)
    : TextField(parent, bounds, id, initialText)
{
}

ControlValue NumericField::GetValue()
{
    mLastValue = LeadingNumber(GetText());
    return mLastValue;
}

LRESULT NumericField::SetValue(ControlValue value, Redraw redraw, Notify notify)
{
    if (value < mMinimum)
        value = mMinimum;
    if (value > mMaximum)
        value = mMaximum;
    // Both limits are 32-bit, so the clamped value needs at most 11 characters and a terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%ld", static_cast<long>(value));
    return SetText(text, redraw, notify);
}

int NumericField::AfterEdit()
{
    return Validate();
}

int NumericField::IsDigit(WPARAM character)
{
    return character >= '0' && character <= '9' ? 1 : 0;
}

void NumericField::SetRange(std::int32_t minimum, std::int32_t maximum)
{
    mMinimum = minimum;
    mMaximum = maximum;
}

int NumericField::Validate()
{
    // Saved first, because GetValue overwrites mLastValue with the number just typed.
    const std::int32_t previous = mLastValue;
    const std::int32_t value = static_cast<std::int32_t>(GetValue());
    const char* text = GetText();
    bool acceptable = true;
    bool hasDigit = false;
    if (text && text[0] != '\0') {
        const unsigned char first = static_cast<unsigned char>(text[0]);
        acceptable = IsDigit(first) || first == '-';
        for (const char* next = text; *next; ++next) {
            const unsigned char character = static_cast<unsigned char>(*next);
            const bool digit = IsDigit(character) != 0;
            hasDigit = hasDigit || digit;
            // A minus counts only in first place, so "12-3" is refused although it starts with a
            // number.
            if (next != text && !digit)
                acceptable = false;
        }
    }
    if (!acceptable) {
        SetValue(previous, Redraw::No, Notify::No);
        return 0;
    }
    // With the default range, typing 100000 passes the check and is rewritten as 99999. A lone
    // minus has no digit and stays untouched.
    if (hasDigit)
        SetValue(value, Redraw::No, Notify::Yes);
    return 1;
}
