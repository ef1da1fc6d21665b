/*
 * Turns picture files into RGB images and back through the Windows Imaging Component. Reading and
 * writing each get a codec factory from OpenFactory, which finds COM's functions at run time, and
 * then build a chain of COM objects in which every step needs the one before. ComPointer releases
 * them on every way out. The first failure ends the chain, sets the error text and returns false.
 */
#include "tests/win32/editor/WicImage.h"

#include <windows.h>
#include <wincodec.h>

#include <utility>
#include <vector>

namespace wicimage {
namespace {

// The largest side a host rectangle can describe.
constexpr UINT kMaxSide = 32767;

// The identifiers are spelled out because the SDK's own names for them would need a further
// library at link time.
const CLSID kImagingFactoryClass = {0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
const IID kImagingFactoryInterface = {0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
const GUID kRgb24Format = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0d}};
const GUID kBgr24Format = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};
const GUID kPngContainer = {0x1b7cfaf4, 0x713f, 0x473c, {0xbb, 0xcd, 0x61, 0x37, 0x42, 0x5f, 0xae, 0xaf}};

using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

// Owns one reference and releases it at the end of its scope. Copying is barred, since two owners
// would release the same reference twice. Locals go in reverse order, so a frame is released
// before its decoder and factory.
template <class Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer()
    {
        if (mPointer)
            mPointer->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    // For filling an empty pointer: what it already holds would be overwritten without a release.
    Interface** Out() { return &mPointer; }
    Interface* operator->() const { return mPointer; }
    Interface* Get() const { return mPointer; }

private:
    Interface* mPointer = nullptr;
};

// The codec factory, or null (with `error` set).
IWICImagingFactory* OpenFactory(std::string& error)
{
    // Loaded on the first call and kept, since the functions found in it must stay valid while COM
    // is in use.
    static HMODULE ole = LoadLibraryA("ole32.dll");
    if (!ole) {
        error = "the system's COM library is missing";
        return nullptr;
    }
    auto initialize = reinterpret_cast<CoInitializeExFunction>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
    auto create = reinterpret_cast<CoCreateInstanceFunction>(reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
    if (!initialize || !create) {
        error = "the system's COM library is incomplete";
        return nullptr;
    }
    // The result is not looked at: a thread where COM was set up before, even in another mode, can
    // still create the factory, and a real failure shows in the call below.
    initialize(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    if (FAILED(create(kImagingFactoryClass, nullptr, CLSCTX_INPROC_SERVER, kImagingFactoryInterface,
                      reinterpret_cast<void**>(&factory)))) {
        error = "the system's image codecs are not available";
        return nullptr;
    }
    return factory;
}

std::wstring Wide(const std::string& text)
{
    // A length of -1 makes the count include the closing zero: "a.png" gives 6. A failed
    // conversion gives 0, and the result is then a single zero character, an empty path to
    // c_str().
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    return wide;
}

}  // namespace

bool ReadImage(const std::string& path, filterhost::RgbImage& image, std::string& error)
{
    ComPointer<IWICImagingFactory> factory;
    *factory.Out() = OpenFactory(error);
    if (!factory.Get())
        return false;
    ComPointer<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out()))) {
        error = "cannot read " + path + " as a picture";
        return false;
    }
    // Frame 0 is the first picture, so later frames of an animated GIF or a TIFF with several
    // pages are left out.
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // The converter delivers 24-bit RGB whatever format the file has, which is the layout RgbImage
    // keeps.
    if (FAILED(decoder->GetFrame(0, frame.Out())) || FAILED(frame->GetSize(&width, &height))
        || FAILED(factory->CreateFormatConverter(converter.Out()))
        || FAILED(converter->Initialize(frame.Get(), kRgb24Format, WICBitmapDitherTypeNone, nullptr, 0.0,
                                        WICBitmapPaletteTypeCustom))) {
        error = "cannot decode " + path;
        return false;
    }
    // Checked before anything is allocated; it also keeps the casts to int and the row size in
    // range, at most 32767 * 3 = 98301 bytes.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        error = path + " is larger than 32767 pixels on a side";
        return false;
    }
    filterhost::RgbImage decoded(static_cast<int>(width), static_cast<int>(height));
    // A null rectangle means the whole picture. Rows follow each other without padding: 500 pixels
    // take 1500 bytes.
    if (FAILED(converter->CopyPixels(nullptr, width * 3, static_cast<UINT>(decoded.pixels.size()),
                                     decoded.pixels.data()))) {
        error = "cannot decode the pixels of " + path;
        return false;
    }
    // The caller's image is replaced only now, so a failed read leaves it as it was.
    image = std::move(decoded);
    return true;
}

bool WritePng(const std::string& path, const filterhost::RgbImage& image, std::string& error)
{
    ComPointer<IWICImagingFactory> factory;
    *factory.Out() = OpenFactory(error);
    if (!factory.Get())
        return false;
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    // The PNG encoder takes blue first.
    WICPixelFormatGUID format = kBgr24Format;
    // Works on a copy, as the caller's image keeps its red-first order.
    std::vector<std::uint8_t> pixels = image.pixels;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3)
        std::swap(pixels[i], pixels[i + 2]);
    // SetPixelFormat may write back another format than the one asked for; comparing afterwards
    // refuses that, as the bytes would be misread. The frame has to be committed before the
    // encoder.
    const bool ok = SUCCEEDED(factory->CreateStream(stream.Out()))
        && SUCCEEDED(stream->InitializeFromFilename(Wide(path).c_str(), GENERIC_WRITE))
        && SUCCEEDED(factory->CreateEncoder(kPngContainer, nullptr, encoder.Out()))
        && SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache))
        && SUCCEEDED(encoder->CreateNewFrame(frame.Out(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr))
        && SUCCEEDED(frame->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height)))
        && SUCCEEDED(frame->SetPixelFormat(&format)) && format == kBgr24Format
        && SUCCEEDED(frame->WritePixels(static_cast<UINT>(image.height), static_cast<UINT>(image.width) * 3,
                                        static_cast<UINT>(pixels.size()), pixels.data()))
        && SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

}  // namespace wicimage
