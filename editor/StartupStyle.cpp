/*
 * Brings the parameter block, the library's current style and the brush slots into agreement when
 * the editor opens. A style found by name leaves the block as it is and may receive the block's
 * edited values; otherwise the block is overwritten from the library. All library access goes
 * through commands, so the handlers must be registered beforehand.
 */
#include "editor/StartupStyle.h"

#include "editor/BrushSlots.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"
#include "styles/CVApplication.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/dispatch/StyleMenu.h"

#include <memory>

namespace {

std::intptr_t Word(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

// The block's 64-byte names need not be terminated (the host keeps the
// block); the library compares terminated texts.
struct BlockName {
    explicit BlockName(const char (&field)[kBlockTextBytes]) { CopyText(text, sizeof(text), field); }
    char text[kBlockTextBytes];
};

std::unique_ptr<StyleRecord> CurrentStyle()
{
    auto style = std::make_unique<StyleRecord>();
    // Gives the record defined contents before the library is asked to fill it.
    InitStyle(*style, nullptr, nullptr);
    SendCommand(kAppGroup, cGetStyle, Word(style.get()));
    return style;
}

}  // namespace

void CommandStyleSink::SetStyleField(int member, std::intptr_t value)
{
    SendCommand(kAppGroup, cSetStyleField, member, value);
}

StyleModified LoadStartupStyle(ParameterBlock& params, std::uint32_t imageArea, StyleMenu* styleMenu,
                               BrushSlots& slots)
{
    StyleModified modified = StyleModified::No;
    const BlockName folder(params.folderName);
    const BlockName name(params.styleName);
    const std::intptr_t found = SendCommand(kAppGroup, cFindStyle, Word(folder.text), Word(name.text));
    // Two results mean there is no style to select: 0 from the library, and kNoHandler when
    // nothing answered the command.
    if (found != 0 && found != kNoHandler) {
        SendCommand(kAppGroup, cSelectStyle, found);
        SendCommand(kAppGroup, cCheckStyleMenu, Word(styleMenu));
        if (params.styleModified != 0) {
            modified = StyleModified::Yes;
            // The style must already be selected, because the field commands carry no style and
            // change whichever one is current.
            CommandStyleSink sink;
            ParamsToStyle(params, sink);
        }
    } else {
        const std::intptr_t standard =
            SendCommand(kAppGroup, cFindStyle, Word(kDefaultFolderName), Word(kDefaultStyleName));
        if (standard != kNoHandler)
            SendCommand(kAppGroup, cSelectStyle, standard);
        // Read back from the library instead of assumed to be the default, so the block matches
        // the style that is really current.
        StyleToParams(*CurrentStyle(), params, imageArea, StyleModified::No);
    }
    slots.Empty();
    // The style is fetched again so that the slots see any field values just written into it.
    slots.FillFromStyle(*CurrentStyle(), params);
    return modified;
}
