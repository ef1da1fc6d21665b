#include "filterhost/FilterHost.h"

#include "filterhost/PluginMemory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace filterhost {
namespace {

// The callbacks carry no context, so the host being run is the one that
// called the entry point on this thread: the plug-in calls them on the
// thread that called it, and hosts on other threads run their own runs.
thread_local FilterHost* tCurrentHost = nullptr;

// Handles the host makes itself: a master pointer followed by the size.
struct HostHandleRecord {
    // Must stay the first member: a handle is the address of this record, and dereferencing it
    // reads this pointer.
    char* data;
    std::int32_t size;
};

// Every host's handles, known by their addresses, whichever thread made
// them: a host may hand its parameters to one run and read them on another
// thread, so the table is shared and locked.
class HostHandleTable {
public:
    host::Handle Add(HostHandleRecord* record)
    {
        auto handle = reinterpret_cast<host::Handle>(record);
        std::lock_guard<std::mutex> guard(mLock);
        mRecords[handle] = record;
        return handle;
    }

    // The record of a handle of the host's, or null.
    HostHandleRecord* Find(host::Handle handle)
    {
        std::lock_guard<std::mutex> guard(mLock);
        auto found = mRecords.find(handle);
        return found == mRecords.end() ? nullptr : found->second;
    }

    // Forgets the handle and hands its record back, or null.
    HostHandleRecord* Remove(host::Handle handle)
    {
        std::lock_guard<std::mutex> guard(mLock);
        auto found = mRecords.find(handle);
        if (found == mRecords.end())
            return nullptr;
        HostHandleRecord* record = found->second;
        mRecords.erase(found);
        return record;
    }

private:
    std::mutex mLock;
    std::unordered_map<host::Handle, HostHandleRecord*> mRecords;
};

HostHandleTable& HostHandles()
{
    static HostHandleTable handles;
    return handles;
}

// Bounds the loop in Run for a plug-in that never empties its rectangles.
constexpr int kMaxContinueCalls = 50'000'000;

bool IsEmpty(const host::HostRect& rect)
{
    return rect.bottom <= rect.top || rect.right <= rect.left;
}

// Both ends count: planes 0 to 2 are 3 planes, and hi below lo gives 0.
int Planes(std::int16_t lo, std::int16_t hi)
{
    return hi >= lo ? hi - lo + 1 : 0;
}

}  // namespace

FilterHost::FilterHost(EntryPoint entry, HostOptions options)
    : mEntry(std::move(entry)), mOptions(options), mRecordBytes(1024, 0),
      mRecord(reinterpret_cast<host::FilterRecord*>(mRecordBytes.data()))
{
    FillSuites();
    mPlatform.hwnd = mOptions.hostWindow;
    mRecord->platformData = &mPlatform;
    mRecord->abortProc = &FilterHost::Abort;
    mRecord->progressProc = &FilterHost::Progress;
    mRecord->imageMode = mOptions.imageMode;
    mRecord->maxSpace = mOptions.maxSpace;
    mRecord->planes = 3;
    mRecord->serialNumber = 0;
    mRecord->hostSig = 0x54534554;  // "TEST"
    mRecord->isFloating = mOptions.isFloating ? 1 : 0;
    mRecord->wholeSize = mOptions.wholeSize;
}

FilterHost::~FilterHost()
{
    ReleaseHandle(mRecord->parameters);
    ReleaseHandle(reinterpret_cast<host::Handle>(mDataSlot));
    if (tCurrentHost == this)
        tCurrentHost = nullptr;
}

// A handle of the host's own is freed here; one the plug-in made (the data
// slot, the parameters it saved) is a record and a data block in the
// system's global memory, freed the way the plug-in allocated them.
void FilterHost::ReleaseHandle(host::Handle handle)
{
    if (!handle)
        return;
    if (HostHandles().Find(handle)) {
        DisposeHostHandle(handle);
        return;
    }
    ReleasePluginMemory(*handle);
    ReleasePluginMemory(handle);
}

