/*
 * Turns toolbox-style drawing calls into GDI calls on one device context shared by the whole
 * process. State hands out the single record that holds the port, both colours and that context,
 * and makes it on first use, so setters may be called in any order. Drawing functions look the
 * context up at each call and report their name when there is none. The ovals make their own pen
 * from the foreground colour, while lines use the pen already selected in the context.
 */
#include "ui/win32/CurrentPort.h"

#include "host/memory/Handles.h"
#include "bitmaps/dib/win32/GdiOwners.h"
#include "ui/win32/FrameworkState.h"
#include "ui/win32/RectangleHelpers.h"

struct PortState {
    GraphicsPort* port;
    QDColor foreColor;
    QDColor backColor;
    HDC dc;
};

namespace {


constexpr QDColor kBlack{0, 0, 0};
constexpr QDColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

void Report(const char* operation)
{
    if (gUnsupportedHook)
        gUnsupportedHook(operation);
}

// The port state, made on first use in pointer memory with a port record and
// its pixel map, which become the current port. Null only when memory runs
// out; every operation then does nothing.
PortState* State()
{
    if (gPortState)
        return gPortState;
    // All three blocks are requested before any is checked, so one branch can undo every mix of
    // successes. gPortState is set only after all succeeded, which lets the next call try again
    // after a failure.
    auto* state = reinterpret_cast<PortState*>(NewPtrClear(sizeof(PortState)));
    auto* port = reinterpret_cast<GraphicsPort*>(NewPtrClear(sizeof(GraphicsPort)));
    Handle pixMap = NewHandleClear(sizeof(PixMapRecord));
    if (!state || !port || !pixMap) {
        DisposePtr(state);
        DisposePtr(port);
        if (pixMap)
            DisposeHandle(pixMap);
        return nullptr;
    }
    port->pixMap = pixMap;
    state->port = port;
    gPortState = state;
    return gPortState;
}

HDC CurrentDC()
{
    PortState* state = State();
    return state ? state->dc : nullptr;
}

COLORREF ForeColorRef()
{
    PortState* state = State();
    return state ? ColorRef(state->foreColor) : 0;
}

}  // namespace

void SetUnsupportedOperationHook(UnsupportedOperationHook hook)
{
    gUnsupportedHook = hook;
}

void GetPort(GraphicsPort** port)
{
    PortState* state = State();
    if (port)
        *port = state ? state->port : nullptr;
}

// Returns the port just passed in, not the one it replaces; a caller that wants to restore the old
// port must fetch it with GetPort first.
GraphicsPort* SetPort(GraphicsPort* port)
{
    if (PortState* state = State())
        state->port = port;
    return port;
}

void SetPortWindow(HWND window)
{
    PortState* state = State();
    if (!state || !state->port)
        return;
    GraphicsPort* port = state->port;
    port->window = window;
    port->dib = nullptr;
    if (PixMapRecord* record = PixMapOf(port)) {
        record->window = window;
        record->dib = nullptr;
    }
    RECT rect{};
    if (window)
        GetWindowRect(window, &rect);
    // The rectangle is the whole window, frame included, moved to the origin: a window from (100,
    // 50) to (420, 290) gives (0, 0, 320, 240). A null window gives an empty rectangle.
    SetRect(port->bounds, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

void SetPortDC(HDC dc)
{
    if (PortState* state = State())
        state->dc = dc;
}

HDC GetPortDC()
{
    return CurrentDC();
}

void RGBForeColor(const QDColor& color)
{
    if (PortState* state = State())
        state->foreColor = color;
}

void RGBBackColor(const QDColor& color)
{
    if (PortState* state = State())
        state->backColor = color;
}

void GetForeColor(QDColor* color)
{
    PortState* state = State();
    if (state && color)
        *color = state->foreColor;
}

void GetBackColor(QDColor* color)
{
    PortState* state = State();
    if (state && color)
        *color = state->backColor;
}

void ForeColor(int colorConstant)
{
    if (colorConstant == kBlackColor)
        RGBForeColor(kBlack);
    else if (colorConstant == kWhiteColor)
        RGBForeColor(kWhite);
    else
        Report("undefined color for ForeColor");
}

void PenMode(int mode)
{
    HDC dc = CurrentDC();
    // R2_NOT ignores the pen's colour, so drawing the same line twice restores the pixels. The
    // mode belongs to the device context, not to the port, and must be set after SetPortDC.
    if (dc && mode == kPatXorMode)
        SetROP2(dc, R2_NOT);
    else
        Report("PenMode");
}

void PenPat(const void*)
{
    Report("PenPat");
}

void MoveTo(std::int16_t h, std::int16_t v)
{
    HDC dc = CurrentDC();
    if (!dc) {
        Report("MoveTo");
        return;
    }
    MoveToEx(dc, h, v, nullptr);
}

void LineTo(std::int16_t h, std::int16_t v)
{
    HDC dc = CurrentDC();
    if (!dc) {
        Report("WinLineTo");
        return;
    }
    ::LineTo(dc, h, v);
}

void FrameOval(const QDRect& rect)
{
    HDC dc = CurrentDC();
    if (!dc) {
        Report("FrameOval");
        return;
    }
    ui::OwnedPen pen(CreatePen(PS_SOLID, 1, ForeColorRef()));
    ui::SelectedObject selected(dc, pen.Get());
    // Equal start and end points make Arc draw the full ellipse. GDI leaves out the right and
    // bottom edge, hence the + 1: left 10 and right 19 pass 10 and 20 and cover 10 to 19.
    Arc(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1, 0, 0, 0, 0);
}

void PaintOval(const QDRect& rect)
{
    HDC dc = CurrentDC();
    if (!dc) {
        Report("PaintOval");
        return;
    }
    // Ellipse outlines with the pen and fills with the brush, so both take the foreground colour;
    // otherwise the context's own pen would show as a rim.
    ui::OwnedPen pen(CreatePen(PS_SOLID, 1, ForeColorRef()));
    LOGBRUSH description{BS_SOLID, ForeColorRef(), 0};
    ui::OwnedBrush brush(CreateBrushIndirect(&description));
    ui::SelectedObject selectedPen(dc, pen.Get());
    ui::SelectedObject selectedBrush(dc, brush.Get());
    Ellipse(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
}

void PaintRect(const QDRect&)
{
    Report("PaintRect");
}

void FrameRect(const QDRect& rect)
{
    // Checked once here, so a missing context is reported as one FrameRect and not as five
    // separate moves and lines.
    if (!CurrentDC()) {
        Report("FrameRect");
        return;
    }
    MoveTo(rect.left, rect.top);
    LineTo(rect.right, rect.top);
    LineTo(rect.right, rect.bottom);
    LineTo(rect.left, rect.bottom);
    LineTo(rect.left, rect.top);
}
