// The host's records as real hosts lay them out: the filter record, the about
// record and the buffer and handle callback suites. Every member is at the
// offset hosts use, on 32-bit and 64-bit Windows alike (4-byte packing); the
// native build compiles the same declarations for the tool and the tests.
#pragma once

#include "host/memory/Result.h"

#include <cstddef>
#include <cstdint>

namespace host {

#pragma pack(push, 4)

// Vertical first: v is the row count or y, h the column count or x.
struct Point16 {
    std::int16_t v;
    std::int16_t h;
};

// Right and bottom are exclusive.
struct HostRect {
    std::int16_t top;
    std::int16_t left;
    std::int16_t bottom;
    std::int16_t right;
};

struct HostRGBColor {
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
};

using HostBoolean = std::uint8_t;
using Fixed = std::int32_t;  // 16.16
using Handle = char**;
using BufferID = void*;

using AbortProc = HostBoolean (*)();
using ProgressProc = void (*)(std::int32_t done, std::int32_t total);

using AllocateBufferProc = std::int16_t (*)(std::int32_t size, BufferID* id);
using LockBufferProc = char* (*)(BufferID id, HostBoolean moveHigh);
using UnlockBufferProc = void (*)(BufferID id);
using FreeBufferProc = void (*)(BufferID id);
using BufferSpaceProc = std::int32_t (*)();

struct BufferProcs {
    std::int16_t bufferProcsVersion;
    std::int16_t numBufferProcs;
    AllocateBufferProc allocateProc;
    LockBufferProc lockProc;
    UnlockBufferProc unlockProc;
    FreeBufferProc freeProc;
    BufferSpaceProc spaceProc;
};

using NewHandleProc = Handle (*)(std::int32_t size);
using DisposeHandleProc = void (*)(Handle h);
using GetHandleSizeProc = std::int32_t (*)(Handle h);
using SetHandleSizeProc = std::int16_t (*)(Handle h, std::int32_t size);
using LockHandleProc = char* (*)(Handle h, HostBoolean moveHigh);
using UnlockHandleProc = void (*)(Handle h);
using RecoverSpaceProc = void (*)(std::int32_t size);
using DisposeRegularHandleProc = void (*)(Handle h);

struct HandleProcs {
    std::int16_t handleProcsVersion;
    std::int16_t numHandleProcs;
    NewHandleProc newProc;
    DisposeHandleProc disposeProc;
    GetHandleSizeProc getSizeProc;
    SetHandleSizeProc setSizeProc;
    LockHandleProc lockProc;
    UnlockHandleProc unlockProc;
    RecoverSpaceProc recoverSpaceProc;
    DisposeRegularHandleProc disposeRegularHandleProc;
};

constexpr std::int16_t kCurrentBufferProcsVersion = 2;
constexpr std::int16_t kCurrentHandleProcsVersion = 1;

// On Windows the platform record holds the host's main window.
struct PlatformData {
    void* hwnd;
};

struct FilterRecord {
    std::int32_t serialNumber;
    AbortProc abortProc;
    ProgressProc progressProc;
    Handle parameters;
    Point16 imageSize;
    std::int16_t planes;
    HostRect filterRect;
    HostRGBColor background;
    HostRGBColor foreground;
    std::int32_t maxSpace;
    std::int32_t bufferSpace;
    HostRect inRect;
    std::int16_t inLoPlane;
    std::int16_t inHiPlane;
    HostRect outRect;
    std::int16_t outLoPlane;
    std::int16_t outHiPlane;
    void* inData;
    std::int32_t inRowBytes;  // bytes from one row of inData to the next
    void* outData;
    std::int32_t outRowBytes;
    HostBoolean isFloating;
    HostBoolean haveMask;
    HostBoolean autoMask;
    HostRect maskRect;
    void* maskData;
    std::int32_t maskRowBytes;
    std::uint8_t backColor[4];
    std::uint8_t foreColor[4];
    std::uint32_t hostSig;
    void* hostProc;
    std::int16_t imageMode;
    Fixed imageHRes;
    Fixed imageVRes;
    Point16 floatCoord;
    Point16 wholeSize;
    Fixed monitor[10];
    PlatformData* platformData;
    BufferProcs* bufferProcs;
    void* resourceProcs;
    void* processEvent;
    void* displayPixels;
    HandleProcs* handleProcs;
    // Members after handleProcs exist in real hosts; the plug-in reads none.
};

struct AboutRecord {
    PlatformData* platformData;
    void* sSPBasic;
    void* plugInRef;
    char reserved[244];
};

#pragma pack(pop)

// A host allocates at least this many bytes for the filter record and
// zero-fills what it does not set.
constexpr std::size_t kHostFilterRecordBytes = 452;

enum Selector : std::int16_t {
    kSelectorAbout = 0,
    kSelectorParameters = 1,
    kSelectorPrepare = 2,
    kSelectorStart = 3,
    kSelectorContinue = 4,
    kSelectorFinish = 5,
};

enum ImageMode : std::int16_t {
    kModeBitmap = 0,
    kModeGrayScale = 1,
    kModeIndexedColor = 2,
    kModeRGBColor = 3,
    kModeCMYKColor = 4,
    kModeMultichannel = 7,
    kModeDuotone = 8,
    kModeLabColor = 9,
};

// The results written to the host are the core's Result codes, whose
// numbers are the host's.
static_assert(sizeof(Result) == sizeof(std::int16_t), "a result is the host's 16-bit code");
static_assert(ToHostResult(Result::kNoError) == 0, "no error");
static_assert(ToHostResult(Result::kStopped) == 1, "stopped, the user knows");
static_assert(ToHostResult(Result::kOutOfMemory) == -108, "out of memory");
static_assert(ToHostResult(Result::kNilHandle) == -109, "null handle");
static_assert(ToHostResult(Result::kNilHandleResize) == -111, "null handle resized");
static_assert(ToHostResult(Result::kUnknownSelector) == -30100, "unknown selector");
static_assert(ToHostResult(Result::kWrongImageMode) == -30101, "image mode not RGB");

// The exported entry point, C calling convention, bare name.
using EntryPointFunction = void (*)(std::int16_t selector, void* record, std::intptr_t* data,
                                    std::int16_t* result);

// Every offset the plug-in relies on, checked for the target being built.
#if UINTPTR_MAX == 0xFFFFFFFFu
#define CORVELLE_ABI_OFFSET(member, offset32, offset64) \
    static_assert(offsetof(FilterRecord, member) == (offset32), #member)
#else
#define CORVELLE_ABI_OFFSET(member, offset32, offset64) \
    static_assert(offsetof(FilterRecord, member) == (offset64), #member)
#endif
CORVELLE_ABI_OFFSET(serialNumber, 0, 0);
CORVELLE_ABI_OFFSET(abortProc, 4, 4);
CORVELLE_ABI_OFFSET(progressProc, 8, 12);
CORVELLE_ABI_OFFSET(parameters, 12, 20);
CORVELLE_ABI_OFFSET(imageSize, 16, 28);
CORVELLE_ABI_OFFSET(planes, 20, 32);
CORVELLE_ABI_OFFSET(filterRect, 22, 34);
CORVELLE_ABI_OFFSET(background, 30, 42);
CORVELLE_ABI_OFFSET(foreground, 36, 48);
CORVELLE_ABI_OFFSET(maxSpace, 44, 56);
CORVELLE_ABI_OFFSET(bufferSpace, 48, 60);
CORVELLE_ABI_OFFSET(inRect, 52, 64);
CORVELLE_ABI_OFFSET(inLoPlane, 60, 72);
CORVELLE_ABI_OFFSET(inHiPlane, 62, 74);
CORVELLE_ABI_OFFSET(outRect, 64, 76);
CORVELLE_ABI_OFFSET(outLoPlane, 72, 84);
CORVELLE_ABI_OFFSET(outHiPlane, 74, 86);
CORVELLE_ABI_OFFSET(inData, 76, 88);
CORVELLE_ABI_OFFSET(inRowBytes, 80, 96);
CORVELLE_ABI_OFFSET(outData, 84, 100);
CORVELLE_ABI_OFFSET(outRowBytes, 88, 108);
CORVELLE_ABI_OFFSET(isFloating, 92, 112);
CORVELLE_ABI_OFFSET(haveMask, 93, 113);
CORVELLE_ABI_OFFSET(autoMask, 94, 114);
CORVELLE_ABI_OFFSET(maskRect, 96, 116);
CORVELLE_ABI_OFFSET(maskData, 104, 124);
CORVELLE_ABI_OFFSET(maskRowBytes, 108, 132);
CORVELLE_ABI_OFFSET(backColor, 112, 136);
CORVELLE_ABI_OFFSET(foreColor, 116, 140);
CORVELLE_ABI_OFFSET(hostSig, 120, 144);
CORVELLE_ABI_OFFSET(hostProc, 124, 148);
CORVELLE_ABI_OFFSET(imageMode, 128, 156);
CORVELLE_ABI_OFFSET(imageHRes, 132, 160);
CORVELLE_ABI_OFFSET(imageVRes, 136, 164);
CORVELLE_ABI_OFFSET(floatCoord, 140, 168);
CORVELLE_ABI_OFFSET(wholeSize, 144, 172);
CORVELLE_ABI_OFFSET(monitor, 148, 176);
CORVELLE_ABI_OFFSET(platformData, 188, 216);
CORVELLE_ABI_OFFSET(bufferProcs, 192, 224);
CORVELLE_ABI_OFFSET(resourceProcs, 196, 232);
CORVELLE_ABI_OFFSET(processEvent, 200, 240);
CORVELLE_ABI_OFFSET(displayPixels, 204, 248);
CORVELLE_ABI_OFFSET(handleProcs, 208, 256);
#undef CORVELLE_ABI_OFFSET

static_assert(offsetof(BufferProcs, allocateProc) == 4, "buffer procs start at 4");
static_assert(offsetof(HandleProcs, newProc) == 4, "handle procs start at 4");
static_assert(offsetof(AboutRecord, platformData) == 0, "about record starts with platformData");
static_assert(sizeof(FilterRecord) <= kHostFilterRecordBytes, "hosts allocate at least 452 bytes");

}  // namespace host
