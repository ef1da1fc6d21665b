// What a filter run keeps for the host between its calls: the run's state,
// the editor's pictures of the host's image and the painting the run
// drives. One object holds it (RunState); the plug-in's run (PluginRun)
// owns it, and code of the run and of the editor reaches the run whose host
// call is under way through Run(). The members keep the names the
// plug-in's design gives these values.
#pragma once

#include "engine/PaintingContext.h"
#include "host/memory/Geometry.h"
#include "host/memory/HostAbi.h"

#include <cstdint>
#include <memory>

class EditorApplication;
struct GraphicsPort;
struct WholeImage;

// What the image window shows; flipped by the main window's magnifier
// toggle, WholeImage when the module is loaded, kept across runs.
enum class ImageDisplay { WholeImage, PreviewRegion };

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

struct RunState {
    RunState();
    // Closes the editor and frees the pictures and the painting.
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The host's record of the current call (the about record for selector 0).
    host::FilterRecord* gFilterRecord = nullptr;
    // The result of the current call, written back to the host at its end.
    std::int16_t gResult = 0;
    // Set by the parameters selector: the next start runs the editor.
    bool gShowDialog = false;
    std::int16_t gUIStage = 0;
    std::int16_t gUserAction = 0;
    std::int32_t gHostMemory = 0;
    std::int32_t gEditorEnabled = 0;
    bool gAutoPreview = false;
    bool gMarqueeLocked = false;
    // The editor application object, created by start and destroyed by finish.
    std::unique_ptr<EditorApplication> gWindowManager;
    // Rows of the thumbnail delivered so far.
    std::int32_t gThumbnailRow = 0;

    // --- the editor's pictures of the image ---------------------------------
    // Offscreen worlds of 4 bytes per pixel (blue, green, red, a fourth byte),
    // made in the first UI stage, the two screens remade for every new preview
    // region, and all disposed of at finish:
    //   gThumbnail     the whole filter area, scaled to fit the image window;
    //   gBeforeScreen  the preview region at full resolution, as delivered;
    //   gAfterScreen   the same region painted with the current style.
    GraphicsPort* gThumbnail = nullptr;
    GraphicsPort* gBeforeScreen = nullptr;
    GraphicsPort* gAfterScreen = nullptr;

    // The preview region in image coordinates (a square).
    QDRect gPreviewRegion{0, 0, 0, 0};
    // gPreviewRegion as it was when the first preview was set up; every later
    // region keeps its width and height.
    QDRect gRememberedRegion{0, 0, 0, 0};
    // The preview region in the image window's coordinates.
    QDRect gMarqueeRect{0, 0, 0, 0};
    ImageDisplay gImageDisplay = ImageDisplay::WholeImage;

    // The filter area at full resolution for the Large Preview (WholeImage.h):
    // null until that window first opens, released at finish.
    std::unique_ptr<WholeImage> gWholeImage;

    // The painting of the apply and of the editor's previews: the style
    // (gParams), the strokes, the brush pictures, the generator, the workers.
    PaintingContext painting;
    // The tool's number of painting threads for this run; 0: none chosen.
    std::int32_t chosenThreads = 0;
};

// The run whose host call is under way on this thread; outside any call,
// the run the exported entry point serves.
RunState& Run();
// Its painting.
PaintingContext& Painting();

// The area of the image for the density conversions: the whole image of a
// floating selection, else the image.
std::uint32_t HostImageArea();
