#include "cli/PhotoMetadata.h"

#include <exiv2/exiv2.hpp>
#include <exiv2/webpimage.hpp>

#include <cstring>
#include <iterator>
#include <mutex>

namespace cli {
namespace {

constexpr std::size_t kIccHeaderBytes = 128;

// Exiv2's XMP toolkit is shared by every thread (a batch reads the next
// photo while the one before is written); the lock is its own.
std::mutex gXmpMutex;

void LockXmp(void* mutex, bool lock)
{
    if (lock)
        static_cast<std::mutex*>(mutex)->lock();
    else
        static_cast<std::mutex*>(mutex)->unlock();
}

// Exiv2 writes its messages on standard error. Its errors (a directory cut
// short, an entry out of bounds: damage it reads past) are kept instead, the
// first of a read, for the tool's own one-line note; its warnings, which
// real camera files give often and harmlessly, are not shown.
thread_local std::string* tExiv2Error = nullptr;

// One line, without the line end Exiv2 gives its messages.
std::string OneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

void KeepExiv2Error(int level, const char* message)
{
    if (level >= Exiv2::LogMsg::error && tExiv2Error && tExiv2Error->empty() && message)
        *tExiv2Error = OneLine(message);
}

void StartExiv2()
{
    static std::once_flag started;
    std::call_once(started, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::error);
        Exiv2::LogMsg::setHandler(KeepExiv2Error);
        Exiv2::XmpParser::initialize(LockXmp, &gXmpMutex);
    });
}

// Keeps Exiv2's first error on this thread while it lives.
class Exiv2ErrorScope {
public:
    Exiv2ErrorScope() : mOuter(tExiv2Error) { tExiv2Error = &mError; }
    ~Exiv2ErrorScope() { tExiv2Error = mOuter; }
    Exiv2ErrorScope(const Exiv2ErrorScope&) = delete;
    Exiv2ErrorScope& operator=(const Exiv2ErrorScope&) = delete;
    const std::string& Error() const { return mError; }

private:
    std::string mError;
    std::string* mOuter;
};

std::uint32_t BigEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// A profile the painting can be tagged with: a whole ICC profile whose
// colours are RGB, as the painting's are (a CMYK photo is painted from its
// colours turned RGB, a grey one as RGB).
bool IsRgbProfile(const std::vector<std::uint8_t>& icc)
{
    return icc.size() >= kIccHeaderBytes && BigEndian32(icc.data()) == icc.size()
           && std::memcmp(&icc[16], "RGB ", 4) == 0 && std::memcmp(&icc[36], "acsp", 4) == 0;
}

int OrientationOf(const Exiv2::ExifData& exif)
{
    const auto tag = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (tag == exif.end() || tag->count() < 1)
        return 1;
    const long value = tag->toLong(0);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}

std::vector<std::uint8_t> EncodeExif(const Exiv2::ExifData& exif, Exiv2::ByteOrder order)
{
    if (exif.empty())
        return {};
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order == Exiv2::invalidByteOrder ? Exiv2::littleEndian : order, exif);
    return std::vector<std::uint8_t>(blob.begin(), blob.end());
}

std::vector<std::uint8_t> EncodeIptc(const Exiv2::IptcData& iptc)
{
    if (iptc.empty())
        return {};
    const Exiv2::DataBuf encoded = Exiv2::IptcParser::encode(iptc);
    return std::vector<std::uint8_t>(encoded.pData_, encoded.pData_ + encoded.size_);
}

void TakeMetadata(Exiv2::Image& image, PhotoMetadata& metadata)
{
    image.readMetadata();
    metadata.exif = EncodeExif(image.exifData(), image.byteOrder());
    metadata.orientation = OrientationOf(image.exifData());
    metadata.xmp = image.xmpPacket();
    if (image.xmpData().empty())
        metadata.xmp.clear();  // a packet Exiv2 could not read (it said so), or one with nothing in it
    metadata.iptc = EncodeIptc(image.iptcData());
    if (image.iccProfileDefined()) {
        const Exiv2::DataBuf* icc = image.iccProfile();
        metadata.icc.assign(icc->pData_, icc->pData_ + icc->size_);
        if (!IsRgbProfile(metadata.icc)) {
            metadata.icc.clear();
            metadata.problem = "its colour profile is not one of RGB colours and is left out";
        }
    }
}

