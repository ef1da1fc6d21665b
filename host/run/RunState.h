// The module-wide state of the host interface, all of it: the run's state
// and the editor's pictures of the host's image. The module serves one
// filter run at a time; this state lives as long as the library stays
// loaded.
#pragma once

#include "host/memory/Geometry.h"

#include "host/memory/HostAbi.h"

#include <cstdint>
#include <memory>

class EditorApplication;
struct GraphicsPort;
struct WholeImage;

enum UIStage : std::int16_t {
    kStageEditorStarted = 1,
    kStageWaitingForUser = 3,
    kStageApplying = 5,
    kStagePreviewRequested = 6,
    kStageLoadingThumbnail = 7,
    kStageFirstPreviewRequested = 8,
    // A band of the whole image requested for the Large Preview.
    kStageWholeImageRequested = 9,
};

enum UserAction : std::int16_t {
    kActionNone = 0,
    kActionCancel = 1,
    kActionApply = 2,
    kActionGetPreview = 3,  // "kGetPreview"
    kActionThumbnailDone = 5,
    // Fetch the whole image at full resolution (the Large Preview opened).
    kActionGetWholeImage = 6,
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
extern std::unique_ptr<EditorApplication> gWindowManager;
// Rows of the thumbnail delivered so far.
extern std::int32_t gThumbnailRow;

// --- the editor's pictures of the image ------------------------------------
// Offscreen worlds of 4 bytes per pixel (blue, green, red, a fourth byte),
// made in the first UI stage, the two screens remade for every new preview
// region, and all disposed of at finish:
//   gThumbnail     the whole filter area, scaled to fit the image window;
//   gBeforeScreen  the preview region at full resolution, as delivered;
//   gAfterScreen   the same region painted with the current style.
extern GraphicsPort* gThumbnail;
extern GraphicsPort* gBeforeScreen;
extern GraphicsPort* gAfterScreen;

// The preview region in image coordinates (a square).
extern QDRect gPreviewRegion;
// gPreviewRegion as it was when the first preview was set up; every later
// region keeps its width and height.
extern QDRect gRememberedRegion;
// The preview region in the image window's coordinates.
extern QDRect gMarqueeRect;

// What the image window shows; flipped by the main window's magnifier
// toggle, WholeImage when the module is loaded, kept across runs.
enum class ImageDisplay { WholeImage, PreviewRegion };
extern ImageDisplay gImageDisplay;

// The filter area at full resolution for the Large Preview (WholeImage.h):
// null until that window first opens, released at finish.
extern std::unique_ptr<WholeImage> gWholeImage;

// The area of the image for the density conversions: the whole image of a
// floating selection, else the image.
std::uint32_t HostImageArea();
