// Builds a plug-in folder from the input (style folders, style files with
// any contents and names, read-only and hidden files, nested directories,
// stray files beside the folders) and lets the style library load it, then
// drives the library's commands from the rest of the input: selecting,
// changing, saving and deleting styles, and listing folders. The library
// must hold only styles whose names the plug-in could write, in library
// order, and a style it saves must read back byte for byte.
//
// Layout of an input (little-endian, missing bytes read as 0):
//   0  entry count (mod 12), then per entry:
//        kind (bits 0-1: 0 folder, 1 style file, 2 file beside the folders,
//        3 directory inside a folder; 4 read-only, 8 hidden name),
//        folder number (for kinds 1 and 3), name (length byte and bytes;
//        '/' becomes '\', a zero byte '_'), and for files a 16-bit length
//        (mod 3000) and the contents
//   then commands until the input ends: code (mod 6: select, set a number
//   field, save, delete, get, list folders) and its arguments
#include "editor/HeadlessStyleMenu.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleConversion.h"
#include "engine/StyleRecord.h"
#include "fuzz/FuzzDirectory.h"
#include "fuzz/FuzzInput.h"
#include "platform/Platform.h"
#include "styles/CVApplication.h"
#include "styles/StyleFile.h"
#include "styles/StyleNames.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/containers/LinkedList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kMaxEntries = 12;
constexpr std::size_t kMaxNameBytes = 40;
constexpr std::size_t kMaxFileBytes = 3000;
constexpr int kMaxCommands = 24;
constexpr std::size_t kStyleFileOffset = 520;  // the file holds the record from here on
constexpr std::size_t kStyleFileBytes = 2504;

enum EntryKind : std::uint8_t { kFolder = 0, kStyleFile = 1, kStrayFile = 2, kNestedDirectory = 3 };
enum EntryFlag : std::uint8_t { kReadOnly = 4, kHidden = 8 };

enum Command : std::uint8_t { kSelect, kSetNumber, kSave, kDelete, kGet, kListFolders, kCommandCount };

const std::string& DataDirectory()
{
    static const std::string& directory = [] () -> const std::string& {
        const std::string& made = FuzzDirectory("library");
        platform::SetDataDirectory(made);
        return made;
    }();
    return directory;
}

std::string PluginFolder()
{
    return DataDirectory() + "/Quillon Folder/Corvelle";
}

// A name as a file system can hold it; separators of the system are turned
// into the plug-in's own, which it must refuse.
std::string FileSystemName(std::string name, bool hidden)
{
    for (char& c : name) {
        if (c == '/')
            c = '\\';
        if (c == '\0')
            c = '_';
    }
    if (hidden)
        name.insert(name.begin(), '.');
    if (name.empty() || name == "." || name == "..")
        name += "_";
    return name;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes, bool readOnly)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        if (readOnly)
            chmod(path.c_str(), 0444);
    }
}

void BuildFolder(FuzzInput& input)
{
    std::error_code ignored;
    std::filesystem::remove_all(DataDirectory() + "/Quillon Folder", ignored);
    std::filesystem::create_directories(PluginFolder(), ignored);
    std::vector<std::string> folders;
    const int entries = input.U8() % kMaxEntries;
    for (int i = 0; i < entries; ++i) {
        const std::uint8_t kind = input.U8();
        const std::uint8_t folderNumber = (kind & 3) == kStyleFile || (kind & 3) == kNestedDirectory ? input.U8() : 0;
        const std::string name = FileSystemName(input.Text(kMaxNameBytes), (kind & kHidden) != 0);
        const std::string parent = folders.empty() ? PluginFolder()
                                                   : PluginFolder() + "/" + folders[folderNumber % folders.size()];
        switch (kind & 3) {
        case kFolder:
            if (std::filesystem::create_directory(PluginFolder() + "/" + name, ignored))
                folders.push_back(name);
            break;
        case kNestedDirectory:
            std::filesystem::create_directory(parent + "/" + name, ignored);
            break;
        default: {
            std::vector<std::uint8_t> contents(input.U16() % kMaxFileBytes);
            input.Bytes(contents.data(), contents.size());
            WriteFile(((kind & 3) == kStrayFile ? PluginFolder() : parent) + "/" + name, contents,
                      (kind & kReadOnly) != 0);
            break;
        }
        }
    }
}

