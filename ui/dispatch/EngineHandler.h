// The engine's group: a mirror of the current style, kept in step by every
// whole-style broadcast. The engine group's reserved codes are accepted and
// ignored.
#pragma once

#include "engine/StyleRecord.h"
#include "ui/dispatch/CommandHandler.h"

class EngineHandler : public CommandHandler {
public:
    // The mirror starts as a default style.
    EngineHandler();

    // cStyleChanged: copies the style into the mirror.
    std::intptr_t HandleCommand(std::int32_t sender, std::int32_t code, std::intptr_t first,
                               std::intptr_t second, std::intptr_t third) override;

    const StyleRecord& Style() const { return mStyle; }

private:
    StyleRecord mStyle;
};
