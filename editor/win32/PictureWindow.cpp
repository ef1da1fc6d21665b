/*
 * Keeps a child window's rectangle in its owner's coordinates and hands system paints to the
 * subclass's Paint. Sizes come from this stored rectangle, not from the system window, so
 * ClientRect and PlacePicture also give results before Create has made one.
 */
#include "editor/win32/PictureWindow.h"

PictureWindow::PictureWindow(HWND owner, HINSTANCE instance, const RECT& rect, WindowManager& manager)
    : mOwner(owner), mInstance(instance), mRect(rect), mManager(manager)
{
}

bool PictureWindow::Create(const char* className, int controlId)
{
    const CustomWindowClass windowClass{className, GRAY_BRUSH, ClassCursor::None, MouseDefault::Skipped};
    return CreateChild(mInstance, windowClass, mRect, mOwner, controlId);
}

void PictureWindow::MoveTo(const RECT& rect)
{
    mRect = rect;
    // Before Create only the rectangle changes, and the window is later made at the new place.
    if (GetHandle())
        MoveWindow(GetHandle(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void PictureWindow::Repaint(Background background)
{
    if (!GetHandle())
        return;
    const UINT erase = background == Background::Erased ? RDW_ERASE : 0;
    RedrawWindow(GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | erase);
}

RECT PictureWindow::ClientRect() const
{
    return RECT{0, 0, mRect.right - mRect.left, mRect.bottom - mRect.top};
}

POINT PictureWindow::PlacePicture(const RECT& area, int width, int height) const
{
    const RECT client = ClientRect();
    POINT corner{area.left, area.top};
    // The sides are decided separately. A picture 100 wide in a client 161 wide starts at (161 -
    // 100) / 2 = 30.
    if (width < client.right)
        corner.x = (client.right - width) / 2;
    if (height < client.bottom)
        corner.y = (client.bottom - height) / 2;
    return corner;
}

void PictureWindow::OnPaint(HDC dc, const RECT&)
{
    Paint(dc);
}
