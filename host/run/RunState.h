// The module-wide state of the host interface. The module serves one filter
// run at a time; this state lives as long as the library stays loaded.
#pragma once

#include "host/memory/HostAbi.h"

#include <cstdint>

class EditorApplication;

enum UIStage : std::int16_t {
    kStageEditorStarted = 1,
    kStageWaitingForUser = 3,
    kStageApplying = 5,
    kStagePreviewRequested = 6,
    kStageLoadingThumbnail = 7,
    kStageFirstPreviewRequested = 8,
};

enum UserAction : std::int16_t {
    kActionNone = 0,
    kActionCancel = 1,
    kActionApply = 2,
    kActionGetPreview = 3,  // "kGetPreview"
    kActionThumbnailDone = 5,
};

// The host's record of the current call (the about record for selector 0).
extern host::FilterRecord* gFilterRecord;
// The result of the current call, written back to the host at its end.
extern std::int16_t gResult;
// Set by the parameters selector: the next start runs the editor.
extern bool gShowDialog;
extern std::int16_t gUIStage;
extern std::int16_t gUserAction;
extern std::int32_t gHostMemory;
extern std::int32_t gEditorEnabled;
extern bool gAutoPreview;
extern bool gMarqueeLocked;
// The editor application object, created by start and destroyed by finish.
extern EditorApplication* gWindowManager;
// Rows of the thumbnail delivered so far.
extern std::int32_t gThumbnailRow;

// The area of the image for the density conversions: the whole image of a
// floating selection, else the image.
std::uint32_t HostImageArea();
