// Screenshots of the test windows as PNG files under the folder named by the
// CORVELLE_ARTIFACTS environment variable (build/artifacts when ctest runs
// the tests; the working directory's "artifacts" folder otherwise).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screenshot {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel

    COLORREF Pixel(int x, int y) const;
};

// What the screen shows of `window` (its whole rectangle, pop-ups over it
// included).
Image CaptureWindow(HWND window);
// What the screen shows in `rect` (screen coordinates).
Image CaptureScreen(const RECT& rect);
// The pixels of `source` in `rect`, of which only the part within `readable`
// is read (the rest is black).
Image CaptureFrom(HDC source, const RECT& rect, const RECT& readable);
// Writes `image` as `name`.png into the artifacts folder; the path written,
// or an empty text when it could not be written.
std::string SavePng(const Image& image, const std::string& name);

}  // namespace screenshot