// An Absent suite leaves a null pointer in the record, and TooNew reports a version one higher
// than otherwise. The tables are members of the host, so the record's pointers to them hold as
// long as the host does.
void FilterHost::FillSuites()
{
    mBufferProcs.bufferProcsVersion = mOptions.bufferSuite == SuiteState::TooNew ? 3 : 2;
    mBufferProcs.numBufferProcs = 5;
    // The plug-in checks that these are set; it never calls them.
    mBufferProcs.allocateProc = [](std::int32_t, host::BufferID* id) -> std::int16_t {
        *id = nullptr;
        return -108;
    };
    mBufferProcs.lockProc = [](host::BufferID, host::HostBoolean) -> char* { return nullptr; };
    mBufferProcs.unlockProc = [](host::BufferID) {};
    mBufferProcs.freeProc = [](host::BufferID) {};
    mBufferProcs.spaceProc = []() -> std::int32_t { return 0; };
    mRecord->bufferProcs = mOptions.bufferSuite == SuiteState::Absent ? nullptr : &mBufferProcs;

    mHandleProcs.handleProcsVersion = mOptions.handleSuite == SuiteState::TooNew ? 2 : 1;
    mHandleProcs.numHandleProcs = 6;
    mHandleProcs.newProc = &FilterHost::NewHostHandle;
    mHandleProcs.disposeProc = &FilterHost::DisposeHostHandle;
    mHandleProcs.getSizeProc = &FilterHost::GetHostHandleSize;
    mHandleProcs.setSizeProc = &FilterHost::SetHostHandleSize;
    mHandleProcs.lockProc = &FilterHost::LockHostHandle;
    mHandleProcs.unlockProc = &FilterHost::UnlockHostHandle;
    mRecord->handleProcs = mOptions.handleSuite == SuiteState::Absent ? nullptr : &mHandleProcs;
}

void FilterHost::SetImage(RgbImage image)
{
    mImage = std::move(image);
    // Selects the whole image, so a call to SetSelection lasts only if it comes after SetImage.
    mSelection = host::HostRect{0, 0, static_cast<std::int16_t>(mImage.height), static_cast<std::int16_t>(mImage.width)};
    mRecord->imageSize = host::Point16{static_cast<std::int16_t>(mImage.height), static_cast<std::int16_t>(mImage.width)};
    mRecord->filterRect = mSelection;
}

void FilterHost::SetSelection(const host::HostRect& rect)
{
    mSelection = rect;
    mRecord->filterRect = rect;
}

std::int16_t FilterHost::Call(std::int16_t selector)
{
    tCurrentHost = this;
    const host::Handle kept = mRecord->parameters;
    std::int16_t result = 0;
    mEntry(selector, mRecord, &mDataSlot, &result);
    // A plug-in that stores a new parameters handle leaves the old one to
    // the host, which lets it go as a real host does.
    if (kept && mRecord->parameters != kept)
        ReleaseHandle(kept);
    return result;
}

std::int16_t FilterHost::CallAbout()
{
    host::AboutRecord about{};
    about.platformData = &mPlatform;
    tCurrentHost = this;
    std::int16_t result = 0;
    mEntry(host::kSelectorAbout, &about, &mDataSlot, &result);
    return result;
}

RunReport FilterHost::Run(Dialog dialog)
{
    RunReport report;
    mProgressCalls = 0;
    // Set again for each run, because the plug-in can write to the record it is handed.
    mRecord->filterRect = mSelection;
    std::int16_t result = 0;
    if (dialog == Dialog::Shown)
        result = Call(host::kSelectorParameters);
    if (result == 0)
        result = Call(host::kSelectorPrepare);
    if (result == 0)
        result = Call(host::kSelectorStart);
    // One non-empty rectangle is enough to go on, so a request may only read or only write.
    while (result == 0 && (!IsEmpty(mRecord->inRect) || !IsEmpty(mRecord->outRect))
           && report.continueCalls < kMaxContinueCalls) {
        report.requests.push_back(mRecord->inRect);
        DeliverBuffers();
        if (mContinueListener)
            mContinueListener(report.continueCalls);
        result = Call(host::kSelectorContinue);
        ++report.continueCalls;
        // The output of a failed call is dropped, but what earlier calls delivered stays in the
        // image.
        if (result == 0)
            TakeOutput();
    }
    // Finish is called even after an error in an earlier step. That earlier error is the one
    // reported; the result of finish counts only when there was none.
    std::int16_t finish = Call(host::kSelectorFinish);
    report.result = result != 0 ? result : finish;
    report.progressCalls = mProgressCalls;
    // The buffers and the image can be replaced before the next run, so the record keeps no
    // pointers into them.
    mRecord->inData = nullptr;
    mRecord->outData = nullptr;
    return report;
}

