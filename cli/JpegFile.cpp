#include "cli/JpegFile.h"

#include "cli/CancelSignal.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include <jpeglib.h>

namespace cli {
namespace {

constexpr int kCmykChannels = 4;
constexpr std::uint64_t kBitsPerByte = 8;

// The least a Huffman-coded file takes for its pixels: every 8 × 8 block of
// a component is coded with at least one bit (its DC code), and at least one
// component has all its blocks in the file. Arithmetic coding can take much
// less for a plain picture, so there the file's size says nothing.
std::uint64_t LeastDataBytes(const jpeg_decompress_struct& info)
{
    if (info.arith_code || info.num_components < 1)
        return 0;
    std::uint64_t fewestBlocks = UINT64_MAX;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        fewestBlocks = std::min<std::uint64_t>(fewestBlocks, static_cast<std::uint64_t>(component.width_in_blocks)
                                                                 * component.height_in_blocks);
    }
    return fewestBlocks / kBitsPerByte;
}
constexpr int kExifMarker = JPEG_APP0 + 1;       // APP1, shared by EXIF and XMP
constexpr int kPhotoshopMarker = JPEG_APP0 + 13;  // APP13
constexpr std::size_t kMaxSegmentData = 65533;   // a segment's length field counts itself
constexpr char kExifHeader[] = "Exif\0";         // and the zero the string ends with
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";
constexpr char kPhotoshopHeader[] = "Photoshop 3.0";

// libjpeg's error manager with a way back to the call, and what the call
// needs across a jump: it lives in the frame that calls setjmp, so that a
// jump skips no destructor.
struct JpegSession {
    // Must stay the first member: Fail casts libjpeg's pointer to this manager back to the whole
    // session.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    std::vector<std::uint8_t> row;
};

[[noreturn]] void Fail(j_common_ptr info)
{
    auto* session = reinterpret_cast<JpegSession*>(info->err);
    (*info->err->format_message)(info, session->message);
    std::longjmp(session->jump, 1);
}

// Level -1 is a warning (corrupt data, a premature end), which ends the
// read; higher levels are trace messages.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        Fail(info);
}

void UseSession(jpeg_common_struct& info, JpegSession& session)
{
    info.err = jpeg_std_error(&session.manager);
    session.manager.error_exit = Fail;
    session.manager.emit_message = OnMessage;
}

std::uint8_t Product(unsigned a, unsigned b)
{
    // Adding 127 rounds to the nearest: 150 × 200 / 255 is 117.6 and gives 118, where plain
    // division gives 117.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// A CMYK row to RGB. Adobe's programs, which mark their files with an APP14
// segment, store the inks inverted (255 is no ink).
void CmykToRgb(const std::uint8_t* cmyk, int width, bool inverted, std::uint8_t* rgb)
{
    // Both forms are brought to light let through rather than ink laid down. Without inversion,
    // cyan 55 and black 105 become 200 and 150, so red is 118.
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* ink = cmyk + x * kCmykChannels;
        const unsigned black = inverted ? ink[3] : 255u - ink[3];
        for (int c = 0; c < 3; ++c)
            rgb[x * 3 + c] = Product(inverted ? ink[c] : 255u - ink[c], black);
    }
}

Status ReadScanlines(jpeg_decompress_struct& info, JpegSession& session, Picture& picture)
{
    const bool cmyk = info.out_color_space == JCS_CMYK;
    const int width = picture.Width();
    if (cmyk)
        session.row.assign(static_cast<std::size_t>(width) * kCmykChannels, 0);
    while (info.output_scanline < info.output_height) {
        if (CancelRequested())
            return Status::Cancelled();
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW target = cmyk ? session.row.data() : picture.color.Pixel(0, y);
        jpeg_read_scanlines(&info, &target, 1);
        if (cmyk)
            CmykToRgb(target, width, info.saw_Adobe_marker, picture.color.Pixel(0, y));
    }
    // Reads on to the end marker, so a file cut off after its last row can still be refused here.
    jpeg_finish_decompress(&info);
    return Status::Ok();
}

Status Decode(jpeg_decompress_struct& info, JpegSession& session, const std::string& path, const ImageLimits& limits,
              std::optional<std::uint64_t> fileBytes, Picture& picture)
{
    jpeg_read_header(&info, TRUE);
    CLI_TRY(CheckImageSize(path, info.image_width, info.image_height, limits));
    CLI_TRY(CheckFileHoldsPicture(path, info.image_width, info.image_height, LeastDataBytes(info), fileBytes));
    // libjpeg turns YCCK into CMYK; the rest becomes RGB on the way.
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    picture.color = filterhost::RgbImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    return ReadScanlines(info, session, picture);
}

}  // namespace

