// Feeds arbitrary bytes to the library as a style file and as the
// configuration file, and as style and folder names, then lets the start-up
// path use what was read: selecting the style, converting it to a parameter
// block and naming its brushes, so that damaged files reach every reader of
// the fields they fill.
#include "editor/HeadlessStyleMenu.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"
#include "fuzz/FuzzDirectory.h"
#include "platform/Platform.h"
#include "styles/CVApplication.h"
#include "styles/ConfigFile.h"
#include "styles/StyleNames.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// A private data directory with the plug-in folder and one style folder.
const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        const std::string data = FuzzDirectory("style-file");
        platform::SetDataDirectory(data);
        for (const char* level : {"/Quillon Folder", "/Quillon Folder/Corvelle", "/Quillon Folder/Corvelle/Fuzz"})
            mkdir((data + level).c_str(), 0777);
        return data + "/Quillon Folder/Corvelle";
    }();
    return folder;
}

void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& folder = FuzzFolder();
    WriteBytes(folder + "/Fuzz/Style", data, size);
    WriteBytes(folder + "/Corvelle.cfg", data, size);

    CommandDispatcher dispatcher(kDispatcherBuckets);
    CVApplication library;
    dispatcher.Register(&library);
    gDispatcher = &dispatcher;
    HeadlessStyleMenus menus;
    dispatcher.Dispatch(0, kAppGroup, cAppInitialize);
    dispatcher.Dispatch(0, kAppGroup, cBuildStyleMenu,
                        reinterpret_cast<std::intptr_t>(static_cast<StyleMenuOwner*>(&menus)),
                        reinterpret_cast<std::intptr_t>(static_cast<StyleMenu*>(&menus.Popup())));
    const std::intptr_t id = dispatcher.Dispatch(0, kAppGroup, cFindStyle, reinterpret_cast<std::intptr_t>("Fuzz"),
                                                 reinterpret_cast<std::intptr_t>("Style"));
    dispatcher.Dispatch(0, kAppGroup, cSelectStyle, id);
    StyleRecord style;
    InitStyle(style, nullptr, nullptr);
    dispatcher.Dispatch(0, kAppGroup, cGetStyle, reinterpret_cast<std::intptr_t>(&style));
    ParameterBlock block;
    InitParams(block);
    StyleToParams(style, block, 640 * 480, StyleModified::No);
    DirectStyleSink sink(style);
    ParamsToStyle(block, sink);
    gDispatcher = nullptr;
    dispatcher.Clear();

    WindowGeometries geometries;
    ReadConfigFile(geometries);

    // The same bytes as a folder and a style name to be saved.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\n');
    const std::string folderName = text.substr(0, split);
    const std::string styleName = split == std::string::npos ? std::string() : text.substr(split + 1);
    StylePaths paths;
    const NameCheck check = BuildStylePaths(folderName.c_str(), styleName.c_str(), paths);
    RefusedNameMessage(check, folderName.c_str(), styleName.c_str());
    platform::TakeMessages();
    return 0;
}
