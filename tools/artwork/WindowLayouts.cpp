// Where each window's controls sit (client pixels of their top-left corners)
// and which picture each shows at rest, as the editor's control tables give
// them; and the areas the editor's code fills. The backgrounds are drawn
// around these places, and the contact sheet composes the windows from them.
#include "EditorArt.h"

namespace artwork {

namespace {

// Slider parts: the track at the bounds' corner, the arrows at its ends and
// the thumb at `offset` pixels along the travel.
// (Both kinds put their 13-pixel arrows at the bounds' top: an ordinary
// slider is as tall as its arrows, a scaled one puts them against the top.)
void AddSlider(WindowLayout& window, int x, int y, int track, int boundsWidth, int thumb, int offset, int trackStart)
{
    window.placements.push_back({track, x, y});
    window.placements.push_back({thumb, x + trackStart + offset, y});
    window.placements.push_back({216, x, y});
    window.placements.push_back({218, x + boundsWidth - 10, y});
}

void AddOrdinarySlider(WindowLayout& window, int x, int y, int offset, int track = 214, int width = 173)
{
    AddSlider(window, x, y, track, width, 215, offset, 21);
}

void AddScaledSlider(WindowLayout& window, int x, int y, int offset)
{
    AddSlider(window, x, y, 221, 174, 222, offset, 18);
}

Overlay Field(int left, int top, int right, int bottom, const std::string& value)
{
    return {left, top, right, bottom, 0xFFFFFF, "000000|11|l|" + value};
}

WindowLayout MainWindow()
{
    WindowLayout w{108, "Main editor window (MainWin)", {}, {}};
    w.placements = {{123, 5, 7},    {210, 385, 62},  {212, 385, 83},  {118, 363, 92},  {192, 427, 132},
                    {190, 474, 132}, {188, 427, 190}, {198, 474, 190}, {194, 450, 243}, {201, 172, 274},
                    {202, 326, 274}, {225, 12, 323},  {206, 142, 321}, {196, 221, 309}, {400, 299, 309}, {112, 355, 309},
                    {110, 435, 309}};
    w.overlays = {
        {133, 61, 363, 100, 0x808080, ""},
        {363, 61, 378, 92, 0x808080, ""},
        {133, 65, 378, 79, 0xFFFFFFFF, "FFFFFF|12|cb|Standard Styles"},
        {133, 81, 378, 95, 0xFFFFFFFF, "FFFFFF|12|cb|Default"},
        {82, 60, 122, 100, 0x000000, "@brush 100"},
        {105, 123, 253, 271, 0x808080, "@photo"},
        {260, 123, 408, 271, 0x808080, "@photo"},
        Field(57, 326, 85, 344, "1"),
    };
    for (int i = 0; i < 8; ++i) {
        int x = i < 4 ? 11 : 50, y = 138 + 39 * (i % 4);
        w.overlays.push_back({x, y, x + 32, y + 32, 0x000000, "@brush " + std::to_string(100 + i)});
    }
    return w;
}

WindowLayout CoveragePanel()
{
    WindowLayout w{268, "Coverage panel (CoverageWin)", {{114, 7, 9}}, {}};
    AddScaledSlider(w, 6, 54, 92);
    AddOrdinarySlider(w, 6, 137, 58);
    AddOrdinarySlider(w, 6, 170, 58);
    w.placements.push_back({186, 56, 89});
    w.placements.push_back({181, 170, 89});
    w.overlays = {Field(187, 51, 222, 69, "1250"), Field(187, 134, 222, 152, "50"), Field(187, 167, 222, 185, "50"),
                  {188, 73, 218, 85, 0x000011, "ABFF21|10|l|7107"},
                  {240, 51, 365, 176, 0x000000, "@dots"}};
    return w;
}

WindowLayout ColorPanel()
{
    WindowLayout w{267, "Color panel (ColorWin)", {{114, 7, 9}}, {}};
    for (int k = 0; k < 3; ++k)
        AddOrdinarySlider(w, 6, 107 + 32 * k, 10 + 30 * k, 220, 198);
    w.placements.insert(w.placements.end(), {{130, 6, 55}, {132, 6, 71}, {128, 128, 55}, {134, 128, 71},
                                             {116, 102, 70}, {116, 224, 70}});
    w.overlays = {Field(212, 103, 240, 121, "10"), Field(212, 135, 240, 153, "40"), Field(212, 167, 240, 185, "70"),
                  {83, 73, 100, 83, 0x000000, ""},   {84, 74, 99, 82, 0xE07B39, ""},
                  {205, 73, 222, 83, 0x000000, ""},  {206, 74, 221, 82, 0xF3EEE4, ""},
                  {259, 52, 383, 176, 0x808080, "@photo"}};
    return w;
}

WindowLayout VariationPanel(int background, const std::string& title, const std::string& quantity, bool sized,
                            const char* first, const char* second)
{
    WindowLayout w{background, title, {{114, 7, 9}, {175, 7, 54}, {120, 188, 54}}, {}};
    if (sized) {
        AddScaledSlider(w, 6, 94, 40);
        AddScaledSlider(w, 6, 132, 96);
    } else {
        AddOrdinarySlider(w, 6, 94, 30, 214, 174);
        AddOrdinarySlider(w, 6, 132, 86, 214, 174);
    }
    AddOrdinarySlider(w, 6, 170, 12, 214, 174);
    w.overlays = {
        {6, 82, 240, 93, 0xFFFFFFFF, "DDDDDD|10|l|" + quantity + " at Center Point..."},
        {6, 120, 240, 131, 0xFFFFFFFF, "DDDDDD|10|l|.. And at Edge:"},
        {6, 157, 240, 168, 0xFFFFFFFF, "DDDDDD|10|l|" + quantity + " Variation:"},
        Field(187, 91, 222, 109, first),
        Field(187, 129, 222, 147, second),
        Field(187, 167, 222, 185, "10"),
        {241, 52, 365, 176, 0x808080, "@photo"},
    };
    return w;
}

WindowLayout CenterPointWindow()
{
    WindowLayout w{269, "Center point window (CenterPointWin)", {}, {}};
    w.placements = {{263, 85, 314}, {265, 158, 314}, {246, 86, 237},  {248, 101, 237}, {250, 123, 237},
                    {252, 86, 253}, {254, 127, 253}, {256, 86, 274},  {259, 101, 278}, {261, 123, 274}};
    const int snaps[9] = {227, 229, 231, 234, 236, 238, 240, 242, 244};
    for (int k = 0; k < 9; ++k)
        w.placements.push_back({snaps[k], 158 + 18 * (k % 3), 237 + 18 * (k / 3)});
    w.overlays = {{11, 33, 208, 230, 0x808080, "@photo"},
                  {28, 238, 48, 252, 0xFFFFFFFF, "DDDDDD|12|lb|98"},
                  {28, 271, 48, 285, 0xFFFFFFFF, "DDDDDD|12|lb|98"}};
    return w;
}

}  // namespace

bool DrawnWithWhiteClear(int id)
{
    return id == 222 || id == 279;
}

const std::vector<WindowLayout>& WindowLayouts()
{
    static const std::vector<WindowLayout> layouts = {
        MainWindow(),
        CoveragePanel(),
        ColorPanel(),
        VariationPanel(271, "Angle panel (AngleDialog)", "Angle", false, "-45", "45"),
        VariationPanel(270, "Size panel (SizeDialog)", "Size", true, "20000", "60000"),
        VariationPanel(272, "Opacity panel (OpacityDialog)", "Opacity", false, "100", "40"),
        CenterPointWindow(),
        {274, "About picture", {}, {}},
    };
    return layouts;
}

}  // namespace artwork
