// The current-port drawing interface: a process-wide port with a foreground
// and a background colour and a device context, drawn into with the
// drawing layer's 16-bit rectangles in the manner of the old toolbox. The
// marquee, the illustrations and the brush boxes draw through it.
//
// Callers put a device context into the port (SetPortDC) immediately before
// a drawing sequence and take it out (SetPortDC (null)) immediately after.
// Without a device context every drawing operation is skipped; skipped and
// unsupported operations pass their name to the unsupported-operation hook,
// which ignores it unless a test installs its own.
#pragma once

#include "bitmaps/dib/OffscreenWorld.h"
#include "host/memory/Geometry.h"

#include <windows.h>

// Colour constants of ForeColor.
constexpr int kBlackColor = 33;
constexpr int kWhiteColor = 30;
// The pen mode that inverts what the pen crosses (exclusive-or of the
// pattern).
constexpr int kPatXorMode = 10;

using UnsupportedOperationHook = void (*)(const char* operation);
// Installs `hook` (null restores the silent default).
void SetUnsupportedOperationHook(UnsupportedOperationHook hook);

void GetPort(GraphicsPort** port);
GraphicsPort* SetPort(GraphicsPort* port);
// Makes the current port a window port of `window`: its window, no pixels,
// and the rectangle (0, 0, window width, window height).
void SetPortWindow(HWND window);
// The device context drawing goes to (null: none).
void SetPortDC(HDC dc);
HDC GetPortDC();

void RGBForeColor(const QDColor& color);
void RGBBackColor(const QDColor& color);
void GetForeColor(QDColor* color);
void GetBackColor(QDColor* color);
// kBlackColor or kWhiteColor; any other constant changes nothing.
void ForeColor(int colorConstant);
// kPatXorMode inverts the destination under later lines; any other mode
// changes nothing.
void PenMode(int mode);
// Patterns are not supported: changes nothing.
void PenPat(const void* pattern);

void MoveTo(std::int16_t h, std::int16_t v);
// A line with the device context's current pen.
void LineTo(std::int16_t h, std::int16_t v);
// The ellipse inside the rectangle, right and bottom included, in the
// foreground colour: framed one pixel wide, or painted.
void FrameOval(const QDRect& rect);
void PaintOval(const QDRect& rect);
// Not supported: draws nothing.
void PaintRect(const QDRect& rect);
// Lines through the four corners (right and bottom included) with the device
// context's current pen.
void FrameRect(const QDRect& rect);