Status ReadJpeg(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture)
{
    jpeg_decompress_struct info{};
    JpegSession session;
    UseSession(reinterpret_cast<jpeg_common_struct&>(info), session);
    Status status = Status::Ok();
    if (setjmp(session.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        status = Decode(info, session, path, limits, FileBytes(file), picture);
    } else {
        status = Status::Failed(path + " is not a complete, undamaged JPEG image (" + session.message + ").");
    }
    jpeg_destroy_decompress(&info);
    return CancelRequested() ? Status::Cancelled() : status;
}

namespace {

// A segment whose data is `header` with its terminating zero, then `bytes`.
struct Segment {
    int marker;
    const char* header;
    std::size_t headerBytes;
    const std::uint8_t* bytes;
    std::size_t count;

    std::size_t Size() const { return headerBytes + count; }
};

Segment ExifSegment(const PhotoMetadata& metadata)
{
    return {kExifMarker, kExifHeader, sizeof kExifHeader, metadata.exif.data(), metadata.exif.size()};
}

Segment XmpSegment(const PhotoMetadata& metadata)
{
    return {kExifMarker, kXmpHeader, sizeof kXmpHeader, reinterpret_cast<const std::uint8_t*>(metadata.xmp.data()),
            metadata.xmp.size()};
}

Segment PhotoshopSegment(const std::vector<std::uint8_t>& resources)
{
    return {kPhotoshopMarker, kPhotoshopHeader, sizeof kPhotoshopHeader, resources.data(), resources.size()};
}

void WriteSegment(jpeg_compress_struct& info, const Segment& segment)
{
    if (segment.count == 0 || segment.Size() > kMaxSegmentData)
        return;
    jpeg_write_m_header(&info, segment.marker, static_cast<unsigned>(segment.Size()));
    for (std::size_t i = 0; i < segment.headerBytes; ++i)
        jpeg_write_m_byte(&info, segment.header[i]);
    for (std::size_t i = 0; i < segment.count; ++i)
        jpeg_write_m_byte(&info, segment.bytes[i]);
}

void WriteMetadata(jpeg_compress_struct& info, const PhotoMetadata& metadata)
{
    WriteSegment(info, ExifSegment(metadata));
    WriteSegment(info, XmpSegment(metadata));
    WriteSegment(info, PhotoshopSegment(IptcAsPhotoshopResources(metadata)));
    if (!metadata.icc.empty())
        jpeg_write_icc_profile(&info, metadata.icc.data(), static_cast<unsigned>(metadata.icc.size()));
}

}  // namespace

void FitJpegSegments(PhotoMetadata& metadata)
{
    std::string leftOut;
    auto fit = [&](const Segment& segment, const char* name, auto clear) {
        if (segment.Size() <= kMaxSegmentData)
            return;
        leftOut += leftOut.empty() ? name : std::string(" and ") + name;
        clear();
    };
    fit(ExifSegment(metadata), "EXIF", [&] { metadata.exif.clear(); });
    fit(XmpSegment(metadata), "XMP", [&] { metadata.xmp.clear(); });
    fit(PhotoshopSegment(IptcAsPhotoshopResources(metadata)), "IPTC", [&] { metadata.iptc.clear(); });
    if (!leftOut.empty() && metadata.problem.empty())
        metadata.problem = "the photo's " + leftOut + " is too large for a JPEG file and is left out";
}

Status WriteJpeg(std::FILE* file, const Picture& picture, int quality, const PhotoMetadata& metadata)
{
    jpeg_compress_struct info{};
    JpegSession session;
    UseSession(reinterpret_cast<jpeg_common_struct&>(info), session);
    volatile bool cancelled = false;
    Status status = Status::Ok();
    if (setjmp(session.jump) == 0) {
        jpeg_create_compress(&info);
        jpeg_stdio_dest(&info, file);
        info.image_width = static_cast<JDIMENSION>(picture.Width());
        info.image_height = static_cast<JDIMENSION>(picture.Height());
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        WriteMetadata(info, metadata);
        session.row.assign(static_cast<std::size_t>(picture.Width()) * 3, 0);
        while (info.next_scanline < info.image_height && !(cancelled = CancelRequested())) {
            ColorRowOverWhite(picture, static_cast<int>(info.next_scanline), session.row.data());
            JSAMPROW row = session.row.data();
            jpeg_write_scanlines(&info, &row, 1);
        }
        if (!cancelled)
            jpeg_finish_compress(&info);
    } else {
        status = Status::Failed(std::string("cannot encode the JPEG image (") + session.message + ").");
    }
    jpeg_destroy_compress(&info);
    return cancelled ? Status::Cancelled() : status;
}

}  // namespace cli
