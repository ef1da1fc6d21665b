/*
 * Handles the mouse, the background and the image geometry for illustrations, leaving Paint and
 * Track empty for subclasses. Window messages go to the virtual mouse methods, which clamp the
 * point and pass it to Track, from the press until the release. Painting arrives at Paint either
 * from the system or through Redraw; DrawBackground prepares the offscreen but does not copy it to
 * the window. The image sources are shared by all illustrations and must be set before a thumbnail
 * can be found.
 */
#include "ui/win32/CartoonWinX.h"

#include "ui/win32/FrameworkState.h"
#include "bitmaps/dib/win32/DibDrawing.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "bitmaps/dib/win32/GdiOwners.h"

namespace {

int WorldWidth(const GraphicsPort* world)
{
    return world ? world->bounds.right - world->bounds.left : 0;
}

int WorldHeight(const GraphicsPort* world)
{
    return world ? world->bounds.bottom - world->bounds.top : 0;
}

constexpr CustomWindowClass kCartoonClass{CartoonWinX::kClassName, GRAY_BRUSH, ClassCursor::None,
                                         MouseDefault::Kept};

}  // namespace

CartoonWinX::CartoonWinX(HINSTANCE instance, HWND parent, const RECT& rect, WindowList* windows,
                         DialogWindowX* panel)
    : mParent(parent), mInstance(instance), mRect(rect), mWindows(windows), mPanel(panel)
{
}

void CartoonWinX::Track(POINT)
{
}

CartoonWinX::~CartoonWinX()
{
    DestroyOffscreen();
    Destroy();
}

bool CartoonWinX::Create()
{
    return CreateChild(mInstance, kCartoonClass, mRect, mParent, kWindowId);
}

void CartoonWinX::Paint(HDC, const RECT*)
{
}

// Computed from the stored rectangle, so it needs no window: (10, 20, 110, 100) gives (0, 0, 100,
// 80).
RECT CartoonWinX::ClientRect() const
{
    return RECT{0, 0, mRect.right - mRect.left, mRect.bottom - mRect.top};
}

// Both edges of the limit are allowed: with a right limit of 100, x = 100 stays and 130 becomes
// 100. Until SetLimit is called the limit is all zero, and every point becomes (0, 0).
POINT CartoonWinX::Clamp(POINT point)
{
    POINT clamped = point;
    if (clamped.x < mLimit.left)
        clamped.x = mLimit.left;
    if (clamped.x > mLimit.right)
        clamped.x = mLimit.right;
    if (clamped.y < mLimit.top)
        clamped.y = mLimit.top;
    if (clamped.y > mLimit.bottom)
        clamped.y = mLimit.bottom;
    if ((clamped.x != point.x || clamped.y != point.y) && GetHandle()) {
        // Cursor positions are set in screen coordinates. A mouse move caused by this carries the
        // clamped point again, which MouseMove drops as unchanged.
        POINT screen = clamped;
        ClientToScreen(GetHandle(), &screen);
        SetCursorPos(screen.x, screen.y);
    }
    return clamped;
}

int CartoonWinX::MouseDown(POINT point)
{
    const RECT client = ClientRect();
    if (!PtInRect(&client, point))
        return 0;
    SetCapture(GetHandle());
    mTracking = true;
    point = Clamp(point);
    mLastPoint = point;
    SetCursor(nullptr);
    // Tracks at once, so a click without a drag already has an effect.
    Track(point);
    return 1;
}

int CartoonWinX::MouseMove(POINT point)
{
    if (!mTracking) {
        if (!mIllustrationCursor)
            mIllustrationCursor = LoadCursorA(mInstance, MAKEINTRESOURCEA(kIllustrationCursor));
        // The window class has no cursor, so it is set on each move that is not a drag.
        SetCursor(mIllustrationCursor);
        return 0;
    }
    point = Clamp(point);
    if (point.x != mLastPoint.x || point.y != mLastPoint.y) {
        mLastPoint = point;
        Track(point);
    }
    return 1;
}

int CartoonWinX::MouseUp(POINT)
{
    // Capture is released even when no drag was running.
    ReleaseCapture();
    if (!mTracking)
        return 0;
    // This only queues a paint, so by the time it is handled mTracking is already false. FALSE
    // skips erasing to the gray class brush.
    if (GetHandle())
        InvalidateRect(GetHandle(), nullptr, FALSE);
    mTracking = false;
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
    return 1;
}

int CartoonWinX::Reserved1(std::intptr_t)
{
    return 0;
}

int CartoonWinX::Reserved2(std::intptr_t)
{
    return 0;
}