int Exiv2TypeOf(MetadataContainer container)
{
    switch (container) {
    case MetadataContainer::Jpeg: return Exiv2::ImageType::jpeg;
    case MetadataContainer::Png: return Exiv2::ImageType::png;
    case MetadataContainer::Tiff: return Exiv2::ImageType::tiff;
    case MetadataContainer::Webp: return Exiv2::ImageType::webp;
    }
    return Exiv2::ImageType::none;
}

// Reads the file `io` holds as `container`. Whatever Exiv2 throws leaves
// the photo without metadata and says so: the picture itself was read, and
// is painted.
PhotoMetadata ReadFrom(Exiv2::BasicIo::AutoPtr io, MetadataContainer container)
{
    StartExiv2();
    Exiv2ErrorScope errors;
    PhotoMetadata metadata;
    try {
        if (io->open() != 0 || Exiv2::ImageFactory::getType(*io) != Exiv2TypeOf(container))
            return metadata;
        io->close();
        auto image = Exiv2::ImageFactory::open(io);
        if (image.get())
            TakeMetadata(*image, metadata);
        if (!errors.Error().empty() && metadata.problem.empty())
            metadata.problem = "its metadata is damaged (" + errors.Error() + "), and only what could be read is kept";
    } catch (const std::exception& error) {
        metadata = PhotoMetadata{};
        metadata.problem = "its metadata cannot be read (" + OneLine(error.what()) + ") and is left out";
    } catch (...) {
        metadata = PhotoMetadata{};
        metadata.problem = "its metadata cannot be read and is left out";
    }
    return metadata;
}

// The IFD0 tags that describe how a TIFF file stores its own pixels, which
// a TIFF photo's EXIF holds; they are not the painting's.
constexpr const char* kFileStructureTags[] = {
    "Exif.Image.NewSubfileType",  "Exif.Image.SubfileType",        "Exif.Image.ImageWidth",
    "Exif.Image.ImageLength",     "Exif.Image.BitsPerSample",      "Exif.Image.Compression",
    "Exif.Image.PhotometricInterpretation", "Exif.Image.FillOrder", "Exif.Image.StripOffsets",
    "Exif.Image.SamplesPerPixel", "Exif.Image.RowsPerStrip",       "Exif.Image.StripByteCounts",
    "Exif.Image.PlanarConfiguration", "Exif.Image.Predictor",      "Exif.Image.TileWidth",
    "Exif.Image.TileLength",      "Exif.Image.TileOffsets",        "Exif.Image.TileByteCounts",
    "Exif.Image.ExtraSamples",    "Exif.Image.SampleFormat",       "Exif.Image.SubIFDs",
    "Exif.Image.JPEGTables",      "Exif.Image.YCbCrSubSampling",   "Exif.Image.YCbCrPositioning",
    "Exif.Image.InterColorProfile", "Exif.Image.XMLPacket",        "Exif.Image.IPTCNAA",
    "Exif.Image.ImageResources",  "Exif.Image.PageNumber",
};

void EraseKey(Exiv2::ExifData& exif, const char* key)
{
    auto tag = exif.findKey(Exiv2::ExifKey(key));
    while (tag != exif.end()) {
        exif.erase(tag);
        tag = exif.findKey(Exiv2::ExifKey(key));
    }
}

// A type a TIFF directory entry can have (Exiv2 keeps the entries of a
// damaged directory with type 0, which readers such as libtiff refuse).
bool HasTiffType(const Exiv2::Exifdatum& tag)
{
    return tag.typeId() >= Exiv2::unsignedByte && tag.typeId() <= Exiv2::tiffIfd;
}

void EraseUntyped(Exiv2::ExifData& exif)
{
    for (auto tag = exif.begin(); tag != exif.end();)
        tag = HasTiffType(*tag) ? std::next(tag) : exif.erase(tag);
}

