// Drives a whole filter run through the entry point as a host would, with
// everything the host decides taken from the input: the parameter block (any
// 864 bytes or fewer, or none), a small image and its selection, a floating
// selection with its whole size, the image mode, which callback suites are
// there, the row padding of the buffers, the free memory the plug-in sees and
// an allocation budget after which its memory runs out. With the dialog the
// headless user answers each run of the editor loop from the input (new
// preview regions, apply, cancel, nonsense), and the editor's windows get
// sizes from the input too. Once, at a continue call the input names, the
// host hands over less than it should: no pixels, or row bytes too short
// for a row. A run must end, within a bounded number of continue calls,
// without touching memory it does not own.
//
// The input also says how many threads paint, one to four: enough for the
// workers to share rows and take them over from each other, few enough
// that an apply stays cheap: on images this small, and with the fuzzer's
// counters shared by every thread, each further thread costs more than it
// saves. And it says whether the library's default style keeps the
// stroke count it has for a photo, which paints thousands of strokes on
// any image this small and makes a run some ten times slower, or has a
// count for small images. Every block whose style the library lacks paints
// with that style.
//
// Layout of an input (little-endian, missing bytes read as 0):
//   0  width - 1 (mod 32), height - 1 (mod 24)
//   2  selection top, left, bottom, right (bytes mod 64, less 16; used with
//      flag 16)
//   6  flags: 1 dialog, 2 floating, 4 input in place, 8 automatic preview,
//      16 selection, 32 no parameters handle, 64 brush file, 128 the
//      default style's full stroke count
//   7  suites: bits 0-1 buffer suite, bits 2-3 handle suite (0 and 3 present,
//      1 absent, 2 too new), bits 4-7 the continue call of the short delivery
//   8  image mode (below 5 RGB, else one of 0, 4, 99)
//   9  row padding (bits 0-2), the short delivery (bits 3-5, below), the
//      painting threads less one (bits 6-7)
//  10  whole size v, h (16-bit signed)
//  14  free memory figure (32-bit; 0 is the machine's)
//  18  allocation budget (32-bit: with the top bit set none, else the low
//      16 bits times 64 bytes, so that every allocation can be the first to
//      fail)
//  22  maxSpace (32-bit signed)
//  26  image window width, preview window width (bytes mod 161)
//  28  six editor answers: action byte, preview region left and top (16-bit)
//  58  parameter block size (16-bit, mod 865), then the block
//      then the brush file's bytes (flag 64)
#include "editor/EditorFactory.h"
#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"
#include "filterhost/FilterHost.h"
#include "fuzz/FuzzDirectory.h"
#include "fuzz/FuzzInput.h"
#include "host/run/EditorApplication.h"
#include "host/run/EditorLoop.h"
#include "host/run/EntryPoint.h"
#include "host/run/PluginRun.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"
#include "styles/StyleFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxWidth = 32;
constexpr int kMaxHeight = 24;
constexpr int kAnswerCount = 6;
constexpr int kLowestSelectionEdge = -16;
constexpr int kSelectionEdges = 64;
constexpr int kMaxWindow = 160;
constexpr std::uint32_t kNoBudget = 0x80000000u;
constexpr std::int32_t kBudgetUnit = 64;
// Far more continue calls than any run of an image this small needs (a
// thumbnail row or a band of at least one row per call, a few previews):
// more means the run does not end.
constexpr int kMaxContinueCalls = 20000;
// The default style's stroke count unless the input asks for the full one:
// about 300 strokes on any image, many over each pixel, and enough for the
// attribute stage to share them out among the workers.
constexpr std::int32_t kSmallImageStrokeCount = 600;

enum Flag : std::uint8_t {
    kFlagDialog = 1,
    kFlagFloating = 2,
    kFlagInPlace = 4,
    kFlagAutoPreview = 8,
    kFlagSelection = 16,
    kFlagNoParameters = 32,
    kFlagBrushFile = 64,
    kFlagFullStrokeCount = 128,
};

