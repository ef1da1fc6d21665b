/*
 * Keeps a copy of the current style, starting from defaults and overwritten by each cStyleChanged
 * that carries a nonzero record pointer; other commands change nothing.
 */
#include "ui/dispatch/EngineHandler.h"

#include "ui/dispatch/CommandCodes.h"

EngineHandler::EngineHandler() : CommandHandler(kEngineGroup)
{
    InitStyle(mStyle, nullptr, nullptr);
}

std::intptr_t EngineHandler::HandleCommand(std::int32_t, std::int32_t code, std::intptr_t first, std::intptr_t,
                                          std::intptr_t)
{
    if (code == cStyleChanged && first)
        CopyStyle(mStyle, *reinterpret_cast<const StyleRecord*>(first));
    return 0;
}