std::vector<std::uint8_t> PrepareExif(const std::vector<std::uint8_t>& block, int width, int height)
{
    Exiv2::ExifData exif;
    const Exiv2::ByteOrder order =
        Exiv2::ExifParser::decode(exif, block.data(), static_cast<std::uint32_t>(block.size()));
    EraseUntyped(exif);
    Exiv2::ExifThumb(exif).erase();
    for (const char* key : kFileStructureTags)
        EraseKey(exif, key);
    if (exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")) != exif.end())
        exif["Exif.Image.Orientation"] = std::uint16_t{1};
    exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(width);
    exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(height);
    return EncodeExif(exif, order);
}

// Sets an XMP property to a whole number where the packet has it.
void UpdateXmp(Exiv2::XmpData& xmp, const char* key, long value)
{
    if (xmp.findKey(Exiv2::XmpKey(key)) != xmp.end())
        xmp[key] = std::to_string(value);
}

std::string PrepareXmp(const std::string& packet, int width, int height)
{
    Exiv2::XmpData xmp;
    if (Exiv2::XmpParser::decode(xmp, packet) != 0)
        throw std::runtime_error("the XMP packet is damaged");
    UpdateXmp(xmp, "Xmp.tiff.Orientation", 1);
    UpdateXmp(xmp, "Xmp.tiff.ImageWidth", width);
    UpdateXmp(xmp, "Xmp.tiff.ImageLength", height);
    UpdateXmp(xmp, "Xmp.exif.PixelXDimension", width);
    UpdateXmp(xmp, "Xmp.exif.PixelYDimension", height);
    std::string prepared;
    if (Exiv2::XmpParser::encode(prepared, xmp) != 0)
        throw std::runtime_error("the XMP packet cannot be written again");
    return prepared;
}

Exiv2::IptcData DecodeIptc(const std::vector<std::uint8_t>& block)
{
    Exiv2::IptcData iptc;
    if (!block.empty() && Exiv2::IptcParser::decode(iptc, block.data(), static_cast<std::uint32_t>(block.size())) != 0)
        throw std::runtime_error("the IPTC datasets are damaged");
    return iptc;
}

// Runs `prepare` on one block; a block it cannot prepare is left out, and
// the reason is kept.
template <typename Prepare>
void PrepareBlock(const char* name, PhotoMetadata& prepared, Prepare prepare)
{
    try {
        prepare();
    } catch (const std::exception& error) {
        if (prepared.problem.empty())
            prepared.problem =
                std::string("the photo's ") + name + " cannot be carried (" + OneLine(error.what()) + ") and is left out";
    } catch (...) {
        if (prepared.problem.empty())
            prepared.problem = std::string("the photo's ") + name + " cannot be carried and is left out";
    }
}

// Whether a tag of the photo's goes into a TIFF file's first directory,
// which every TIFF reader reads: only tags Exiv2 knows there, and of a
// proper type.
bool FitsTiffDirectory(const Exiv2::Exifdatum& tag)
{
    if (!HasTiffType(tag))
        return false;
    return tag.groupName() != "Image" || tag.tagName().rfind("0x", 0) != 0;
}

// Adds to a TIFF file's own tags (its strips, its size, its orientation)
// the photo's, but none the file has already, which Exiv2 would write
// twice, and not the EXIF pixel dimensions, which a TIFF file's own size
// tags stand for.
void AddMissingTags(Exiv2::ExifData& own, const std::vector<std::uint8_t>& block)
{
    Exiv2::ExifData photo;
    Exiv2::ExifParser::decode(photo, block.data(), static_cast<std::uint32_t>(block.size()));
    EraseKey(photo, "Exif.Photo.PixelXDimension");
    EraseKey(photo, "Exif.Photo.PixelYDimension");
    for (const Exiv2::Exifdatum& tag : photo)
        if (FitsTiffDirectory(tag) && own.findKey(Exiv2::ExifKey(tag.key())) == own.end())
            own.add(tag);
}

}  // namespace

