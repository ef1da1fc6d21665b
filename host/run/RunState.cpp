/*
 * Defines the run's shared globals with their values at load, and works out the image area from
 * the current host record.
 */
#include "host/run/RunState.h"

#include "host/run/EditorApplication.h"
#include "host/run/WholeImage.h"

host::FilterRecord* gFilterRecord = nullptr;
std::int16_t gResult = 0;
bool gShowDialog = false;
std::int16_t gUIStage = 0;
std::int16_t gUserAction = 0;
std::int32_t gHostMemory = 0;
std::int32_t gEditorEnabled = 0;
bool gAutoPreview = false;
bool gMarqueeLocked = false;
// Destroying a unique_ptr needs the complete type, so this file includes EditorApplication.h, and
// WholeImage.h for gWholeImage.
std::unique_ptr<EditorApplication> gWindowManager;
std::int32_t gThumbnailRow = 0;

GraphicsPort* gThumbnail = nullptr;
GraphicsPort* gBeforeScreen = nullptr;
GraphicsPort* gAfterScreen = nullptr;
QDRect gPreviewRegion{0, 0, 0, 0};
QDRect gRememberedRegion{0, 0, 0, 0};
QDRect gMarqueeRect{0, 0, 0, 0};
ImageDisplay gImageDisplay = ImageDisplay::WholeImage;
std::unique_ptr<WholeImage> gWholeImage;

std::uint32_t HostImageArea()
{
    if (!gFilterRecord)
        return 0;
    const host::Point16& size = gFilterRecord->isFloating ? gFilterRecord->wholeSize : gFilterRecord->imageSize;
    // Refused before the casts, which would turn a negative side into a huge unsigned number.
    if (size.h <= 0 || size.v <= 0)
        return 0;
    return static_cast<std::uint32_t>(size.h) * static_cast<std::uint32_t>(size.v);
}
