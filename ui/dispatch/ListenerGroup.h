// A dispatcher group that relays style changes to editor windows: group 2
// holds every open editor window, group 4 the main editor window only.
#pragma once

#include "ui/dispatch/CommandHandler.h"
#include "ui/containers/PointerArray.h"

class StyleListener;
struct StyleRecord;

class ListenerGroup : public CommandHandler {
public:
    explicit ListenerGroup(std::int32_t groupId) : CommandHandler(groupId) {}

    // cStyleChanged: StyleModified on every listener, front to back.
    // cAddListener: puts the listener at the front, then tells it the current
    //   style at once (fetched from kAppGroup with cGetStyle).
    // cRemoveListener: takes out one occurrence.
    std::intptr_t HandleCommand(std::int32_t sender, std::int32_t code, std::intptr_t first,
                               std::intptr_t second, std::intptr_t third) override;

    std::uint16_t ListenerCount() const { return mListeners.Count(); }

private:
    void TellAll(const StyleRecord& style);
    void AddListener(StyleListener* listener);

    PointerArray mListeners;  // of StyleListener*, borrowed
};
