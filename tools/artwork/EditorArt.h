// The editor's pictures, icons and cursors, and how each window places them
// (for the contact sheet's previews of the windows).
#pragma once

#include "Drawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

struct EditorPicture {
    int id;
    Picture picture;
    std::string label;
};

// Every editor picture: window backgrounds, button faces in each state,
// slider parts, popup items and the about picture, in id order.
std::vector<EditorPicture> DrawEditorPictures();

struct Placement {
    int id;  // picture drawn with its top-left corner at x, y
    int x, y;
};
// Pictures the editor draws with pure white as their transparent colour.
bool DrawnWithWhiteClear(int id);
// What the code draws over a window: a filled area and an optional text.
struct Overlay {
    int left, top, right, bottom;
    std::uint32_t rgb;
    std::string text;
};
struct WindowLayout {
    int background;
    std::string title;
    std::vector<Placement> placements;
    std::vector<Overlay> overlays;
};
const std::vector<WindowLayout>& WindowLayouts();

struct IconArt {
    int id;
    std::vector<Picture> sizes;  // 48, 32 and 16 pixels
    std::string label;
};
std::vector<IconArt> DrawIcons();

struct CursorArt {
    int id;
    Picture picture;  // 32 × 32
    int hotX, hotY;
    std::string label;
};
std::vector<CursorArt> DrawCursors();

}  // namespace artwork