// What the host leaves out at one continue call.
enum class ShortDelivery : std::uint8_t {
    None,
    NoInput,           // inData null
    NoOutput,          // outData null
    NoInputRowBytes,   // inRowBytes 0
    NegativeRowBytes,  // inRowBytes -3
    OneInputByte,      // inRowBytes 1
    OneOutputByte,     // outRowBytes 1
    NegativeOutput,    // outRowBytes -1
};

struct EditorAnswer {
    std::int16_t action;
    std::int16_t left;
    std::int16_t top;
};

struct Case {
    int width = 1;
    int height = 1;
    host::HostRect selection{0, 0, 0, 0};
    std::uint8_t flags = 0;
    filterhost::HostOptions options;
    ShortDelivery shortDelivery = ShortDelivery::None;
    std::int32_t paintingThreads = 1;
    int shortDeliveryCall = 0;
    std::uint32_t freeMemory = 0;
    std::int32_t allocationBudget = -1;
    std::int16_t imageWindow = 0;
    std::int16_t previewWindow = 0;
    EditorAnswer answers[kAnswerCount] = {};
    std::vector<std::uint8_t> block;
    std::vector<std::uint8_t> brushFile;
};

// Selection edges run from -16 to 47: inside, across and beyond the image,
// small enough that a run stays quick.
std::int16_t SelectionEdge(std::uint8_t value)
{
    return static_cast<std::int16_t>(value % kSelectionEdges + kLowestSelectionEdge);
}

filterhost::SuiteState Suite(unsigned bits)
{
    switch (bits & 3u) {
    case 1: return filterhost::SuiteState::Absent;
    case 2: return filterhost::SuiteState::TooNew;
    default: return filterhost::SuiteState::Present;
    }
}

std::int16_t ImageMode(std::uint8_t value)
{
    static const std::int16_t kOtherModes[] = {0, 4, 99};
    return value < 5 ? host::kModeRGBColor : kOtherModes[value % 3];
}

Case ReadCase(FuzzInput& input)
{
    Case c;
    c.width = input.U8() % kMaxWidth + 1;
    c.height = input.U8() % kMaxHeight + 1;
    c.selection.top = SelectionEdge(input.U8());
    c.selection.left = SelectionEdge(input.U8());
    c.selection.bottom = SelectionEdge(input.U8());
    c.selection.right = SelectionEdge(input.U8());
    c.flags = input.U8();
    const std::uint8_t suites = input.U8();
    c.options.bufferSuite = Suite(suites);
    c.options.handleSuite = Suite(suites >> 2);
    c.shortDeliveryCall = suites >> 4;
    c.options.imageMode = ImageMode(input.U8());
    const std::uint8_t padding = input.U8();
    c.options.rowPadding = padding & 7;
    c.shortDelivery = static_cast<ShortDelivery>((padding >> 3) & 7);
    c.paintingThreads = (padding >> 6) + 1;
    c.options.wholeSize.v = input.I16();
    c.options.wholeSize.h = input.I16();
    c.options.isFloating = (c.flags & kFlagFloating) != 0;
    c.options.input = (c.flags & kFlagInPlace) ? filterhost::HostOptions::Input::InPlace
                                                : filterhost::HostOptions::Input::Copied;
    c.freeMemory = input.U32();
    const std::uint32_t budget = input.U32();
    c.allocationBudget = (budget & kNoBudget) ? -1 : static_cast<std::int32_t>((budget & 0xFFFFu) * kBudgetUnit);
    c.options.maxSpace = input.I32();
    c.imageWindow = static_cast<std::int16_t>(input.U8() % (kMaxWindow + 1));
    c.previewWindow = static_cast<std::int16_t>(input.U8() % (kMaxWindow + 1));
    for (EditorAnswer& answer : c.answers) {
        answer.action = input.U8();
        answer.left = input.I16();
        answer.top = input.I16();
    }
    c.block.resize(input.U16() % (kParameterBlockBytes + 1));
    input.Bytes(c.block.data(), c.block.size());
    c.brushFile.assign(input.Rest(), input.Rest() + input.Remaining());
    return c;
}

std::string BrushFilePath();

