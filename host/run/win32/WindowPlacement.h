// Centring the module's windows over the windows they belong to: the one
// centring behind the about box, the editor's windows and its modal dialogs,
// which differ only in where they measure from, whether they stay on the
// screen and whether the move activates the window.
#pragma once

#include <windows.h>

// Where the centred position is measured from.
enum class CentreFrom {
    // The reference's window rectangle: its corner plus half the difference
    // of the two sizes.
    ReferenceCorner,
    // A point of the reference's client area: the absolute value of half the
    // difference of the two window sizes (the about box's rule).
    ReferenceClient,
};
// Whether the window is pushed back inside the screen where it would start
// left of or above it, or pass its right or bottom edge.
enum class ScreenEdges { Ignored, Kept };
enum class Activation { Unchanged, Activate };

struct Centring {
    CentreFrom from;
    ScreenEdges edges;
    Activation activation;
};

// Centres `window` over `reference` (over the screen when it is null)
// without changing its size or z-order. False, and nothing moves, when a
// window's rectangle cannot be had.
bool CenterWindow(HWND window, HWND reference, const Centring& centring);
