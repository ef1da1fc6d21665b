// The groups and command codes of the command dispatcher. One code space
// serves every group; a handler ignores the codes it does not know and
// answers 0. Arguments travel as three pointer-sized words (first, second,
// third); every sender passes sender 0 and third 0.
#pragma once

#include <cstdint>

// Receivers, by group id.
enum CommandGroup : std::int32_t {
    kBroadcast = 0,        // every registered handler but the sender
    kAppGroup = 1,         // CVApplication, the style library
    kWindowGroup = 2,      // ListenerGroup of every open editor window
    kEngineGroup = 3,      // EngineHandler, the engine's mirror of the style
    kMainWindowGroup = 4,  // ListenerGroup of the main editor window only
};

// The number of buckets of the editor's dispatcher.
constexpr std::int32_t kDispatcherBuckets = 5;

// What dispatching to a group without a handler, or broadcasting with none
// registered, returns.
constexpr std::int32_t kNoHandler = -1;

// The sender every caller outside the handlers passes.
constexpr std::int32_t kNoSender = 0;

// Command codes. Arguments are "first, second"; results other than 0 are
// named.
enum CommandCode : std::int32_t {
    // kAppGroup. first: the module instance. Loads the style library.
    cAppInitialize = 1,
    // kAppGroup. first: the StyleMenuOwner (the main editor window), second:
    // the StyleMenu of the style popup (ui/dispatch/StyleMenu.h). Rebuilds the menu.
    cBuildStyleMenu = 2,
    // kAppGroup. Removes the current style's library entry and file.
    cDeleteStyle = 3,
    // kAppGroup. first: replace flag 0 or 1. Saves the current style into
    // the library and its file; 1 when added, 0 when refused or not written.
    cAddStyle = 4,
    // kAppGroup. first: member index 0..42, second: the value (a text
    // pointer for members 0 and 1, a BrushRef pointer for 2 and 35..42, else
    // a 32-bit number). Then tells kMainWindowGroup with cStyleChanged.
    cSetStyleField = 5,
    // kAppGroup. first: a style's menu command id. Makes that style current
    // and broadcasts cStyleChanged; 1 when found, 0 when not.
    cSelectStyle = 6,
    // kAppGroup. first: a StyleRecord pointer that receives the current style.
    cGetStyle = 7,
    // kWindowGroup, kEngineGroup, kMainWindowGroup. first: a StyleRecord
    // pointer, the new current style.
    cStyleChanged = 8,
    // kWindowGroup, kMainWindowGroup. first: a StyleListener pointer. Adds it
    // at the front and tells it the current style at once.
    cAddListener = 9,
    // kWindowGroup, kMainWindowGroup. first: a StyleListener pointer.
    // Removes one occurrence.
    cRemoveListener = 10,
    // kEngineGroup, reserved: accepted and ignored.
    cEngineReserved11 = 11,
    cEngineReserved12 = 12,
    cApplyStyle = 13,
    cApplyStyleAlternate = 14,
    cEngInitialize = 15,
    // kAppGroup. first: a LinkedList that receives a text node per folder
    // name, in library order, each once.
    cGetFolderNames = 16,
    // kAppGroup. first: folder name, second: style name (texts). The menu
    // command id of the style with exactly those names, or 0.
    cFindStyle = 17,
    // kAppGroup. The module instance.
    cGetInstance = 18,
    // kAppGroup. first: the StyleMenu of the style popup. Sets its checks.
    cCheckStyleMenu = 19,
};
