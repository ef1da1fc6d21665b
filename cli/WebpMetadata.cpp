/*
 * Wraps an already encoded WebP image in a container with ICC, EXIF and XMP chunks, leaving the
 * image data as it was encoded. An empty result means nothing to add or a mux failure, and
 * WriteWebp then writes the encoded bytes alone.
 */
#include "cli/WebpMetadata.h"

#include <memory>
#include <string>

#include <webp/mux.h>

namespace cli {
namespace {

struct MuxDeleter {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

bool SetChunk(WebPMux* mux, const char* fourcc, const std::uint8_t* bytes, std::size_t size)
{
    // An absent kind of metadata counts as success, so it adds no chunk and does not stop the
    // others.
    if (size == 0)
        return true;
    const WebPData chunk{bytes, size};
    return WebPMuxSetChunk(mux, fourcc, &chunk, 1) == WEBP_MUX_OK;
}

}  // namespace

std::vector<std::uint8_t> WithWebpMetadata(const std::uint8_t* webp, std::size_t size, const PhotoMetadata& metadata)
{
    const std::string xmp = XmpWithIptc(metadata);
    if (metadata.icc.empty() && metadata.exif.empty() && xmp.empty())
        return {};
    const WebPData image{webp, size};
    // The 0 makes the mux refer to the caller's bytes without copying, so they must outlive it.
    const std::unique_ptr<WebPMux, MuxDeleter> mux(WebPMuxCreate(&image, 0));
    if (!mux || !SetChunk(mux.get(), "ICCP", metadata.icc.data(), metadata.icc.size())
        || !SetChunk(mux.get(), "EXIF", metadata.exif.data(), metadata.exif.size())
        || !SetChunk(mux.get(), "XMP ", reinterpret_cast<const std::uint8_t*>(xmp.data()), xmp.size()))
        return {};
    WebPData assembled;
    WebPDataInit(&assembled);
    if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK) {
        WebPDataClear(&assembled);
        return {};
    }
    // Copied out because libwebp allocated the assembled bytes and WebPDataClear must free them.
    std::vector<std::uint8_t> file(assembled.bytes, assembled.bytes + assembled.size);
    WebPDataClear(&assembled);
    return file;
}

}  // namespace cli