// Fills the input buffer with the pixels of inRect and the output buffer
// with the current pixels of outRect, in the planes asked for.
void FilterHost::DeliverBuffers()
{
    // The record is packed, so its pointer members may be misaligned: they
    // are assigned directly, never bound to references.
    auto fill = [this](const host::HostRect& rect, std::int16_t lo, std::int16_t hi, std::vector<std::uint8_t>& buffer,
                       std::int32_t& rowBytes) -> void* {
        if (IsEmpty(rect)) {
            rowBytes = 0;
            return nullptr;
        }
        const int planes = Planes(lo, hi);
        const int columns = rect.right - rect.left;
        // 10 columns of 3 planes with a padding of 2 make rows of 32 bytes. Only the padding keeps
        // the 0xCD fill, since the loops below write each pixel byte.
        rowBytes = columns * planes + mOptions.rowPadding;
        buffer.assign(static_cast<std::size_t>(rowBytes) * (rect.bottom - rect.top), 0xCD);
        // Rows of whole pixels inside the image are copied in one go. Otherwise each byte is
        // checked by itself, and places outside the image or beyond plane 2 read as 0.
        const bool wholePixelsInside = lo == 0 && planes == 3 && rect.left >= 0 && rect.top >= 0
            && rect.right <= mImage.width && rect.bottom <= mImage.height;
        for (int y = rect.top; y < rect.bottom; ++y) {
            std::uint8_t* row = &buffer[static_cast<std::size_t>(y - rect.top) * rowBytes];
            if (wholePixelsInside) {
                std::memcpy(row, mImage.Pixel(rect.left, y), static_cast<std::size_t>(columns) * 3);
                continue;
            }
            for (int x = rect.left; x < rect.right; ++x)
                for (int p = 0; p < planes; ++p) {
                    bool inside = x >= 0 && y >= 0 && x < mImage.width && y < mImage.height && lo + p < 3;
                    row[(x - rect.left) * planes + p] = inside ? mImage.Pixel(x, y)[lo + p] : 0;
                }
        }
        return buffer.data();
    };
    std::int32_t rowBytes = 0;
    if (InPlaceInputPossible()) {
        const host::HostRect& rect = mRecord->inRect;
        // The plug-in reads the image itself here, so a row is the image width times 3 and the row
        // padding option does not apply.
        mRecord->inData = mImage.Pixel(rect.left, rect.top);
        mRecord->inRowBytes = mImage.width * 3;
    } else {
        mRecord->inData = fill(mRecord->inRect, mRecord->inLoPlane, mRecord->inHiPlane, mInBuffer, rowBytes);
        mRecord->inRowBytes = rowBytes;
    }
    mRecord->outData = fill(mRecord->outRect, mRecord->outLoPlane, mRecord->outHiPlane, mOutBuffer, rowBytes);
    mRecord->outRowBytes = rowBytes;
    // Kept because the plug-in sets its next rectangles and planes during the continue call, while
    // TakeOutput still has to read the buffer as it was laid out for this request.
    mDeliveredOut = mRecord->outRect;
    mDeliveredOutLo = mRecord->outLoPlane;
    mDeliveredOutHi = mRecord->outHiPlane;
    mDeliveredOutRowBytes = mRecord->outRowBytes;
}

bool FilterHost::InPlaceInputPossible() const
{
    const host::HostRect& rect = mRecord->inRect;
    return mOptions.input == HostOptions::Input::InPlace && !IsEmpty(rect) && mRecord->inLoPlane == 0
        && mRecord->inHiPlane == 2 && rect.left >= 0 && rect.top >= 0 && rect.right <= mImage.width
        && rect.bottom <= mImage.height;
}

