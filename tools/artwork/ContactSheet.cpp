// Makes PNG contact sheets of the generated artwork, each picture labelled
// with its resource id, so that the artwork can be looked at as a whole.
//
//   ContactSheet ARTWORK_DIR OUTPUT.png
//
// writes OUTPUT.png (the 45 brushes), OUTPUT-2.png (every editor picture,
// icon and cursor) and OUTPUT-3.png (each window composed as the editor shows
// it: its background with every control's picture at its place and the
// areas the code fills).
#include "Drawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using artwork::Align;
using artwork::Picture;
using artwork::Rgb;
using artwork::TextStyle;
using artwork::Weight;

using Bytes = std::vector<unsigned char>;

// Reads the artwork directory's manifest and image files and composes up to three PNG sheets. main
// sorts the manifest lines into entries, windows and a set of ids to clear, then calls BrushSheet,
// PictureSheet and WindowSheet in turn. These decode files into cairo pictures through ReadBmp and
// ReadIcon, work out the layout first because it sets the sheet's height, then paint and call
// Save. A BMP too short for its headers or a PNG that cannot be written ends the program at once,
// while sheets already saved remain.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Little-endian: the bytes 36 00 00 00 in hex give 54. The top byte is cast before its shift
// because shifting it as a signed int could run into the sign bit. at + 3 must lie inside b.
std::uint32_t Read32(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The two-byte form, low byte first: 18 00 in hex gives 24.
std::uint32_t Read16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// Reads the BMP files the generator writes (8-bit gray or 24-bit, bottom-up).
Picture ReadBmp(const std::string& path)
{
    Bytes b = ReadFile(path);
    // 54 bytes are the 14-byte file header plus the 40-byte info header, which hold the fields
    // read below. A file that cannot be opened arrives here as an empty vector and takes the same
    // exit.
    if (b.size() < 54) {
        std::fprintf(stderr, "ContactSheet: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    int width = static_cast<int>(Read32(b, 18));
    int height = static_cast<int>(Read32(b, 22));
    int bits = static_cast<int>(Read16(b, 28));
    std::size_t offset = Read32(b, 10);
    // BMP rows are padded to a multiple of 4 bytes. A row 50 pixels wide takes 52 bytes at 8 bits
    // and 152 at 24 bits.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    Picture picture(width, height);
    // cairo must finish its own drawing before the pixels are written directly, and must be told
    // afterwards through cairo_surface_mark_dirty, or it may use stale contents.
    cairo_surface_flush(picture.Surface());
    unsigned char* data = cairo_image_surface_get_data(picture.Surface());
    int outStride = cairo_image_surface_get_stride(picture.Surface());
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so row y of the picture is taken from height - 1 -
        // y.
        const unsigned char* row = b.data() + offset + (height - 1 - y) * stride;
        auto* out = reinterpret_cast<std::uint32_t*>(data + y * outStride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t r, g, bl;
            if (bits == 8) {
                // The palette follows the 54 header bytes, four bytes an entry in the order blue,
                // green, red, unused. The gray value is thus looked up and not taken from the
                // index.
                const unsigned char* entry = b.data() + 54 + 4 * row[x];
                bl = entry[0], g = entry[1], r = entry[2];
            } else {
                bl = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
            }
            // Packs a native 32-bit ARGB pixel. With alpha at 255, cairo's premultiplied form
            // equals the plain colour.
            out[x] = 0xFF000000u | r << 16 | g << 8 | bl;
        }
    }
    cairo_surface_mark_dirty(picture.Surface());
    return picture;
}

// The first (largest) image of an icon or cursor file, with its alpha.
Picture ReadIcon(const std::string& path, int& hotX, int& hotY)
{
    Bytes b = ReadFile(path);
    // In a cursor these two fields of the first directory entry are the hot spot. In an icon the
    // same bytes hold other data, so PictureSheet ignores them for icons.
    hotX = static_cast<int>(Read16(b, 10));
    hotY = static_cast<int>(Read16(b, 12));
    std::size_t offset = Read32(b, 18);
    int width = static_cast<int>(Read32(b, offset + 4));
    // The header inside an icon counts the colour rows and the mask rows together, hence the half.
    // The colour rows come first, so the mask is not read here.
    int height = static_cast<int>(Read32(b, offset + 8)) / 2;
    Picture picture(width, height);
    cairo_surface_flush(picture.Surface());
    unsigned char* data = cairo_image_surface_get_data(picture.Surface());
    int outStride = cairo_image_surface_get_stride(picture.Surface());
    // Pixels are read as 32-bit blue, green, red, alpha right after the 40-byte header. Such rows
    // need no padding.
    const unsigned char* pixels = b.data() + offset + 40;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + y * outStride);
        const unsigned char* row = pixels + static_cast<std::size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            std::uint32_t a = row[4 * x + 3];
            // cairo expects colours multiplied by alpha, here rounded to the nearest value: c =
            // 200 with a = 128 gives (25600 + 127) / 255 = 100. Unscaled colours would make soft
            // edges too bright.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            out[x] = a << 24 | pre(row[4 * x + 2]) << 16 | pre(row[4 * x + 1]) << 8 | pre(row[4 * x]);
        }
    }
    cairo_surface_mark_dirty(picture.Surface());
    return picture;
}

