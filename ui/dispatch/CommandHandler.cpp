/*
 * Gives handlers a default that ignores the command and answers 0.
 */
#include "ui/dispatch/CommandHandler.h"

std::intptr_t CommandHandler::HandleCommand(std::int32_t, std::int32_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return 0;
}