void FilterHost::TakeOutput()
{
    const host::HostRect& rect = mDeliveredOut;
    if (IsEmpty(rect) || mOutBuffer.empty())
        return;
    const int planes = Planes(mDeliveredOutLo, mDeliveredOutHi);
    const std::uint8_t* data = mOutBuffer.data();
    // Clips to the image while the source offset still counts from the rectangle's own edge. With
    // rect.left at -2, left becomes 0 and reading starts 6 bytes into the row, past two pixels of
    // 3 bytes.
    const int left = std::max<int>(rect.left, 0);
    const int right = std::min<int>(rect.right, mImage.width);
    if (mDeliveredOutLo == 0 && planes == 3 && right > left) {
        for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, mImage.height); ++y)
            std::memcpy(mImage.Pixel(left, y),
                        data + static_cast<std::size_t>(y - rect.top) * mDeliveredOutRowBytes + (left - rect.left) * 3,
                        static_cast<std::size_t>(right - left) * 3);
        return;
    }
    // The general path for other plane ranges writes only the delivered planes and leaves the
    // remaining ones of each pixel as they were.
    for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, mImage.height); ++y)
        for (int x = left; x < right; ++x)
            for (int p = 0; p < planes && mDeliveredOutLo + p < 3; ++p)
                mImage.Pixel(x, y)[mDeliveredOutLo + p] =
                    data[static_cast<std::size_t>(y - rect.top) * mDeliveredOutRowBytes + (x - rect.left) * planes + p];
}

void FilterHost::SetParameters(const void* bytes, std::size_t size)
{
    host::Handle handle = NewHostHandle(static_cast<std::int32_t>(size));
    // The bytes are copied into a host handle, so the caller's buffer may go once this returns.
    std::memcpy(*handle, bytes, size);
    mRecord->parameters = handle;
}

std::vector<std::uint8_t> FilterHost::ParameterBytes() const
{
    host::Handle handle = mRecord->parameters;
    if (!handle || !*handle)
        return {};
    std::size_t size = 864;
    if (const HostHandleRecord* known = HostHandles().Find(handle))
        size = static_cast<std::size_t>(known->size);
    const auto* data = reinterpret_cast<const std::uint8_t*>(*handle);
    return std::vector<std::uint8_t>(data, data + size);
}

host::HostBoolean FilterHost::Abort()
{
    FilterHost* self = tCurrentHost;
    if (!self)
        return 0;
    if (self->mAbortCheck && self->mAbortCheck())
        return 1;
    return self->mCancelAfter >= 0 && self->mProgressCalls >= self->mCancelAfter;
}

void FilterHost::Progress(std::int32_t done, std::int32_t total)
{
    FilterHost* self = tCurrentHost;
    if (!self)
        return;
    ++self->mProgressCalls;
    if (self->mProgressListener)
        self->mProgressListener(done, total);
}

host::Handle FilterHost::NewHostHandle(std::int32_t size)
{
    return HostHandles().Add(new HostHandleRecord{new char[size > 0 ? size : 1](), size});
}

void FilterHost::DisposeHostHandle(host::Handle handle)
{
    HostHandleRecord* record = HostHandles().Remove(handle);
    if (!record)
        return;
    delete[] record->data;
    delete record;
}

// Handles the plug-in made itself are not the host's to size: answer 0.
std::int32_t FilterHost::GetHostHandleSize(host::Handle handle)
{
    const HostHandleRecord* record = HostHandles().Find(handle);
    return record ? record->size : 0;
}

// A handle belongs to one run, so only its own thread sizes it: the table
// is locked to find it, not to change it.
std::int16_t FilterHost::SetHostHandleSize(host::Handle handle, std::int32_t size)
{
    HostHandleRecord* record = HostHandles().Find(handle);
    if (!record || size < 0)
        return -109;
    char* data = new char[size > 0 ? size : 1]();
    std::memcpy(data, record->data, static_cast<std::size_t>(std::min(size, record->size)));
    delete[] record->data;
    record->data = data;
    record->size = size;
    return 0;
}

// Keeps no lock count and only reads the master pointer, so it also works for a handle the plug-in
// made.
char* FilterHost::LockHostHandle(host::Handle handle, host::HostBoolean)
{
    return handle ? *handle : nullptr;
}

// There is nothing to undo, as locking changes no state.
void FilterHost::UnlockHostHandle(host::Handle)
{
}

}  // namespace filterhost