// One image line of the manifest. The kind decides which sheet takes it: "brush" goes to
// BrushSheet; "picture", "icon" and "cursor" go to PictureSheet; other kinds are drawn by neither.
struct Entry {
    std::string kind;
    int id = 0;
    std::string file;
    std::string label;
};

// A window line with the lines that follow it, kept as raw fields in manifest order. A "place"
// part holds picture id, left and top; an "overlay" part holds left, top, right, bottom, a fill
// colour and, optionally, content.
struct Window {
    int background = 0;
    std::string title;
    std::vector<std::vector<std::string>> parts;  // placements and overlays
};

const artwork::Color kSheet = Rgb(0x121316);
const artwork::Color kTile = Rgb(0x1b1d21);
const TextStyle kIdStyle{11, Weight::Bold, Rgb(0xF2F3F5)};
const TextStyle kLabelStyle{10, Weight::Regular, Rgb(0x9AA1AB)};
const TextStyle kHeading{20, Weight::Bold, Rgb(0xF2F3F5)};

void Background(cairo_t* cr, int width, int height, const std::string& heading)
{
    cairo_rectangle(cr, 0, 0, width, height);
    artwork::SetColor(cr, kSheet);
    cairo_fill(cr);
    artwork::DrawText(cr, kHeading, 24, 38, heading);
}

void Tile(cairo_t* cr, double x, double y, double w, double h)
{
    artwork::RoundedRectangle(cr, x, y, w, h, 8);
    artwork::SetColor(cr, kTile);
    cairo_fill(cr);
}

// Exits on failure instead of returning, so callers need no check.
void Save(cairo_surface_t* surface, const std::string& path)
{
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "ContactSheet: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::printf("ContactSheet: %s\n", path.c_str());
}