std::intptr_t Word(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

// Every library style has names the plug-in could write (the in-memory
// default among them), and the library is in order.
void CheckLibrary(CVApplication& library)
{
    const StyleRecord* previous = nullptr;
    library.VisitStyles([&](const StyleRecord& style) {
        StylePaths paths;
        if (!BuildStylePaths(style.folderName, style.styleName, paths).Ok())
            std::abort();
        if (previous && !StyleNotAfter(*previous, style))
            std::abort();
        previous = &style;
    });
}

// A saved style reads back as it was saved.
void CheckSaved(const StyleRecord& saved)
{
    StyleRecord read;
    InitStyle(read, saved.folderName, saved.styleName);
    if (!ReadStyleFile(read))
        std::abort();
    const auto* a = reinterpret_cast<const std::uint8_t*>(&saved) + kStyleFileOffset;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&read) + kStyleFileOffset;
    if (std::memcmp(a, b, kStyleFileBytes) != 0)
        std::abort();
}

std::vector<std::intptr_t> MenuItems(CVApplication& library)
{
    std::vector<std::intptr_t> items;
    library.VisitStyles([&](const StyleRecord& style) { items.push_back(Word(style.menuItem)); });
    return items;
}

void RunCommands(FuzzInput& input, CommandDispatcher& dispatcher, CVApplication& library,
                 HeadlessStyleMenus& menus)
{
    auto send = [&](std::int32_t code, std::intptr_t first = 0, std::intptr_t second = 0) {
        return dispatcher.Dispatch(0, kAppGroup, code, first, second);
    };
    auto rebuildMenu = [&] {
        menus.Reset();
        send(cBuildStyleMenu, Word(static_cast<StyleMenuOwner*>(&menus)), Word(static_cast<StyleMenu*>(&menus.Popup())));
    };
    rebuildMenu();
    for (int i = 0; i < kMaxCommands && input.Remaining() > 0; ++i) {
        switch (input.U8() % kCommandCount) {
        case kSelect: {
            const std::vector<std::intptr_t> items = MenuItems(library);
            const std::uint8_t pick = input.U8();
            send(cSelectStyle, items.empty() || pick == 255 ? pick : items[pick % items.size()]);
            break;
        }
        case kSetNumber: {
            // Numbers only: texts and brushes travel as pointers.
            const int member = input.I8();
            const std::int32_t value = input.I32();
            const bool pointerMember = member == 0 || member == 1 || member == 2 || (member >= 35 && member <= 42);
            if (!pointerMember)
                send(cSetStyleField, member, value);
            break;
        }
        case kSave: {
            const std::string folder = input.Text(kMaxNameBytes);
            const std::string name = input.Text(kMaxNameBytes);
            send(cSetStyleField, kMemberFolderName, Word(folder.c_str()));
            send(cSetStyleField, kMemberStyleName, Word(name.c_str()));
            if (send(cAddStyle, input.U8() & 1) == 1)
                CheckSaved(library.CurrentStyle());
            rebuildMenu();
            break;
        }
        case kDelete:
            send(cDeleteStyle);
            rebuildMenu();
            break;
        case kGet: {
            StyleRecord style;
            InitStyle(style, nullptr, nullptr);
            send(cGetStyle, Word(&style));
            ParameterBlock block;
            InitParams(block);
            StyleToParams(style, block, input.U32(), StyleModified::No);
            DirectStyleSink sink(style);
            ParamsToStyle(block, sink);
            break;
        }
        case kListFolders: {
            LinkedList names;
            send(cGetFolderNames, Word(&names));
            while (!names.IsEmpty())
                LinkedList::FreeText(names.TakeFront());
            break;
        }
        }
        CheckLibrary(library);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    BuildFolder(input);

    CommandDispatcher dispatcher(kDispatcherBuckets);
    CVApplication library;
    dispatcher.Register(&library);
    gDispatcher = &dispatcher;
    HeadlessStyleMenus menus;
    dispatcher.Dispatch(0, kAppGroup, cAppInitialize);
    CheckLibrary(library);
    RunCommands(input, dispatcher, library, menus);
    gDispatcher = nullptr;
    dispatcher.Clear();
    platform::TakeMessages();
    return 0;
}
