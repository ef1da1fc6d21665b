#include "ui/win32/CVDialogWindowInterface.h"

#include "ui/CommandCodes.h"
#include "ui/CommandDispatcher.h"

std::intptr_t CVDialogWindowInterface::SetStyleField(std::int32_t memberIndex, std::intptr_t value)
{
    return SendCommand(kAppGroup, cSetStyleField, memberIndex, value);
}
