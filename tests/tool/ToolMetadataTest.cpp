// A camera photo painted by the tool: upright by its EXIF orientation, and
// its EXIF, XMP, IPTC and ICC profile carried into the painting (only the
// profile with --strip), whatever the output's format; damaged metadata is
// left out with a note, and the photo is painted all the same.
#include "CameraMetadata.h"
#include "TestPictures.h"
#include "ToolRun.h"

#include "cli/ImageFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

namespace {

constexpr cli::ImageLimits kLimits{1 << 20, true};

unsigned Pattern(int x, int y, int c)
{
    const unsigned values[] = {static_cast<unsigned>(x * 37 % 256), static_cast<unsigned>(y * 23 % 256),
                               static_cast<unsigned>((x * y + 60) % 256)};
    return values[c];
}

// The pixels of a JPEG file as libjpeg decodes them to RGB by default, as
// the tool does.
RawPicture ReadJpegFile(const std::string& path)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    RawPicture picture;
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.channels = 3;
    picture.samples.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &picture.samples[static_cast<std::size_t>(info.output_scanline) * picture.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return picture;
}

// Where pixel (x, y) of the upright picture is stored in a picture of
// `orientation` that is `width` by `height` as stored, by the EXIF
// orientation's definition (6: the stored picture is shown turned a quarter
// to the right).
std::pair<int, int> StoredPixel(int orientation, int x, int y, int width, int height)
{
    switch (orientation) {
    case 2: return {width - 1 - x, y};
    case 3: return {width - 1 - x, height - 1 - y};
    case 4: return {x, height - 1 - y};
    case 5: return {y, x};
    case 6: return {y, height - 1 - x};
    case 7: return {width - 1 - y, height - 1 - x};
    case 8: return {width - 1 - y, x};
    default: return {x, y};
    }
}

bool SwapsSides(int orientation)
{
    return orientation >= 5;
}

void ExpectSamePixels(const std::string& path, const std::string& expectedPath)
{
    const RawPicture got = ReadPngFile(path);
    const RawPicture expected = ReadPngFile(expectedPath);
    ASSERT_EQ(got.width, expected.width);
    ASSERT_EQ(got.height, expected.height);
    EXPECT_TRUE(got.samples == expected.samples) << path << " is not painted as " << expectedPath;
}

void ExpectRun(const ToolResult& result)
{
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
}

// A phone's portrait: stored lying on its side, with orientation 6. Its
// painting is the painting of the same pixels turned upright beforehand.
TEST(ToolMetadata, SidewaysJpegIsPaintedUpright)
{
    ToolSandbox sandbox;
    constexpr int kStoredWidth = 40, kStoredHeight = 24;
    WriteJpegFile(sandbox.Path("portrait.jpg"), kStoredWidth, kStoredHeight, 3, JCS_YCbCr, false, Pattern);
    AddCameraMetadata(sandbox.Path("portrait.jpg"), 6, WideGamutProfile());
    const RawPicture stored = ReadJpegFile(sandbox.Path("portrait.jpg"));
    WritePngFile(sandbox.Path("upright.png"), kStoredHeight, kStoredWidth, PngKind{PNG_COLOR_TYPE_RGB, 8, false},
                 [&](int x, int y, int c) {
                     const auto [sx, sy] = StoredPixel(6, x, y, kStoredWidth, kStoredHeight);
                     return unsigned{stored.At(sx, sy)[c]};
                 });

    ExpectRun(sandbox.Run({"apply", "--seed", "7", sandbox.Path("portrait.jpg"), sandbox.Path("portrait.png")}));
    ExpectRun(sandbox.Run({"apply", "--seed", "7", sandbox.Path("upright.png"), sandbox.Path("expected.png")}));
    ExpectSamePixels(sandbox.Path("portrait.png"), sandbox.Path("expected.png"));
    EXPECT_EQ(ReadFileMetadata(sandbox.Path("portrait.png")).exif["Exif.Image.Orientation"], "top, left");
}

// Each of the eight orientations, on a lossless photo, painted through a
// selection: the selection is a rectangle of the upright picture.
TEST(ToolMetadata, EveryOrientationIsPaintedUpright)
{
    ToolSandbox sandbox;
    constexpr int kWidth = 14, kHeight = 20;  // upright
    WritePngFile(sandbox.Path("upright.png"), kWidth, kHeight, PngKind{PNG_COLOR_TYPE_RGB, 8, false}, Pattern);
    const std::vector<std::string> paint = {"apply", "--seed", "3", "--selection", "2,3,9,12"};
    auto run = [&](const std::string& input, const std::string& output) {
        std::vector<std::string> arguments = paint;
        arguments.push_back(sandbox.Path(input));
        arguments.push_back(sandbox.Path(output));
        return sandbox.Run(arguments);
    };
    ExpectRun(run("upright.png", "expected.png"));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        const int storedWidth = SwapsSides(orientation) ? kHeight : kWidth;
        const int storedHeight = SwapsSides(orientation) ? kWidth : kHeight;
        std::vector<unsigned> stored(static_cast<std::size_t>(storedWidth) * storedHeight * 3);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto [sx, sy] = StoredPixel(orientation, x, y, storedWidth, storedHeight);
                for (int c = 0; c < 3; ++c)
                    stored[(static_cast<std::size_t>(sy) * storedWidth + sx) * 3 + c] = Pattern(x, y, c);
            }
        const std::string name = "stored-" + std::to_string(orientation) + ".png";
        WritePngFile(sandbox.Path(name), storedWidth, storedHeight, PngKind{PNG_COLOR_TYPE_RGB, 8, false},
                     [&](int x, int y, int c) { return stored[(static_cast<std::size_t>(y) * storedWidth + x) * 3 + c]; });
        SetOrientation(sandbox.Path(name), orientation);
        ExpectRun(run(name, "painted.png"));
        ExpectSamePixels(sandbox.Path("painted.png"), sandbox.Path("expected.png"));
    }
}