// Two styles in the library: "Standard Styles/Default", which paints (with
// its full stroke count or one for small images), and "Fuzz/Brush", whose
// brush is the brush file (in its current brush and its first slot), so
// that blocks naming them unmodified take them.
void WriteDefaultStyle(bool fullStrokeCount)
{
    StyleRecord style;
    InitStyle(style, "Standard Styles", "Default");
    if (!fullStrokeCount)
        style.strokeCount = kSmallImageStrokeCount;
    style.size.mode = 1;
    style.size.value1 = 300;
    style.size.value2 = 3000;
    style.opacity.value1 = 80;
    style.currentBrush.id = 100;
    for (int slot = 0; slot < kBrushSlotCount; ++slot)
        style.brushSlots[slot].id = 100 + slot;
    WriteStyleFile(style);
}

void WriteBrushStyle()
{
    StyleRecord style;
    InitStyle(style, "Fuzz", "Brush");
    style.opacity.value1 = 100;
    style.size.value1 = 5000;
    style.currentBrush.id = -1;
    std::snprintf(style.currentBrush.path, sizeof(style.currentBrush.path), "%s", BrushFilePath().c_str());
    style.brushSlots[0] = style.currentBrush;
    WriteStyleFile(style);
}

// The default style as the input wants it, rewritten only when it changes.
void ChooseDefaultStyle(bool fullStrokeCount)
{
    enum class Written { None, Small, Full };
    static Written written = Written::None;
    const Written wanted = fullStrokeCount ? Written::Full : Written::Small;
    if (written == wanted)
        return;
    WriteDefaultStyle(fullStrokeCount);
    written = wanted;
}

// The data directory: the plug-in folder with the library above, and the
// brush file the block may name.
const std::string& DataDirectory()
{
    static const std::string& directory = [] () -> const std::string& {
        const std::string& made = FuzzDirectory("apply");
        platform::SetDataDirectory(made);
        return made;
    }();
    return directory;
}

std::string BrushFilePath()
{
    return DataDirectory() + "/brush.bmp";
}

void WriteBrushFile(const std::vector<std::uint8_t>& bytes)
{
    if (std::FILE* file = std::fopen(BrushFilePath().c_str(), "wb")) {
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// Brush paths name files to open: any path the input gives becomes the
// fuzzed brush file (or nothing), so that no input opens a device or a file
// outside the data directory.
void TameBrushPaths(std::vector<std::uint8_t>& block, bool brushFile)
{
    const std::string path = brushFile ? BrushFilePath() : std::string();
    if (path.size() >= static_cast<std::size_t>(kBlockTextBytes))
        std::abort();
    auto tame = [&](std::size_t offset) {
        if (offset >= block.size() || block[offset] == 0)
            return;
        const std::size_t end = std::min(block.size(), offset + kBlockTextBytes);
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(offset), block.begin() + static_cast<std::ptrdiff_t>(end), 0);
        for (std::size_t i = 0; i < path.size() && offset + i < end; ++i)
            block[offset + i] = static_cast<std::uint8_t>(path[i]);
    };
    tame(offsetof(ParameterBlock, currentBrushPath));
    for (std::size_t slot = 0; slot < 8; ++slot)
        tame(offsetof(ParameterBlock, brushSlotPaths) + slot * kBlockTextBytes);
}

// The build's headless editor (library, start-up style, brush slots) with
// image and preview windows of the input's sizes.
class FuzzEditor : public EditorApplication {
public:
    FuzzEditor(std::int16_t imageWindow, std::int16_t previewWindow)
        : mEditor(CreateEditorApplication()), mImage{0, 0, imageWindow, imageWindow},
          mPreview{0, 0, previewWindow, previewWindow}
    {
    }
    void OpenMainWindow() override { mEditor->OpenMainWindow(); }
    void ShowMainWindow() override { mEditor->ShowMainWindow(); }
    bool OwnsWindow(void* window) const override { return mEditor->OwnsWindow(window); }
    QDRect ImageWindowRect() const override { return mImage; }
    QDRect PreviewWindowRect() const override { return mPreview; }
    void LoopEnded() override { mEditor->LoopEnded(); }

private:
    std::unique_ptr<EditorApplication> mEditor;
    QDRect mImage;
    QDRect mPreview;
};

const Case* gCase = nullptr;
int gAnswer = 0;

EditorApplication* MakeFuzzEditor()
{
    return new FuzzEditor(gCase->imageWindow, gCase->previewWindow);
}

// One answer per run of the editor loop; a new preview region keeps the
// current region's size, as moving the marquee does. Apply once the
// answers are used up.
std::int16_t AnswerEditor()
{
    if (gAnswer >= kAnswerCount)
        return kActionApply;
    const EditorAnswer& answer = gCase->answers[gAnswer++];
    const std::int16_t action = static_cast<std::int16_t>(answer.action % 8);
    if (action == kActionGetPreview) {
        QDRect& region = ::Run().gPreviewRegion;
        const std::int32_t width = region.right - region.left;
        const std::int32_t height = region.bottom - region.top;
        region.left = answer.left;
        region.top = answer.top;
        region.right = static_cast<std::int16_t>(answer.left + width);
        region.bottom = static_cast<std::int16_t>(answer.top + height);
    }
    return action;
}

// The record as the host leaves it for one call: it describes less than it
// delivered, never more, so whatever the plug-in reads is still there.
void DeliverShort(host::FilterRecord& record, ShortDelivery delivery)
{
    switch (delivery) {
    case ShortDelivery::None: break;
    case ShortDelivery::NoInput: record.inData = nullptr; break;
    case ShortDelivery::NoOutput: record.outData = nullptr; break;
    case ShortDelivery::NoInputRowBytes: record.inRowBytes = 0; break;
    case ShortDelivery::NegativeRowBytes: record.inRowBytes = -3; break;
    case ShortDelivery::OneInputByte: record.inRowBytes = 1; break;
    case ShortDelivery::OneOutputByte: record.outRowBytes = 1; break;
    case ShortDelivery::NegativeOutput: record.outRowBytes = -1; break;
    }
}

filterhost::RgbImage Picture(int width, int height)
{
    filterhost::RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 5);
            p[1] = static_cast<std::uint8_t>(y * 6);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 9);
        }
    return image;
}

