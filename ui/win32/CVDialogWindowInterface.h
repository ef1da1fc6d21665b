// The editor windows' interface to the style: every panel and the main
// editor window hears of a new current style through StyleModified (called by
// the dispatcher's listener groups) and changes the current style only
// through SetStyleField.
#pragma once

#include "ui/dispatch/StyleListener.h"
#include "ui/win32/DialogWindowX.h"

#include <cstdint>

struct StyleRecord;

class CVDialogWindowInterface : public DialogWindowX, public StyleListener {
public:
    using DialogWindowX::DialogWindowX;

    // The new current style; every concrete window shows it.
    void StyleModified(const StyleRecord& style) override = 0;

    // Sends cSetStyleField for member `memberIndex` with `value` (a text or
    // BrushRef address for the members that hold one, else the number) to the
    // style library; the dispatcher's answer.
    std::intptr_t SetStyleField(std::int32_t memberIndex, std::intptr_t value);
};
