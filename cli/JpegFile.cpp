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

// libjpeg's error manager with a way back to the call, and what the call
// needs across a jump: it lives in the frame that calls setjmp, so that a
// jump skips no destructor.
struct JpegSession {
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
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

// A CMYK row to RGB. Adobe's programs, which mark their files with an APP14
// segment, store the inks inverted (255 is no ink).
void CmykToRgb(const std::uint8_t* cmyk, int width, bool inverted, std::uint8_t* rgb)
{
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

Status WriteJpeg(std::FILE* file, const Picture& picture, int quality)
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
