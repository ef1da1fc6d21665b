/*
 * Keeps the sorted library of styles and the current style, and serves both to the rest of the
 * program through command codes. Initialization reads each style folder into records; the menu
 * commands then give each record an item id, by which a later selection finds it and copies it
 * into mCurrent. Edits change mCurrent alone until AddStyle writes it to disk and puts a copy in
 * the library. Walks of the library share the list's single cursor, so one walk must not start
 * inside another.
 */
#include "styles/CVApplication.h"

#include "platform/Platform.h"
#include "styles/PersistenceMessages.h"
#include "styles/PluginPaths.h"
#include "styles/StyleFile.h"
#include "styles/StyleNames.h"
#include "ui/dispatch/CommandCodes.h"
#include "ui/dispatch/CommandDispatcher.h"
#include "ui/dispatch/StyleMenu.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr const char* kNoFilesText = "CVApplication::LoadStyles - No files found!";

// The pointer-typed field holds a menu item number, never an address, so it must not be
// dereferenced.
std::intptr_t MenuItemOf(const StyleRecord& style)
{
    return reinterpret_cast<std::intptr_t>(style.menuItem);
}

// Read-only, hidden and system files are passed over along with folders, so marking a style file
// read-only takes it out of the library at the next load.
bool IsStyleFile(const platform::DirectoryEntry& entry)
{
    return !entry.isDirectory && !entry.isReadOnly && !entry.isHidden && !entry.isSystem;
}

bool IsStyleFolder(const platform::DirectoryEntry& entry)
{
    return entry.isDirectory && !entry.name.empty() && entry.name[0] != '.';
}

}  // namespace

CVApplication::CVApplication() : CommandHandler(kAppGroup)
{
    InitStyle(mCurrent, nullptr, nullptr);
}

CVApplication::~CVApplication()
{
    FreeLibrary();
}

void CVApplication::FreeLibrary()
{
    // The list stores plain pointers and does not know their type. Wrapping each one in a
    // temporary unique_ptr destroys the record at the end of the statement.
    while (!mLibrary.IsEmpty())
        Owned(mLibrary.TakeFront());
}

// `visit` must not call anything that walks or changes the library, such as FindStyle, because
// that would move the cursor this loop continues from.
void CVApplication::VisitStyles(const std::function<void(const StyleRecord&)>& visit)
{
    for (void* style = mLibrary.First(); style; style = mLibrary.Next())
        visit(*static_cast<StyleRecord*>(style));
}

std::unique_ptr<StyleRecord> CVApplication::Owned(void* taken)
{
    return std::unique_ptr<StyleRecord>(static_cast<StyleRecord*>(taken));
}

// Takes ownership either way: the list keeps the record after a successful insertion, and
// otherwise it is destroyed on return. The new record goes before the first element it does not
// sort after, so it precedes its equals.
bool CVApplication::Insert(std::unique_ptr<StyleRecord> style)
{
    const bool inserted = mLibrary.InsertSorted(style.get(), [](const void* added, const void* element) {
        return StyleNotAfter(*static_cast<const StyleRecord*>(added), *static_cast<const StyleRecord*>(element))
            ? kInsertBefore
            : 0;
    });
    if (inserted)
        style.release();
    return inserted;
}

// Leaves the list's cursor on the match, which DeleteStyle relies on to take that same element.
StyleRecord* CVApplication::FindSame(const StyleRecord& style)
{
    for (void* element = mLibrary.First(); element; element = mLibrary.Next())
        if (SameStyle(*static_cast<StyleRecord*>(element), style))
            return static_cast<StyleRecord*>(element);
    return nullptr;
}

// --- loading ---------------------------------------------------------------

void CVApplication::LoadStyles()
{
    // Every record is destroyed first, so pointers to records and the menu ids stored in them do
    // not survive a reload.
    FreeLibrary();
    bool foundDefault = false;
    const std::string base = GetPluginFolder();
    std::vector<platform::DirectoryEntry> entries;
    if (FitsPathBuffer(base) && platform::ListDirectory(base, entries)) {
        for (const platform::DirectoryEntry& entry : entries)
            if (IsStyleFolder(entry) && CheckFileName(entry.name.c_str()) == NameProblem::None)
                LoadFolder(base, entry.name, foundDefault);
    }
    // LoadFolder has already copied the default style into mCurrent. Otherwise a default is made
    // in memory, so that a missing or unreadable plug-in folder still leaves one style to work
    // with; no file is written for it.
    if (foundDefault)
        return;
    std::unique_ptr<StyleRecord> fallback(new (std::nothrow) StyleRecord);
    if (!fallback)
        return;
    InitStyle(*fallback, kDefaultFolderName, kDefaultStyleName);
    // Copied before the insertion, which takes the record away and destroys it if the list cannot
    // accept it.
    CopyStyle(mCurrent, *fallback);
    Insert(std::move(fallback));
}

