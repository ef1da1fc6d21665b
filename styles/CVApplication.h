// The style library: every style file of every style folder, kept sorted by
// folder and name (bytes compared unsigned, so capitals come first), plus
// the one current style the editor shows and changes. It is the dispatcher's
// kAppGroup handler; the rest of the editor reaches it only by command
// (ui/dispatch/CommandCodes.h lists them with their arguments).
#pragma once

#include "engine/StyleRecord.h"
#include "ui/dispatch/CommandHandler.h"
#include "ui/containers/LinkedList.h"

#include <memory>

#include <functional>
#include <string>

class StyleMenu;
class StyleMenuOwner;

constexpr const char* kDefaultFolderName = "Standard Styles";
constexpr const char* kDefaultStyleName = "Default";

class CVApplication : public CommandHandler {
public:
    // The current style starts as a default style without folder or name.
    CVApplication();
    ~CVApplication() override;

    // cAppInitialize (stores the instance, then LoadStyles), cBuildStyleMenu,
    // cDeleteStyle, cAddStyle, cSetStyleField, cSelectStyle, cGetStyle,
    // cGetFolderNames, cFindStyle, cGetInstance, cCheckStyleMenu; every other
    // code answers 0 and does nothing. Style changes are sent through
    // gDispatcher.
    std::intptr_t HandleCommand(std::int32_t sender, std::int32_t code, std::intptr_t first,
                                std::intptr_t second, std::intptr_t third) override;

    // Empties the library and reads every style folder below the plug-in
    // folder. "Standard Styles"/"Default" becomes the current style; when
    // there is no such file, an in-memory default of that name is added.
    // Folders that cannot be listed are told once each ("No files found!");
    // read-only, hidden and system files and directories inside a folder are
    // not styles; names the plug-in could never write are passed over.
    void LoadStyles();

    const StyleRecord& CurrentStyle() const { return mCurrent; }
    std::uint16_t StyleCount() const { return mLibrary.Count(); }
    // Calls `visit` with every library style, in library order.
    void VisitStyles(const std::function<void(const StyleRecord&)>& visit);

private:
    void FreeLibrary();
    // Puts `style` into the library at its sorted place; a style the list
    // refuses is freed here.
    bool Insert(std::unique_ptr<StyleRecord> style);
    // The entry the list just gave up, owned again.
    static std::unique_ptr<StyleRecord> Owned(void* taken);
    void LoadFolder(const std::string& base, const std::string& folder, bool& foundDefault);
    StyleRecord* FindSame(const StyleRecord& style);

    void BuildStyleMenu(StyleMenuOwner* owner, StyleMenu* popup);
    void CheckStyleMenu(StyleMenu* popup);
    void DeleteStyle();
    std::intptr_t AddStyle(std::intptr_t replace);
    void SetStyleField(int member, std::intptr_t value);
    std::intptr_t SelectStyle(std::intptr_t menuItem);
    void GetFolderNames(LinkedList* names);
    std::intptr_t FindStyle(const char* folder, const char* name);

    StyleRecord mCurrent;
    LinkedList mLibrary;  // of StyleRecord*: owned, in and out through unique_ptr
    void* mInstance = nullptr;
};
