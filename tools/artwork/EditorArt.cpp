// Every editor picture by resource id, drawn from the control faces and the
// window backgrounds.
#include "EditorArt.h"

#include "ControlArt.h"
#include "Glyphs.h"
#include "Theme.h"
#include "WindowArt.h"

#include <map>

namespace artwork {

namespace {

constexpr double kPi = 3.141592653589793;

class PictureSet {
public:
    void Add(int id, Picture picture, const std::string& label)
    {
        mPictures.emplace(id, EditorPicture{id, std::move(picture), label});
    }
    const Picture& Get(int id) const { return mPictures.at(id).picture; }
    std::vector<EditorPicture> TakeAll()
    {
        std::vector<EditorPicture> all;
        for (auto& entry : mPictures)
            all.push_back(std::move(entry.second));
        return all;
    }

private:
    std::map<int, EditorPicture> mPictures;
};

// A picture in its two looks, up and pressed, under ids `up` and `up + 1`.
template <typename Draw>
void AddPair(PictureSet& set, int up, const std::string& label, Draw draw)
{
    set.Add(up, draw(Press::Up), label);
    set.Add(up + 1, draw(Press::Down), label + ", pressed");
}

GlyphPainter Symbol(void (*glyph)(cairo_t*, double, double, double, Color), double size)
{
    return [glyph, size](cairo_t* cr, double cx, double cy, Color ink) { glyph(cr, cx, cy, size, ink); };
}

void AddMainButtons(PictureSet& set)
{
    AddPair(set, 110, "Apply", [](Press p) { return ButtonFace(72, 30, Emphasis::Primary, p, theme::kWindow, "Apply"); });
    AddPair(set, 112, "Cancel", [](Press p) { return ButtonFace(72, 30, Emphasis::Normal, p, theme::kWindow, "Cancel"); });
    AddPair(set, 196, "Preview", [](Press p) {
        return ButtonFace(72, 30, Emphasis::Normal, p, theme::kWindow, "Preview", Symbol(GlyphEye, 13));
    });
    AddPair(set, 400, "Large Preview", [](Press p) {
        return ButtonFace(30, 30, Emphasis::Normal, p, theme::kWindow, "", Symbol(GlyphEnlarge, 13));
    });
    AddPair(set, 123, "About (the mark)", [](Press p) {
        Picture picture(40, 40);
        cairo_t* cr = picture.Context();
        cairo_rectangle(cr, 0, 0, 40, 40);
        SetColor(cr, theme::kHeader);
        cairo_fill(cr);
        double inset = p == Press::Down ? 1.5 : 0;
        GlyphMark(cr, 20, 20 + inset * 0.3, 38 - 2 * inset);
        return picture;
    });
    AddPair(set, 210, "Save style", [](Press p) {
        return ButtonFace(129, 19, Emphasis::Normal, p, theme::kWindow, "Save Style", Symbol(GlyphDisk, 10));
    });
    AddPair(set, 212, "Delete style", [](Press p) {
        return ButtonFace(129, 19, Emphasis::Normal, p, theme::kWindow, "Delete Style", Symbol(GlyphTrash, 10));
    });
    // The style menu button sits in the corner of the grey name area.
    {
        Picture picture(15, 8);
        cairo_t* cr = picture.Context();
        cairo_rectangle(cr, 0, 0, 15, 8);
        SetColor(cr, theme::kNameArea);
        cairo_fill(cr);
        GlyphChevron(cr, 7.5, 3.5, 7, Direction::Down, Rgb(0xFFFFFF));
        set.Add(118, std::move(picture), "Style menu");
    }
    struct Palette { int id; const char* name; GlyphPainter glyph; };
    const Palette palettes[] = {
        {188, "Angle palette", [](cairo_t* cr, double cx, double cy, Color ink) { GlyphAngle(cr, cx, cy, 20, ink, theme::kAccent); }},
        {190, "Color palette", [](cairo_t* cr, double cx, double cy, Color) { GlyphColorWheel(cr, cx, cy, 22); }},
        {192, "Coverage palette", Symbol(GlyphCoverage, 22)},
        {194, "Opacity palette", Symbol(GlyphOpacity, 22)},
        {198, "Size palette", Symbol(GlyphSize, 22)},
    };
    for (const Palette& palette : palettes)
        AddPair(set, palette.id, palette.name, [&](Press p) {
            return ButtonFace(40, 40, Emphasis::Normal, p, theme::kWindow, "", palette.glyph);
        });
    set.Add(200, SymbolToggle(15, false, theme::kWindow, Symbol(GlyphMagnifier, 10)), "Whole image, off");
    set.Add(201, SymbolToggle(15, true, theme::kWindow, Symbol(GlyphMagnifier, 10)), "Whole image, on");
    set.Add(202, SymbolToggle(15, false, theme::kWindow, Symbol(GlyphBrush, 11)), "Auto preview, off");
    set.Add(203, SymbolToggle(15, true, theme::kWindow, Symbol(GlyphBrush, 11)), "Auto preview, on");
    set.Add(206, SwitchFace(30, 16, false, theme::kWindow), "Jitter frames, off");
    set.Add(207, SwitchFace(30, 16, true, theme::kWindow), "Jitter frames, on");
    AddPair(set, 225, "Randomize", [](Press p) {
        return ButtonFace(40, 26, Emphasis::Normal, p, theme::kWindow, "", [](cairo_t* cr, double cx, double cy, Color ink) {
            GlyphDie(cr, cx - 4, cy + 2, 11, ink, theme::kControl);
            cairo_save(cr);
            cairo_translate(cr, cx + 5, cy - 2);
            cairo_rotate(cr, 0.35);
            GlyphDie(cr, 0, 0, 10, Mix(ink, theme::kAccent, 0.75), theme::kControl);
            cairo_restore(cr);
        });
    });
}

void AddPanelControls(PictureSet& set)
{
    AddPair(set, 114, "Close box", [](Press p) { return CloseBox(p); });
    AddPair(set, 116, "Eyedropper", [](Press p) {
        Picture picture(16, 16);
        cairo_t* cr = picture.Context();
        cairo_rectangle(cr, 0, 0, 16, 16);
        SetColor(cr, theme::kWindow);
        cairo_fill(cr);
        bool down = p == Press::Down;
        RoundedRectangle(cr, 0.5, 0.5, 15, 15, 3.5);
        SetColor(cr, down ? Mix(theme::kAccent, theme::kWindow, 0.75) : theme::kControl);
        cairo_fill_preserve(cr);
        SetColor(cr, down ? theme::kAccent : theme::kControlEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        GlyphPipette(cr, 8, 8, 12, down ? theme::kAccent : theme::kTextSoft);
        return picture;
    });
    AddPair(set, 120, "Center point", [](Press p) {
        return ButtonFace(34, 17, Emphasis::Normal, p, theme::kWindow, "", Symbol(GlyphCrosshair, 12));
    });
    {
        Picture picture = ButtonFace(34, 17, Emphasis::Quiet, Press::Up, theme::kWindow, "",
                                     [](cairo_t* cr, double cx, double cy, Color) {
                                         GlyphCrosshair(cr, cx, cy, 12, theme::kMuted);
                                     });
        set.Add(122, std::move(picture), "Center point, not in use");
    }
    // Radio choices of the colour panel: off, off pressed, on, on pressed.
    const char* sources[2] = {"From Image", "Solid Color"};
    for (int k = 0; k < 2; ++k) {
        int base = 128 + 4 * k, height = k == 0 ? 16 : 15;
        std::string name = sources[k];
        set.Add(base, RadioFace(75, height, name, false, Press::Up), name + ", off");
        set.Add(base + 1, RadioFace(75, height, name, false, Press::Down), name + ", off pressed");
        set.Add(base + 2, RadioFace(75, height, name, true, Press::Up), name + ", on");
        set.Add(base + 3, RadioFace(75, height, name, true, Press::Down), name + ", on pressed");
    }
    // The mode menu's rows in menu order, Image Edges (320) after the first
    // eight.
    const struct {
        int id;
        const char* name;
    } modes[] = {{173, "Constant Value"},    {174, "Random Values"},     {175, "Radial Distribution"},
                 {176, "Horizontal Position"}, {177, "Vertical Position"}, {178, "Image Hue"},
                 {179, "Image Saturation"},  {180, "Image Lightness"},   {320, "Image Edges"}};
    for (int m = 0; m < 9; ++m)
        set.Add(modes[m].id, ListRowFace(172, 17, modes[m].name, [m](cairo_t* cr, double cx, double cy, Color ink) {
                    GlyphMode(cr, m, cx, cy, 10, ink);
                }), std::string("Mode: ") + modes[m].name);
    const char* mixing[5] = {"Blend", "Over", "Under", "Sum", "Diff"};
    for (int m = 0; m < 5; ++m)
        set.Add(181 + m, MenuItemFace(52, 26, mixing[m]), std::string("Mixing: ") + mixing[m]);
    set.Add(186, MenuItemFace(52, 26, "Random"), "Layering: Random");
    set.Add(187, MenuItemFace(52, 26, "Ordered"), "Layering: Ordered");
}

void AddSliderParts(PictureSet& set)
{
    set.Add(214, SliderTrack(173, 13, Enabled::Yes), "Slider track");
    set.Add(215, SliderThumb(15, 13, Enabled::Yes), "Slider thumb");
    AddPair(set, 216, "Slider arrow, decrease", [](Press p) { return SliderArrow(10, 13, false, p); });
    AddPair(set, 218, "Slider arrow, increase", [](Press p) { return SliderArrow(10, 13, true, p); });
    set.Add(220, SliderTrack(198, 13, Enabled::Yes), "Color slider track");
    set.Add(221, ScaledSliderTrack(174, 17, Enabled::Yes), "Scaled slider track");
    set.Add(222, ScaledSliderThumb(9, 17, Enabled::Yes), "Scaled slider thumb (white clear)");
    set.Add(276, SliderTrack(173, 13, Enabled::No), "Slider track, disabled");
    set.Add(277, SliderThumb(15, 13, Enabled::No), "Slider thumb, disabled");
    set.Add(278, ScaledSliderTrack(174, 17, Enabled::No), "Scaled track, disabled");
    set.Add(279, ScaledSliderThumb(9, 17, Enabled::No), "Scaled thumb, disabled");
}

Picture SnapFace(int k, Press press)
{
    Picture picture(16, 16);
    cairo_t* cr = picture.Context();
    cairo_rectangle(cr, 0, 0, 16, 16);
    SetColor(cr, theme::kWindow);
    cairo_fill(cr);
    bool down = press == Press::Down;
    RoundedRectangle(cr, 0.5, 0.5, 15, 15, 3);
    SetColor(cr, down ? Mix(theme::kAccent, theme::kWindow, 0.75) : theme::kControl);
    cairo_fill_preserve(cr);
    SetColor(cr, down ? theme::kAccent : theme::kControlEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A small picture frame with a dot where the centre will snap to.
    RoundedRectangle(cr, 3.5, 3.5, 9, 9, 1.5);
    SetColor(cr, down ? theme::kAccent : theme::kMuted);
    cairo_stroke(cr);
    double dx = 4 + 4 * (k % 3), dy = 4 + 4 * (k / 3);
    cairo_arc(cr, dx, dy, 1.9, 0, 2 * kPi);
    SetColor(cr, down ? Rgb(0xFFFFFF) : theme::kText);
    cairo_fill(cr);
    return picture;
}

void AddCenterPointControls(PictureSet& set)
{
    AddPair(set, 263, "Center: Cancel", [](Press p) { return ButtonFace(56, 20, Emphasis::Normal, p, theme::kWindow, "Cancel"); });
    AddPair(set, 265, "Center: Apply", [](Press p) { return ButtonFace(56, 20, Emphasis::Primary, p, theme::kWindow, "Apply"); });
    const char* places[9] = {"top left", "top middle", "top right", "middle left", "middle",
                             "middle right", "bottom left", "bottom middle", "bottom right"};
    const int snapIds[9] = {227, 229, 231, 234, 236, 238, 240, 242, 244};
    for (int k = 0; k < 9; ++k)
        AddPair(set, snapIds[k], std::string("Snap ") + places[k], [k](Press p) { return SnapFace(k, p); });
    // The nudge buttons are cut from the pad, at their places in the window.
    struct Nudge { int button, image, x, y, width, height; const char* name; };
    const Nudge nudges[] = {
        {3, 246, 86, 237, 15, 16, "Nudge up left"},     {4, 248, 101, 237, 22, 16, "Nudge up"},
        {5, 250, 123, 237, 18, 16, "Nudge up right"},   {6, 252, 86, 253, 15, 21, "Nudge left"},
        {7, 254, 127, 253, 14, 21, "Nudge right"},      {8, 256, 86, 274, 15, 18, "Nudge down left"},
        {9, 259, 101, 278, 22, 14, "Nudge down"},       {10, 261, 123, 274, 18, 18, "Nudge down right"},
    };
    Picture rest = NudgePad(0);
    for (const Nudge& n : nudges) {
        Picture pressed = NudgePad(n.button);
        int x = n.x - kNudgePadLeft, y = n.y - kNudgePadTop;
        set.Add(n.image, rest.Crop(x, y, n.width, n.height), n.name);
        set.Add(n.image + 1, pressed.Crop(x, y, n.width, n.height), std::string(n.name) + ", pressed");
    }
}

}  // namespace

std::vector<EditorPicture> DrawEditorPictures()
{
    PictureSet set;
    AddMainButtons(set);
    AddPanelControls(set);
    AddSliderParts(set);
    AddCenterPointControls(set);
    PictureLookup lookup = [&set](int id) -> const Picture& { return set.Get(id); };
    set.Add(108, MainWindowBackground(lookup), "Main window background");
    set.Add(267, ColorBackground(lookup), "Color panel background");
    set.Add(268, CoverageBackground(lookup), "Coverage panel background");
    set.Add(269, CenterPointBackground(lookup), "Center point background");
    set.Add(270, VariationBackground(Quantity::Size, lookup), "Size panel background");
    set.Add(271, VariationBackground(Quantity::Angle, lookup), "Angle panel background");
    set.Add(272, VariationBackground(Quantity::Opacity, lookup), "Opacity panel background");
    set.Add(274, AboutPicture(), "About picture");
    return set.TakeAll();
}

}  // namespace artwork
