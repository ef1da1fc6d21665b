// What the dialog tests share: a style library of the plug-in folder behind
// the editor's dispatcher, a style folder of the test's own that is removed
// afterwards, screenshots of the dialog a step acts in, and the fixtures'
// folder.
#pragma once

#include "editor/EditorDispatcher.h"
#include "editor/HeadlessStyleMenu.h"
#include "engine/StyleRecord.h"
#include "tests/support/win32/DialogScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A folder name no other test or user uses, made afresh for each test.
    const std::string& TestFolder() const { return mFolder; }
    std::string StyleFilePath(const std::string& styleName) const;
    // The current style of the library.
    StyleRecord Current() const;
    void SetCurrentNames(const std::string& styleName, const std::string& folderName) const;
    void SetCurrentSeed(std::int32_t seed) const;
    // Builds the style menu afresh, as the main window does after a save or
    // a delete: the library finds styles by their menu items.
    void RebuildMenu();

    std::unique_ptr<EditorDispatcher> editor;

private:
    std::string mFolder;
    HeadlessStyleMenus mMenus;
};

// Photographs `dialog` as `name`.png under the artifacts folder.
void SaveDialogPicture(HWND dialog, const std::string& name);
// A file of tests/win32/dialogs/fixtures, as a Windows path.
std::string FixturePath(const std::string& name);
// The size of a file in bytes, -1 when it cannot be opened.
long long FileSize(const std::string& path);
// Removes a style folder of the plug-in's folder with its files.
void RemoveStyleFolder(const std::string& folder);
