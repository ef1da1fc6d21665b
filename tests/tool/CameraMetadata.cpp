/*
 * Writes a known set of camera metadata into image files through Exiv2 and reads a file's metadata
 * back as printed text, so that a test can compare the two. The values set on the writing side and
 * the table of expected texts describe the same photo and must be changed together. The writers
 * load a file's metadata, alter it in memory and write it back.
 */
#include "CameraMetadata.h"

#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include <fstream>
#include <iterator>

namespace {

// Maps each key to Exiv2's readable text for its value, not the raw value. When a key occurs more
// than once, the last one wins.
template <typename Data>
std::map<std::string, std::string> Printed(const Data& data)
{
    std::map<std::string, std::string> printed;
    for (const auto& datum : data)
        printed[datum.key()] = datum.print();
    return printed;
}

// A small JPEG to stand for the photo's EXIF thumbnail (its bytes are not
// looked at, only whether the painting still has one).
const Exiv2::byte kThumbnail[] = {0xFF, 0xD8, 0xFF, 0xD9};

void SetCameraExif(Exiv2::ExifData& exif, int orientation)
{
    exif["Exif.Image.Make"] = "Canon";
    exif["Exif.Image.Model"] = "Canon EOS 5D Mark IV";
    // The cast picks the EXIF type: a 16-bit value is stored as an unsigned short, the type this
    // tag has.
    exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(orientation);
    exif["Exif.Image.Copyright"] = "Jane Photographer";
    exif["Exif.Photo.DateTimeOriginal"] = "2021:06:20 18:42:07";
    exif["Exif.Photo.PixelXDimension"] = std::uint32_t{6720};
    exif["Exif.Photo.PixelYDimension"] = std::uint32_t{4480};
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    Exiv2::URationalValue latitude;
    // Degrees, minutes and seconds as fractions: 2400/100 is 24 seconds, so the value prints as
    // 48deg 51' 24".
    latitude.read("48/1 51/1 2400/100");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &latitude);
    Exiv2::ExifThumb(exif).setJpegThumbnail(kThumbnail, sizeof kThumbnail);
}

}  // namespace

std::string WideGamutProfile()
{
    std::ifstream file(std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/icc/wide-gamut-rgb.icc", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The expected texts are in printed form, so the "N" that was set is "North" here. The orientation
// is left out because it varies with the caller's argument.
const std::map<std::string, std::string>& CameraFields()
{
    static const std::map<std::string, std::string> fields = {
        {"Exif.Image.Make", "Canon"},
        {"Exif.Image.Model", "Canon EOS 5D Mark IV"},
        {"Exif.Image.Copyright", "Jane Photographer"},
        {"Exif.Photo.DateTimeOriginal", "2021:06:20 18:42:07"},
        {"Exif.GPSInfo.GPSLatitudeRef", "North"},
        {"Exif.GPSInfo.GPSLatitude", "48deg 51' 24\""},
    };
    return fields;
}

void AddCameraMetadata(const std::string& path, int orientation, const std::string& icc)
{
    auto image = Exiv2::ImageFactory::open(path);
    // Reading first keeps the metadata the file already has, since writing stores what the image
    // object holds.
    image->readMetadata();
    SetCameraExif(image->exifData(), orientation);
    image->xmpData()["Xmp.dc.creator"] = "Jane Photographer";
    image->xmpData()["Xmp.tiff.Orientation"] = std::to_string(orientation);
    image->iptcData()["Iptc.Application2.Caption"] = "Sunset over the harbour";
    image->iptcData()["Iptc.Application2.Byline"] = "Jane Photographer";
    // With an empty `icc` the file's own profile, if it has one, stays.
    if (!icc.empty()) {
        Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte*>(icc.data()), static_cast<long>(icc.size()));
        image->setIccProfile(profile);
    }
    image->writeMetadata();
}

// Changes the EXIF orientation alone; an XMP orientation written by AddCameraMetadata keeps its
// earlier value.
void SetOrientation(const std::string& path, int orientation)
{
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    image->exifData()["Exif.Image.Orientation"] = static_cast<std::uint16_t>(orientation);
    image->writeMetadata();
}

FileMetadata ReadFileMetadata(const std::string& path)
{
    FileMetadata metadata;
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        metadata.exif = Printed(image->exifData());
        metadata.xmp = Printed(image->xmpData());
        metadata.iptc = Printed(image->iptcData());
        if (image->iccProfileDefined())
            metadata.icc.assign(reinterpret_cast<const char*>(image->iccProfile()->pData_), image->iccProfile()->size_);
        metadata.hasThumbnail = Exiv2::ExifThumbC(image->exifData()).copy().size_ > 0;
    } catch (const std::exception& error) {
        // An Exiv2 error fails the running test without ending it, and the caller gets the fields
        // filled in up to that point.
        ADD_FAILURE() << path << ": " << error.what();
    }
    return metadata;
}
