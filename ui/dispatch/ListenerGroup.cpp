/*
 * Relays style changes to borrowed listeners held in one PointerArray. A new listener is brought
 * up to date by a nested command to kAppGroup, sent while cAddListener is still being handled, so
 * it need not wait for the next change. Listeners must be removed before they are destroyed, since
 * the array keeps bare pointers.
 */
#include "ui/dispatch/ListenerGroup.h"

#include "engine/StyleRecord.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/dispatch/StyleListener.h"

#include <memory>

std::intptr_t ListenerGroup::HandleCommand(std::int32_t, std::int32_t code, std::intptr_t first, std::intptr_t,
                                          std::intptr_t)
{
    switch (code) {
    case cStyleChanged:
        if (first)
            TellAll(*reinterpret_cast<const StyleRecord*>(first));
        break;
    case cAddListener:
        if (first)
            AddListener(reinterpret_cast<StyleListener*>(first));
        break;
    case cRemoveListener:
        mListeners.Remove(reinterpret_cast<StyleListener*>(first));
        break;
    default:
        break;
    }
    return 0;
}

void ListenerGroup::TellAll(const StyleRecord& style)
{
    for (std::uint16_t i = 0; i < mListeners.Count(); ++i)
        mListeners.AtAs<StyleListener>(i)->StyleModified(style);
}

void ListenerGroup::AddListener(StyleListener* listener)
{
    if (!mListeners.Insert(listener, 0))
        return;
    // The style record is large; keep it off the editor's stack.
    auto current = std::make_unique<StyleRecord>();
    // The defaults are what the listener receives when no kAppGroup handler answers cGetStyle.
    InitStyle(*current, nullptr, nullptr);
    SendCommand(kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(current.get()));
    listener->StyleModified(*current);
}