void CartoonWinX::Redraw()
{
    if (!GetHandle())
        return;
    ui::WindowDC dc(GetHandle());
    const RECT client = ClientRect();
    Paint(dc.Get(), &client);
}

void CartoonWinX::DrawBackground(HDC dc)
{
    const RECT client = ClientRect();
    // The offscreen and the grid are made together; after DestroyOffscreen the next call builds
    // both anew.
    if (!mOffscreen) {
        mOffscreen = std::make_unique<Offscreen>(client.right, client.bottom, 8, dc);
        mGrid = LayoutSampleGrid(client.right, client.bottom, kSampleFraction, kStepFraction, kMaxGridSamples);
        PublishGridFractions(mGrid);
    }
    GraphicsPort* thumbnail = Thumbnail();
    // Without a thumbnail the offscreen keeps what it held.
    if (thumbnail && thumbnail->dib) {
        const RECT whole{0, 0, WorldWidth(thumbnail), WorldHeight(thumbnail)};
        StretchDib(mOffscreen->GetDC(), client, whole, thumbnail->dib, SRCCOPY);
    }
}

void CartoonWinX::ShowNow()
{
    Show();
}

void CartoonWinX::DestroyOffscreen()
{
    mOffscreen.reset();
}

// Keeps the addresses of the picture pointers, not the pictures, so a picture replaced later is
// found without another call. The pointers themselves must outlive their use here.
void CartoonWinX::SetImageSources(GraphicsPort* const* thumbnail, GraphicsPort* const* beforeScreen)
{
    gThumbnailSource = thumbnail;
    gBeforeScreenSource = beforeScreen;
}

GraphicsPort* CartoonWinX::Thumbnail()
{
    return gThumbnailSource ? *gThumbnailSource : nullptr;
}

void CartoonWinX::FitToImage(RECT& rect)
{
    GraphicsPort* thumbnail = Thumbnail();
    if (thumbnail)
        FitToImage(rect, WorldWidth(thumbnail), WorldHeight(thumbnail));
}

// An image smaller than the frame keeps its size and is centred; otherwise its longer side is
// shrunk to the frame. A 400 by 200 image in a 200 by 150 frame at (10, 10) becomes 200 by 100
// with dy = 25, giving (10, 35, 209, 134).
void CartoonWinX::FitToImage(RECT& rect, int imageWidth, int imageHeight)
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return;
    const int frameWidth = rect.right - rect.left;
    const int frameHeight = rect.bottom - rect.top;
    int width = imageWidth;
    int height = imageHeight;
    int dx = (frameWidth - imageWidth) / 2;
    int dy = (frameHeight - imageHeight) / 2;
    if (imageHeight < imageWidth) {
        if (imageWidth >= frameWidth) {
            height = static_cast<int>(static_cast<double>(frameWidth) / imageWidth * imageHeight);
            width = frameWidth;
            dx = 0;
            dy = (frameHeight - height) / 2;
        }
    } else if (imageHeight >= frameHeight) {
        // Square images come here too. A 200 by 300 image in a 200 by 150 frame gets width 200 *
        // 150 / 300 = 100 and dx = 50.
        width = static_cast<int>(static_cast<double>(imageWidth) * frameHeight / imageHeight);
        height = frameHeight;
        dx = (frameWidth - width) / 2;
        dy = 0;
    }
    const int left = rect.left + dx;
    const int top = rect.top + dy;
    rect = RECT{left, top, left + width - 1, top + height - 1};
}

float CartoonWinX::ImageScale(const RECT& rect, ImageSource source)
{
    GraphicsPort* const* picture = source == ImageSource::Thumbnail ? gThumbnailSource : gBeforeScreenSource;
    // A missing picture counts as width 0, which makes the scale 0.
    return ImageScale(rect, picture && *picture ? WorldWidth(*picture) : 0);
}

// An image 800 wide shown 200 wide gives 4.0; an empty rectangle gives 0 instead of a division by
// zero.
float CartoonWinX::ImageScale(const RECT& rect, int imageWidth)
{
    const int width = rect.right - rect.left;
    if (width == 0)
        return 0.0f;
    return static_cast<float>(imageWidth) / static_cast<float>(width);
}

void CartoonWinX::OnPaint(HDC dc, const RECT& update)
{
    Paint(dc, &update);
}

// The handlers call the virtual methods, so a subclass's override gets the message; the result is
// dropped.
void CartoonWinX::OnMouseMove(POINT point)
{
    MouseMove(point);
}

void CartoonWinX::OnLButtonDown(POINT point)
{
    MouseDown(point);
}

void CartoonWinX::OnLButtonUp(POINT point)
{
    MouseUp(point);
}
