// The host side of the filter interface, as a real host drives a filter run:
// the filter record, the buffer and handle suites, the continue exchange of
// input and output rectangles, and the parameters handle kept between runs.
// The tool uses it to apply styles; the tests use it to drive the real entry
// point, natively and, under Wine, the real plug-in modules.
#pragma once

#include "host/memory/HostAbi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace filterhost {

// An interleaved RGB image, 3 bytes per pixel, rows without padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}
    std::uint8_t* Pixel(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
    const std::uint8_t* Pixel(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

enum class SuiteState { Present, Absent, TooNew };

struct HostOptions {
    SuiteState bufferSuite = SuiteState::Present;
    SuiteState handleSuite = SuiteState::Present;
    std::int16_t imageMode = host::kModeRGBColor;
    std::int32_t maxSpace = 64 * 1024 * 1024;
    bool isFloating = false;
    host::Point16 wholeSize{0, 0};  // used when isFloating is set
    void* hostWindow = nullptr;     // the platform record's window
    // Extra bytes at the end of each row of the host's buffers, so that
    // row bytes and widths differ as they do in real hosts.
    int rowPadding = 3;
    // InPlace hands the plug-in its input bands as pointers into the image
    // itself, as hosts that keep their images in memory do; the plug-in may
    // scribble on them, and the output it returns is written back over them.
    enum class Input { Copied, InPlace } input = Input::Copied;
};

struct RunReport {
    std::int16_t result = 0;
    int continueCalls = 0;
    int progressCalls = 0;
    std::vector<host::HostRect> requests;  // every inRect the plug-in asked for
};

// What the host calls as the plug-in's entry point: the exported function
// itself, or one run of the plug-in of several (PluginRun::Call).
using EntryPoint = std::function<void(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result)>;

// Several hosts may run at once, each on a thread of its own: the plug-in
// calls a host's callbacks on the thread that called its entry point.
class FilterHost {
public:
    explicit FilterHost(EntryPoint entry, HostOptions options = {});
    ~FilterHost();
    FilterHost(const FilterHost&) = delete;
    FilterHost& operator=(const FilterHost&) = delete;

    // The image, and the area to filter within it (the whole image unless a
    // selection is set).
    void SetImage(RgbImage image);
    void SetSelection(const host::HostRect& rect);
    const RgbImage& Image() const { return mImage; }
    // Hands the image over, leaving the host without one.
    RgbImage TakeImage() { return std::move(mImage); }

    // One call of the entry point with this host's record.
    std::int16_t Call(std::int16_t selector);
    std::int16_t CallAbout();

    // A whole run: parameters (when the dialog is shown), prepare, start,
    // continue until the plug-in asks for nothing, finish.
    enum class Dialog { Hidden, Shown };
    RunReport Run(Dialog dialog = Dialog::Hidden);

    // Cancel from the progress callback once `calls` progress reports came in;
    // a negative value never cancels.
    void CancelAfterProgress(int calls) { mCancelAfter = calls; }
    // Asked on every abort poll; true cancels the run.
    void SetAbortCheck(std::function<bool()> check) { mAbortCheck = std::move(check); }
    void OnProgress(std::function<void(std::int32_t, std::int32_t)> listener) { mProgressListener = std::move(listener); }
    // Called before each continue call with the call's number (from 0).
    void OnContinue(std::function<void(int)> listener) { mContinueListener = std::move(listener); }

    host::FilterRecord& Record() { return *mRecord; }
    std::intptr_t DataSlot() const { return mDataSlot; }

    // The parameters handle the host keeps between runs.
    host::Handle Parameters() const { return mRecord->parameters; }
    void SetParameters(const void* bytes, std::size_t size);
    // The bytes of the parameters handle, or an empty vector.
    std::vector<std::uint8_t> ParameterBytes() const;

private:
    static host::HostBoolean Abort();
    static void Progress(std::int32_t done, std::int32_t total);
    static host::Handle NewHostHandle(std::int32_t size);
    static void DisposeHostHandle(host::Handle handle);
    static std::int32_t GetHostHandleSize(host::Handle handle);
    static std::int16_t SetHostHandleSize(host::Handle handle, std::int32_t size);
    static char* LockHostHandle(host::Handle handle, host::HostBoolean);
    static void UnlockHostHandle(host::Handle);

    void FillSuites();
    void ReleaseHandle(host::Handle handle);
    void DeliverBuffers();
    bool InPlaceInputPossible() const;
    void TakeOutput();

    EntryPoint mEntry;
    HostOptions mOptions;
    std::vector<std::uint8_t> mRecordBytes;
    host::FilterRecord* mRecord;
    host::BufferProcs mBufferProcs{};
    host::HandleProcs mHandleProcs{};
    host::PlatformData mPlatform{};
    std::intptr_t mDataSlot = 0;
    RgbImage mImage;
    host::HostRect mSelection{0, 0, 0, 0};
    std::vector<std::uint8_t> mInBuffer;
    std::vector<std::uint8_t> mOutBuffer;
    // What was handed over with the last continue call: the plug-in sets the
    // next request before it returns, so the output goes back over this.
    host::HostRect mDeliveredOut{0, 0, 0, 0};
    std::int16_t mDeliveredOutLo = 0;
    std::int16_t mDeliveredOutHi = -1;
    std::int32_t mDeliveredOutRowBytes = 0;
    int mCancelAfter = -1;
    int mProgressCalls = 0;
    std::function<void(std::int32_t, std::int32_t)> mProgressListener;
    std::function<void(int)> mContinueListener;
    std::function<bool()> mAbortCheck;
};

}  // namespace filterhost