void CVApplication::LoadFolder(const std::string& base, const std::string& folder, bool& foundDefault)
{
    const std::string path = JoinPath(base, folder);
    std::vector<platform::DirectoryEntry> entries;
    // The message appears when the path is too long or the listing fails. A folder that lists
    // properly but holds no style files is passed over silently.
    if (!FitsPathBuffer(path) || !platform::ListDirectory(path, entries)) {
        ShowAbnormalResult(kNoFilesText);
        return;
    }
    for (const platform::DirectoryEntry& entry : entries) {
        if (!IsStyleFile(entry) || CheckFileName(entry.name.c_str()) != NameProblem::None)
            continue;
        std::unique_ptr<StyleRecord> style(new (std::nothrow) StyleRecord);
        // Running out of memory ends this folder only; the styles already inserted stay.
        if (!style)
            return;
        InitStyle(*style, folder.c_str(), entry.name.c_str());
        // A style whose file cannot be read is still listed, with defaults.
        ReadStyleFile(*style);
        // Both names must match exactly, including case, for this style to become the current one.
        const bool isDefault = folder == kDefaultFolderName && entry.name == kDefaultStyleName;
        if (isDefault) {
            CopyStyle(mCurrent, *style);
            foundDefault = true;
        }
        Insert(std::move(style));
    }
}

// --- commands --------------------------------------------------------------

std::intptr_t CVApplication::HandleCommand(std::int32_t, std::int32_t code, std::intptr_t first,
                                           std::intptr_t second, std::intptr_t)
{
    // The meaning of `first` and `second` depends on the code: a pointer, a number or a flag, cast
    // without a check, so senders must pass exactly what the case expects. An unknown code returns
    // 0, the same as a command without a result.
    switch (code) {
    case cAppInitialize:
        mInstance = reinterpret_cast<void*>(first);
        LoadStyles();
        return 0;
    case cBuildStyleMenu:
        BuildStyleMenu(reinterpret_cast<StyleMenuOwner*>(first), reinterpret_cast<StyleMenu*>(second));
        return 0;
    case cDeleteStyle:
        DeleteStyle();
        return 0;
    case cAddStyle:
        return AddStyle(first);
    case cSetStyleField:
        SetStyleField(static_cast<int>(first), second);
        return 0;
    case cSelectStyle:
        return SelectStyle(first);
    case cGetStyle:
        // The caller gets a copy in its own record, so later edits of mCurrent do not reach it.
        if (first)
            CopyStyle(*reinterpret_cast<StyleRecord*>(first), mCurrent);
        return 0;
    case cGetFolderNames:
        GetFolderNames(reinterpret_cast<LinkedList*>(first));
        return 0;
    case cFindStyle:
        return FindStyle(reinterpret_cast<const char*>(first), reinterpret_cast<const char*>(second));
    case cGetInstance:
        return reinterpret_cast<std::intptr_t>(mInstance);
    case cCheckStyleMenu:
        CheckStyleMenu(reinterpret_cast<StyleMenu*>(first));
        return 0;
    default:
        return 0;
    }
}

void CVApplication::BuildStyleMenu(StyleMenuOwner* owner, StyleMenu* popup)
{
    if (!owner || !popup)
        return;
    popup->RemoveAll();
    for (void* element = mLibrary.First(); element; element = mLibrary.Next()) {
        auto& style = *static_cast<StyleRecord*>(element);
        // Cleared first, so that a style whose submenu cannot be created keeps 0 and cannot be
        // selected through an id from an earlier build.
        style.menuItem = nullptr;
        StyleMenu* submenu = popup->FindSubmenu(style.folderName);
        // The first style of a folder creates the submenu, and later ones find it by name.
        // Submenus therefore appear in library order.
        if (!submenu) {
            submenu = owner->NewStyleSubmenu();
            if (!submenu)
                continue;
            popup->AddSubmenu(submenu, style.folderName);
        }
        const std::int32_t id = submenu->AppendNumberedItem(style.styleName);
        style.menuItem = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
        if (SameStyle(style, mCurrent))
            submenu->CheckItem(id, CheckMark::On);
    }
}