// Lays the brush entries out in a grid of nine columns, with tiles of one size whatever the size
// of the brush.
void BrushSheet(const std::string& dir, const std::vector<Entry>& entries, const std::string& path)
{
    const int columns = 9, tileW = 176, tileH = 214, gap = 12, top = 60;
    std::vector<const Entry*> brushes;
    for (const Entry& e : entries)
        if (e.kind == "brush")
            brushes.push_back(&e);
    // Rounds up so that a partly filled row counts: 45 brushes give (45 + 8) / 9 = 5 rows, 46 give
    // 6.
    int rows = static_cast<int>((brushes.size() + columns - 1) / columns);
    int width = 24 * 2 + columns * tileW + (columns - 1) * gap;
    int height = top + rows * (tileH + gap) + 12;
    Picture sheet(width, height);
    cairo_t* cr = sheet.Context();
    Background(cr, width, height, "Corvelle \xE2\x80\x94 the 45 built-in brushes (white paints)");
    for (std::size_t i = 0; i < brushes.size(); ++i) {
        double x = 24 + (i % columns) * (tileW + gap), y = top + (i / columns) * (tileH + gap);
        Tile(cr, x, y, tileW, tileH);
        Picture brush = ReadBmp(dir + "/" + brushes[i]->file);
        double bx = x + (tileW - brush.Width()) / 2.0, by = y + 12 + (150 - brush.Height()) / 2.0;
        // The masks are opaque gray pictures, so on a black panel their own black background
        // blends in and the brush seems to float.
        cairo_rectangle(cr, x + 12, y + 12, tileW - 24, 150);
        artwork::SetColor(cr, Rgb(0x000000));
        cairo_fill(cr);
        // Whole-pixel positions keep cairo from resampling the brush, which would blur the very
        // detail the sheet is meant to show.
        cairo_set_source_surface(cr, brush.Surface(), static_cast<int>(bx), static_cast<int>(by));
        cairo_paint(cr);
        artwork::DrawText(cr, kIdStyle, x + 12, y + 180, std::to_string(brushes[i]->id) + "  " +
                          std::to_string(brush.Width()) + "\xC3\x97" + std::to_string(brush.Height()));
        artwork::DrawText(cr, kLabelStyle, x + 12, y + 198, brushes[i]->label);
    }
    Save(sheet.Surface(), path);
}