// A camera photo with everything a camera and an editor leave, stored
// sideways (40 by 24, orientation 6).
std::string MakeCameraPhoto(const ToolSandbox& sandbox)
{
    const std::string path = sandbox.Path("camera.jpg");
    WriteJpegFile(path, 40, 24, 3, JCS_YCbCr, false, Pattern);
    AddCameraMetadata(path, 6, WideGamutProfile());
    return path;
}

// Where a format keeps IPTC: in its own block, or (WebP) as XMP.
enum class IptcPlace { Iptc, Xmp };

IptcPlace IptcPlaceOf(const std::string& extension)
{
    return extension == "webp" ? IptcPlace::Xmp : IptcPlace::Iptc;
}

// What a painting of the camera photo (24 by 40 upright) must hold. A TIFF
// file's size is in its own tags, where EXIF's pixel dimensions have no
// place.
void ExpectCarried(const std::string& path, IptcPlace iptc)
{
    SCOPED_TRACE(path);
    FileMetadata metadata = ReadFileMetadata(path);
    for (const auto& [key, value] : CameraFields())
        EXPECT_EQ(metadata.exif[key], value) << key;
    EXPECT_EQ(metadata.exif["Exif.Image.Orientation"], "top, left");
    const bool tiff = path.size() > 4 && path.substr(path.size() - 4) == ".tif";
    EXPECT_EQ(metadata.exif[tiff ? "Exif.Image.ImageWidth" : "Exif.Photo.PixelXDimension"], "24");
    EXPECT_EQ(metadata.exif[tiff ? "Exif.Image.ImageLength" : "Exif.Photo.PixelYDimension"], "40");
    EXPECT_FALSE(metadata.hasThumbnail);
    EXPECT_EQ(metadata.xmp["Xmp.dc.creator"], "Jane Photographer");
    EXPECT_EQ(metadata.xmp["Xmp.tiff.Orientation"], "top, left");
    if (iptc == IptcPlace::Iptc) {
        EXPECT_EQ(metadata.iptc["Iptc.Application2.Caption"], "Sunset over the harbour");
        EXPECT_EQ(metadata.iptc["Iptc.Application2.Byline"], "Jane Photographer");
    } else {
        EXPECT_TRUE(metadata.iptc.empty());
        EXPECT_EQ(metadata.xmp["Xmp.dc.description"], "lang=\"x-default\" Sunset over the harbour");
    }
    EXPECT_TRUE(metadata.icc == WideGamutProfile()) << "the colour profile differs";
}

const char* const kFormatsWithMetadata[] = {"png", "jpg", "tif", "webp"};

// Carried into each format, and read back from it: a painting painted again
// keeps it all.
TEST(ToolMetadata, MetadataIsCarriedIntoEveryFormat)
{
    ToolSandbox sandbox;
    const std::string photo = MakeCameraPhoto(sandbox);
    for (const std::string extension : kFormatsWithMetadata) {
        const std::string painting = sandbox.Path("painting." + extension);
        ExpectRun(sandbox.Run({"apply", photo, painting}));
        ExpectCarried(painting, IptcPlaceOf(extension));
        const std::string again = sandbox.Path("again-" + extension + ".png");
        ExpectRun(sandbox.Run({"apply", painting, again}));
        ExpectCarried(again, IptcPlaceOf(extension));
        EXPECT_EQ(ReadPngFile(again).width, 24) << "painted again, a painting is not turned again";
    }
}