// Updates only the check marks, using the ids stored by the last BuildStyleMenu, so `popup` must
// be the menu built then.
void CVApplication::CheckStyleMenu(StyleMenu* popup)
{
    if (!popup)
        return;
    for (void* element = mLibrary.First(); element; element = mLibrary.Next()) {
        const auto& style = *static_cast<StyleRecord*>(element);
        StyleMenu* submenu = popup->FindSubmenu(style.folderName);
        if (submenu)
            submenu->CheckItem(static_cast<std::int32_t>(MenuItemOf(style)),
                               SameStyle(style, mCurrent) ? CheckMark::On : CheckMark::Off);
    }
}

void CVApplication::DeleteStyle()
{
    StyleRecord* same = FindSame(mCurrent);
    if (!same)
        return;
    // Takes the element on which FindSame left the cursor, so no other walk may come between the
    // two calls. The record lives until the function ends because DeleteStyleFile needs its names.
    // mCurrent keeps its values.
    std::unique_ptr<StyleRecord> taken = Owned(mLibrary.TakeAtCursor());
    DeleteStyleFile(*taken);
}

// The file is written before the library changes, so that a failed save
// leaves both the old file and the library's entry as they were.
std::intptr_t CVApplication::AddStyle(std::intptr_t replace)
{
    // With `replace` 0 an existing style of the same identity stops the save before anything is
    // written. The result 0 covers this case as well as running out of memory and a failed write.
    if (FindSame(mCurrent) && replace == 0)
        return 0;
    // Allocated before the file is written, so that running out of memory leaves the disk
    // untouched.
    std::unique_ptr<StyleRecord> copy(new (std::nothrow) StyleRecord);
    if (!copy)
        return 0;
    InitStyle(*copy, nullptr, nullptr);
    CopyStyle(*copy, mCurrent);
    if (!WriteStyleFile(mCurrent))
        return 0;
    // The old entry goes before the copy is inserted; in the other order this loop would find the
    // new copy as well and remove it.
    for (void* element = mLibrary.First(); element; element = mLibrary.Next()) {
        if (SameStyle(*static_cast<StyleRecord*>(element), mCurrent))
            Owned(mLibrary.TakeAtCursor());
    }
    return Insert(std::move(copy)) ? 1 : 0;
}

void CVApplication::SetStyleField(int member, std::intptr_t value)
{
    SetStyleMember(mCurrent, member, value);
    // Only the main window's group hears about a single changed field, whereas selecting a whole
    // style is broadcast. The receiver gets the address of the live mCurrent, not a copy.
    SendCommand(kMainWindowGroup, cStyleChanged, reinterpret_cast<std::intptr_t>(&mCurrent));
}

// Menu command ids start at 500; 0 is what every style holds before the
// first menu build, and matches nothing.
std::intptr_t CVApplication::SelectStyle(std::intptr_t menuItem)
{
    if (menuItem == 0)
        return 0;
    for (void* element = mLibrary.First(); element; element = mLibrary.Next()) {
        const auto& style = *static_cast<StyleRecord*>(element);
        if (MenuItemOf(style) == menuItem) {
            CopyStyle(mCurrent, style);
            SendCommand(kBroadcast, cStyleChanged, reinterpret_cast<std::intptr_t>(&mCurrent));
            return 1;
        }
    }
    return 0;
}

void CVApplication::GetFolderNames(LinkedList* names)
{
    if (!names)
        return;
    const char* previous = "";
    for (void* element = mLibrary.First(); element; element = mLibrary.Next()) {
        const char* folder = static_cast<StyleRecord*>(element)->folderName;
        // Compares with the previous folder only, so each name comes out once as long as the sort
        // order keeps a folder's styles together. `previous` points into a record, which is fine
        // because this walk removes none.
        if (std::strcmp(folder, previous) != 0) {
            names->PushBackText(folder);
            previous = folder;
        }
    }
}

// Returns the style's menu id, so 0 means either that no such style exists or that it has no menu
// item yet. Both names are compared with case.
std::intptr_t CVApplication::FindStyle(const char* folder, const char* name)
{
    if (!folder || !name)
        return 0;
    for (void* element = mLibrary.First(); element; element = mLibrary.Next()) {
        const auto& style = *static_cast<StyleRecord*>(element);
        if (std::strcmp(style.folderName, folder) == 0 && std::strcmp(style.styleName, name) == 0)
            return MenuItemOf(style);
    }
    return 0;
}