// Pictures in rows: each tile as wide as its picture (at least 90 pixels).
void PictureSheet(const std::string& dir, const std::vector<Entry>& entries, const std::string& path)
{
    const int width = 1640, margin = 24, gap = 10, top = 60, labelH = 34;
    struct Item {
        const Entry* entry;
        Picture picture;
        // -1 means that no hot spot is marked.
        int hotX = -1, hotY = -1;
    };
    std::vector<Item> items;
    for (const Entry& e : entries) {
        if (e.kind == "picture")
            items.push_back({&e, ReadBmp(dir + "/" + e.file)});
        else if (e.kind == "icon" || e.kind == "cursor") {
            int hx = 0, hy = 0;
            Picture picture = ReadIcon(dir + "/" + e.file, hx, hy);
            items.push_back({&e, std::move(picture), e.kind == "cursor" ? hx : -1, e.kind == "cursor" ? hy : -1});
        }
    }
    // Lay out rows first to know the height.
    struct Spot { double x, y, w, h; };
    std::vector<Spot> spots;
    double x = margin, y = top, rowH = 0;
    for (const Item& item : items) {
        // Narrow pictures are doubled, icons and cursors are not. The paint loop repeats this
        // expression, and the two must agree or pictures will not fit their tiles.
        double scale = item.entry->kind == "picture" && item.picture.Width() < 60 ? 2 : 1;
        // 8 pixels of padding on both sides, plus a label band below. A picture 40 wide and 30
        // high is doubled and gets a tile of 96 by 110; a narrower one still gets 96 so the label
        // has room.
        double w = std::max(96.0, item.picture.Width() * scale + 16), h = item.picture.Height() * scale + 16 + labelH;
        // Starts a new row when the tile would cross the right margin, moving down by the tallest
        // tile of the row just finished.
        if (x + w > width - margin) {
            x = margin;
            y += rowH + gap;
            rowH = 0;
        }
        spots.push_back({x, y, w, h});
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    // y is the top of the last row, so its height still has to be added.
    int height = static_cast<int>(y + rowH + margin);
    Picture sheet(width, height);
    cairo_t* cr = sheet.Context();
    Background(cr, width, height, "Corvelle \xE2\x80\x94 editor pictures, icons and cursors (small ones at 2\xC3\x97)");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Spot& s = spots[i];
        const Item& item = items[i];
        Tile(cr, s.x, s.y, s.w, s.h);
        double scale = item.entry->kind == "picture" && item.picture.Width() < 60 ? 2 : 1;
        double px = s.x + 8, py = s.y + 8;
        if (item.entry->kind != "picture") {
            // Icons and cursors over a light and a dark half.
            cairo_rectangle(cr, px, py, item.picture.Width() / 2.0, item.picture.Height());
            artwork::SetColor(cr, Rgb(0xD8DADF));
            cairo_fill(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, item.picture.Surface(), 0, 0);
        // The filter belongs to the current source pattern, so it is set after the source. Nearest
        // keeps the pixels of doubled pictures crisp.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        // Drops the translation and scale, since the hot spot and the labels use sheet
        // coordinates.
        cairo_restore(cr);
        if (item.hotX >= 0) {
            // Marks the single hot pixel. No scale is needed because cursors are drawn at their
            // own size.
            cairo_rectangle(cr, px + item.hotX, py + item.hotY, 1, 1);
            artwork::SetColor(cr, Rgb(0xFF2D55));
            cairo_fill(cr);
        }
        std::string size = std::to_string(item.picture.Width()) + "\xC3\x97" + std::to_string(item.picture.Height());
        std::string head = (item.entry->kind == "picture" ? "" : item.entry->kind + " ") +
                           std::to_string(item.entry->id) + "  " + size;
        artwork::DrawText(cr, kIdStyle, s.x + 8, s.y + s.h - 20, head);
        artwork::DrawText(cr, kLabelStyle, s.x + 8, s.y + s.h - 7, item.entry->label);
    }
    Save(sheet.Surface(), path);
}

// What the editor's code draws in a window, imitated: a brush thumbnail, a
// picture of the image, or the coverage illustration's dots.
void Stand(cairo_t* cr, const std::string& dir, const std::string& what, int l, int t, int r, int b)
{
    // The clip keeps the drawing inside the rectangle, and the restore at the end removes it
    // together with any scaling. An unknown name draws nothing.
    cairo_save(cr);
    cairo_rectangle(cr, l, t, r - l, b - t);
    cairo_clip(cr);
    // rfind with position 0 tests for a prefix. "@brush 12" leaves "12" after its seven characters
    // and loads brush12.bmp.
    if (what.rfind("@brush ", 0) == 0) {
        Picture brush = ReadBmp(dir + "/brush" + what.substr(7) + ".bmp");
        cairo_translate(cr, l, t);
        // Both axes are scaled separately, so the brush fills the rectangle even when the
        // proportions differ.
        cairo_scale(cr, static_cast<double>(r - l) / brush.Width(), static_cast<double>(b - t) / brush.Height());
        cairo_set_source_surface(cr, brush.Surface(), 0, 0);
        cairo_paint(cr);
    } else if (what == "@photo") {
        // A stand-in landscape: sky, hills and a sun.
        cairo_pattern_t* sky = cairo_pattern_create_linear(0, t, 0, b);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.55, 0.78);
        cairo_pattern_add_color_stop_rgb(sky, 0.6, 0.93, 0.74, 0.55);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.95, 0.62, 0.42);
        cairo_set_source(cr, sky);
        cairo_paint(cr);
        cairo_pattern_destroy(sky);
        double w = r - l, h = b - t;
        cairo_arc(cr, l + w * 0.7, t + h * 0.42, h * 0.1, 0, 6.2832);
        cairo_set_source_rgb(cr, 1, 0.93, 0.75);
        cairo_fill(cr);
        cairo_move_to(cr, l, t + h * 0.68);
        cairo_curve_to(cr, l + w * 0.3, t + h * 0.5, l + w * 0.55, t + h * 0.75, l + w, t + h * 0.6);
        cairo_line_to(cr, l + w, b);
        cairo_line_to(cr, l, b);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.22, 0.36, 0.3);
        cairo_fill(cr);
    } else if (what == "@dots") {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1);
        int k = 12;
        double cell = (r - l) / static_cast<double>(k);
        for (int i = 0; i < k; ++i)
            for (int j = 0; j < k; ++j) {
                // Sines and cosines of the grid position stand in for random numbers, so the sheet
                // comes out the same on each run. The shift is at most 0.3 of a cell.
                double jx = std::sin(i * 7.1 + j * 3.3) * cell * 0.3, jy = std::cos(i * 2.7 + j * 5.9) * cell * 0.3;
                // Both directions use the width r - l, so the grid is square; in a flatter
                // rectangle the clip cuts its lower rows.
                cairo_arc(cr, l + 5 + (r - l - 10) * j / k + cell / 2 + jx, t + 5 + (r - l - 10) * i / k + cell / 2 + jy,
                          3, 0, 6.2832);
                cairo_stroke(cr);
            }
    }
    cairo_restore(cr);
}