// Exiv2 writes into the finished TIFF file, and libwebp's muxer rebuilds the
// WebP file: the pixels stay as the painting left them.
TEST(ToolMetadata, MetadataLeavesThePixelsAlone)
{
    ToolSandbox sandbox;
    const std::string photo = MakeCameraPhoto(sandbox);
    ExpectRun(sandbox.Run({"apply", "--seed", "5", photo, sandbox.Path("plain.bmp")}));
    cli::Picture plain;
    ASSERT_TRUE(cli::ReadImage(sandbox.Path("plain.bmp"), kLimits, plain).IsOk());
    for (const std::string extension : {"png", "tif", "webp"}) {
        const std::string painting = sandbox.Path("painting." + extension);
        std::vector<std::string> arguments = {"apply", "--seed", "5", photo, painting};
        if (extension == "webp")
            arguments.insert(arguments.begin() + 1, "--lossless");
        ExpectRun(sandbox.Run(arguments));
        cli::Picture written;
        const cli::Status read = cli::ReadImage(painting, kLimits, written);
        ASSERT_TRUE(read.IsOk()) << read.Message();
        EXPECT_TRUE(written.color.pixels == plain.color.pixels) << painting;
    }
}

TEST(ToolMetadata, StripKeepsOnlyTheColourProfile)
{
    ToolSandbox sandbox;
    const std::string photo = MakeCameraPhoto(sandbox);
    for (const std::string extension : kFormatsWithMetadata) {
        const std::string painting = sandbox.Path("stripped." + extension);
        ExpectRun(sandbox.Run({"apply", "--strip", photo, painting}));
        SCOPED_TRACE(painting);
        const FileMetadata metadata = ReadFileMetadata(painting);
        // A TIFF file's own tags read as EXIF too; the camera's are gone.
        for (const auto& [key, value] : CameraFields())
            EXPECT_EQ(metadata.exif.count(key), 0u) << key;
        EXPECT_EQ(metadata.exif.count("Exif.Photo.PixelXDimension"), 0u);
        EXPECT_TRUE(metadata.xmp.empty());
        EXPECT_TRUE(metadata.iptc.empty());
        EXPECT_TRUE(metadata.icc == WideGamutProfile()) << "the colour profile differs";
    }
}

TEST(ToolMetadata, BmpOutputHoldsNoMetadataAndSaysNothing)
{
    ToolSandbox sandbox;
    const std::string photo = MakeCameraPhoto(sandbox);
    ExpectRun(sandbox.Run({"apply", photo, sandbox.Path("painting.bmp")}));
}

// A JPEG with an APP1 segment of `payload` before the rest of its segments.
std::string WithApp1(const std::string& jpeg, const std::string& payload)
{
    const std::size_t length = payload.size() + 2;
    return jpeg.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + payload
           + jpeg.substr(2);
}

TEST(ToolMetadata, DamagedMetadataIsLeftOutWithANote)
{
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string payload;
    };
    const Case cases[] = {
        {"no TIFF header", "Exif\0\0XX*\0\x08\0\0\0"s},
        {"a directory past the end", "Exif\0\0II*\0\x08\0\0\0\xFF\xFF"s},
        {"an entry out of bounds", "Exif\0\0II*\0\x08\0\0\0\x01\0\x0F\x01\x02\0\xE8\x03\0\0\0\x10\0\0\0\0\0\0"s},
        {"a broken XMP packet", "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta><rdf:RDF"s},
    };
    ToolSandbox sandbox;
    WriteJpegFile(sandbox.Path("plain.jpg"), 16, 12, 3, JCS_YCbCr, false, Pattern);
    const std::string plain = ReadFile(sandbox.Path("plain.jpg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(sandbox.Path("damaged.jpg"), WithApp1(plain, c.payload));
        const ToolResult result = sandbox.Run({"apply", sandbox.Path("damaged.jpg"), sandbox.Path("painting.png")});
        EXPECT_EQ(result.status, 0) << result.errors;
        ASSERT_EQ(result.ErrorLines().size(), 1u) << result.errors;
        EXPECT_NE(result.errors.find("note: " + sandbox.Path("damaged.jpg") + ": its metadata"), std::string::npos)
            << result.errors;
        EXPECT_NE(result.errors.find("painted all the same"), std::string::npos) << result.errors;
        EXPECT_EQ(ReadPngFile(sandbox.Path("painting.png")).width, 16);
    }
}

}  // namespace

namespace {

// Found by the reader fuzz target: a TIFF file whose first directory holds
// entries of no type. Their metadata, carried into a TIFF painting, must
// not make a file that TIFF readers refuse.
TEST(ToolMetadata, UntypedEntriesStayOutOfATiffPainting)
{
    ToolSandbox sandbox;
    const std::string damaged =
        ReadFile(std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/metadata/untyped-ifd0-entries.tif");
    cli::Picture picture;
    picture.metadata = cli::ReadPhotoMetadata(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size(),
                                              cli::MetadataContainer::Tiff);
    ASSERT_FALSE(picture.metadata.exif.empty());
    picture.color = filterhost::RgbImage(3, 2);
    ASSERT_TRUE(cli::WriteImage(sandbox.Path("painting.tif"), picture, cli::WriteOptions{90}).IsOk());
    cli::Picture again;
    const cli::Status read = cli::ReadImage(sandbox.Path("painting.tif"), kLimits, again);
    EXPECT_TRUE(read.IsOk()) << read.Message();
}

}  // namespace
