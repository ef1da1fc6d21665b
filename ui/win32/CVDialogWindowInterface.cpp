/*
 * Turns a style change into one dispatcher command; the window itself stores nothing here.
 */
#include "ui/win32/CVDialogWindowInterface.h"

#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

std::intptr_t CVDialogWindowInterface::SetStyleField(std::int32_t memberIndex, std::intptr_t value)
{
    return SendCommand(kAppGroup, cSetStyleField, memberIndex, value);
}