// Pure white becomes transparent, as the editor draws these pictures.
void ClearWhite(Picture& picture)
{
    cairo_surface_flush(picture.Surface());
    unsigned char* data = cairo_image_surface_get_data(picture.Surface());
    int stride = cairo_image_surface_get_stride(picture.Surface());
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.Width(); ++x)
            if (row[x] == 0xFFFFFFFFu)
                row[x] = 0;
    }
    cairo_surface_mark_dirty(picture.Surface());
}

// Composes each window in a picture of its own, where part coordinates count from the window's top
// left corner, and arranges the finished windows on the sheet afterwards. Parts are painted in
// manifest order, so later ones cover earlier ones.
void WindowSheet(const std::string& dir, const std::vector<Window>& windows, const std::set<int>& clear,
                 const std::string& path)
{
    const int margin = 24, gap = 28, top = 64;
    std::vector<Picture> composed;
    for (const Window& window : windows) {
        Picture background = ReadBmp(dir + "/picture" + std::to_string(window.background) + ".bmp");
        Picture picture(background.Width(), background.Height());
        cairo_t* cr = picture.Context();
        cairo_set_source_surface(cr, background.Surface(), 0, 0);
        cairo_paint(cr);
        for (const auto& part : window.parts) {
            if (part[0] == "place") {
                Picture image = ReadBmp(dir + "/picture" + part[1] + ".bmp");
                // The set is filled before any sheet is made, so a "clear" line may stand anywhere
                // in the manifest. It has to be applied before the image is painted.
                if (clear.count(std::stoi(part[1])))
                    ClearWhite(image);
                cairo_set_source_surface(cr, image.Surface(), std::stoi(part[2]), std::stoi(part[3]));
                cairo_paint(cr);
            } else {
                int l = std::stoi(part[1]), t = std::stoi(part[2]), r = std::stoi(part[3]), b = std::stoi(part[4]);
                std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(part[5]));
                // This value, 4294967295 in the manifest's decimal form, means no fill: the
                // background stays visible and just the content is drawn.
                if (rgb != 0xFFFFFFFFu) {
                    cairo_rectangle(cr, l, t, r - l, b - t);
                    artwork::SetColor(cr, Rgb(rgb));
                    cairo_fill(cr);
                }
                // A leading '@' selects a drawing by Stand; other text that is not empty is a
                // label.
                if (part.size() > 6 && part[6][0] == '@') {
                    Stand(cr, dir, part[6], l, t, r, b);
                } else if (part.size() > 6 && !part[6].empty()) {
                    // Overlay text: "COLOR|SIZE|ALIGN|text".
                    std::istringstream fields(part[6]);
                    std::string color, size, align, text;
                    std::getline(fields, color, '|');
                    std::getline(fields, size, '|');
                    std::getline(fields, align, '|');
                    // Read without a separator, so the text itself may contain '|'.
                    // "F2F3F5|12|cb|Open" gives a hexadecimal colour, size 12, bold and centred,
                    // and the text Open.
                    std::getline(fields, text);
                    TextStyle style{std::stod(size), Weight::Regular,
                                    Rgb(static_cast<std::uint32_t>(std::stoul(color, nullptr, 16)))};
                    if (align.find('b') != std::string::npos)
                        style.weight = Weight::Bold;
                    // Centred text is anchored at the middle of the rectangle, other text at its
                    // left side. The anchor has to match the alignment passed to DrawText below.
                    double tx = align[0] == 'c' ? (l + r) / 2.0 : l;
                    artwork::DrawText(cr, style, tx, artwork::CentredBaseline(style, (t + b) / 2.0), text,
                                      align[0] == 'c' ? Align::Centre : Align::Left);
                }
            }
        }
        composed.push_back(std::move(picture));
    }
    // Two columns: the main window and the about picture, then the panels.
    int width = 1180;
    std::vector<std::pair<double, double>> spots;
    double x = margin, y = top, rowH = 0;
    for (const Picture& p : composed) {
        if (x + p.Width() > width - margin) {
            x = margin;
            // The extra 24 leaves room for the title, which is drawn 8 pixels above its window.
            y += rowH + gap + 24;
            rowH = 0;
        }
        spots.push_back({x, y});
        x += p.Width() + gap;
        rowH = std::max<double>(rowH, p.Height());
    }
    int height = static_cast<int>(y + rowH + margin + 24);
    Picture sheet(width, height);
    cairo_t* cr = sheet.Context();
    Background(cr, width, height, "Corvelle \xE2\x80\x94 the windows as the editor composes them");
    for (std::size_t i = 0; i < composed.size(); ++i) {
        artwork::DrawText(cr, kLabelStyle, spots[i].first, spots[i].second - 8,
                          std::to_string(windows[i].background) + "  " + windows[i].title);
        cairo_set_source_surface(cr, composed[i].Surface(), spots[i].first, spots[i].second);
        cairo_paint(cr);
    }
    Save(sheet.Surface(), path);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the manifest cannot be opened and 0 when the sheets are