void Run(Case& c)
{
    gCase = &c;
    gAnswer = 0;
    ::Run().gAutoPreview = (c.flags & kFlagAutoPreview) != 0;
    WriteBrushFile(c.brushFile);
    ChooseDefaultStyle((c.flags & kFlagFullStrokeCount) != 0);
    TameBrushPaths(c.block, (c.flags & kFlagBrushFile) != 0);
    EntryPointRun().SetPaintingThreads(c.paintingThreads);

    filterhost::FilterHost host(&ENTRYPOINT, c.options);
    host.SetImage(Picture(c.width, c.height));
    if (c.flags & kFlagSelection)
        host.SetSelection(c.selection);
    if (!(c.flags & kFlagNoParameters)) {
        // Without a handle suite the plug-in cannot learn a handle's size:
        // such a host keeps whole blocks (a short one is zero-padded).
        if (c.options.handleSuite == filterhost::SuiteState::Absent && c.block.size() < kParameterBlockBytes)
            c.block.resize(kParameterBlockBytes);
        static const std::uint8_t kNothing = 0;
        host.SetParameters(c.block.empty() ? &kNothing : c.block.data(), c.block.size());
    }
    host.OnContinue([&host, &c](int call) {
        if (call > kMaxContinueCalls)
            __builtin_trap();  // the run does not end
        if (call == c.shortDeliveryCall)
            DeliverShort(host.Record(), c.shortDelivery);
    });

    platform::SetFreeMemoryOverride(c.freeMemory);
    platform::SetAllocationBudget(c.allocationBudget);
    host.Run((c.flags & kFlagDialog) ? filterhost::FilterHost::Dialog::Shown : filterhost::FilterHost::Dialog::Hidden);
    platform::SetAllocationBudget(-1);
    platform::SetFreeMemoryOverride(0);
    EntryPointRun().SetPaintingThreads(0);
    gCase = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DataDirectory();
    WriteBrushStyle();
    SetEditorFactory(&MakeFuzzEditor);
    SetHeadlessUser(&AnswerEditor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    Case c = ReadCase(input);
    Run(c);
    platform::TakeMessages();
    return 0;
}