PhotoMetadata ReadPhotoMetadata(const std::string& path, MetadataContainer container)
{
    // A FileIo, not a path: Exiv2 would read "-" as standard input and
    // fetch a name that looks like an address from the network.
    return ReadFrom(Exiv2::BasicIo::AutoPtr(new Exiv2::FileIo(path)), container);
}

PhotoMetadata ReadPhotoMetadata(const std::uint8_t* bytes, std::size_t size, MetadataContainer container)
{
    return ReadFrom(Exiv2::BasicIo::AutoPtr(new Exiv2::MemIo(bytes, static_cast<long>(size))), container);
}

PhotoMetadata PrepareForOutput(const PhotoMetadata& metadata, int width, int height, MetadataPolicy policy)
{
    PhotoMetadata prepared;
    prepared.icc = metadata.icc;
    if (policy == MetadataPolicy::Stripped || !metadata.HasTexts())
        return prepared;
    StartExiv2();
    if (!metadata.exif.empty())
        PrepareBlock("EXIF", prepared, [&] { prepared.exif = PrepareExif(metadata.exif, width, height); });
    if (!metadata.xmp.empty())
        PrepareBlock("XMP", prepared, [&] { prepared.xmp = PrepareXmp(metadata.xmp, width, height); });
    if (!metadata.iptc.empty())
        PrepareBlock("IPTC", prepared, [&] { prepared.iptc = EncodeIptc(DecodeIptc(metadata.iptc)); });
    return prepared;
}

TiffMetadataWrite WriteMetadataIntoTiff(const std::string& path, const PhotoMetadata& metadata, std::string& problem)
{
    StartExiv2();
    try {
        Exiv2::BasicIo::AutoPtr io(new Exiv2::FileIo(path));
        if (io->open() != 0 || Exiv2::ImageFactory::getType(*io) != Exiv2::ImageType::tiff) {
            problem = "the photo's EXIF, XMP and IPTC are left out: Exiv2 writes them into no TIFF file this large";
            return TiffMetadataWrite::LeftOut;
        }
        io->close();
        auto image = Exiv2::ImageFactory::open(io);
        image->readMetadata();
        if (!metadata.exif.empty())
            AddMissingTags(image->exifData(), metadata.exif);
        if (!metadata.xmp.empty() && Exiv2::XmpParser::decode(image->xmpData(), metadata.xmp) != 0)
            throw std::runtime_error("the XMP packet is damaged");
        image->setIptcData(DecodeIptc(metadata.iptc));
        image->writeMetadata();
        return TiffMetadataWrite::Written;
    } catch (const std::exception& error) {
        problem = "the photo's EXIF, XMP and IPTC cannot be written (" + OneLine(error.what()) + ") and are left out";
    } catch (...) {
        problem = "the photo's EXIF, XMP and IPTC cannot be written and are left out";
    }
    return TiffMetadataWrite::Failed;
}

std::vector<std::uint8_t> IptcAsPhotoshopResources(const PhotoMetadata& metadata)
{
    if (metadata.iptc.empty())
        return {};
    StartExiv2();
    try {
        const Exiv2::DataBuf block = Exiv2::Photoshop::setIptcIrb(nullptr, 0, DecodeIptc(metadata.iptc));
        return std::vector<std::uint8_t>(block.pData_, block.pData_ + block.size_);
    } catch (...) {
        return {};
    }
}

std::string XmpWithIptc(const PhotoMetadata& metadata)
{
    if (metadata.iptc.empty())
        return metadata.xmp;
    StartExiv2();
    try {
        Exiv2::XmpData xmp;
        if (!metadata.xmp.empty() && Exiv2::XmpParser::decode(xmp, metadata.xmp) != 0)
            return metadata.xmp;
        Exiv2::copyIptcToXmp(DecodeIptc(metadata.iptc), xmp);
        std::string packet;
        return Exiv2::XmpParser::encode(packet, xmp) == 0 ? packet : metadata.xmp;
    } catch (...) {
        return metadata.xmp;
    }
}

}  // namespace cli