// written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ContactSheet ARTWORK_DIR OUTPUT.png\n");
        return 2;
    }
    std::string dir = argv[1], output = argv[2];
    std::ifstream manifest(dir + "/manifest.txt");
    if (!manifest) {
        std::fprintf(stderr, "ContactSheet: no manifest in %s\n", dir.c_str());
        return 1;
    }
    std::vector<Entry> entries;
    std::vector<Window> windows;
    std::set<int> clear;
    std::string line;
    while (std::getline(manifest, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        // Empty fields between two tabs are kept, so later fields hold their positions: an overlay
        // without a value still has its content at index 6. An empty line gives no fields and is
        // skipped.
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        if (fields.empty())
            continue;
        if (fields[0] == "clear")
            clear.insert(std::stoi(fields[1]));
        else if (fields[0] == "window")
            windows.push_back({std::stoi(fields[1]), fields.size() > 2 ? fields[2] : "", {}});
        else if ((fields[0] == "place" || fields[0] == "overlay") && !windows.empty())
            windows.back().parts.push_back(fields);
        else if (fields.size() >= 3)
            entries.push_back({fields[0], std::stoi(fields[1]), fields[2], fields.size() > 3 ? fields[3] : ""});
    }
    // Cuts the four characters of ".png", so sheet.png leads to sheet-2.png and sheet-3.png. A
    // name of four characters or fewer is kept whole.
    std::string stem = output.size() > 4 ? output.substr(0, output.size() - 4) : output;
    BrushSheet(dir, entries, output);
    PictureSheet(dir, entries, stem + "-2.png");
    // A manifest without windows yields two sheets.
    if (!windows.empty())
        WindowSheet(dir, windows, clear, stem + "-3.png");
    return 0;
}
