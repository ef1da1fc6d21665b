// A camera's metadata put on a test photo with Exiv2, and the metadata of a
// file the tool wrote read back, so that a test can check what the tool
// carried over.
#pragma once

#include <map>
#include <string>

// The ICC profile the test photos are tagged with (an RGB profile other
// than sRGB), as bytes.
std::string WideGamutProfile();

// The camera fields AddCameraMetadata writes, by their Exiv2 keys, with the
// values Exiv2 prints for them.
const std::map<std::string, std::string>& CameraFields();

// Writes into the image file at `path` what a camera and an editor leave:
// EXIF (make, model, date, copyright, GPS position, `orientation`, a
// thumbnail), XMP (creator, orientation) and IPTC (caption, by-line), and
// `icc` as its colour profile when not empty.
void AddCameraMetadata(const std::string& path, int orientation, const std::string& icc);

// Only an EXIF orientation, nothing else.
void SetOrientation(const std::string& path, int orientation);

// The metadata of a file as Exiv2 reads it.
struct FileMetadata {
    std::map<std::string, std::string> exif;  // Exiv2 key to printed value
    std::map<std::string, std::string> xmp;
    std::map<std::string, std::string> iptc;
    std::string icc;                          // the profile's bytes, empty when none
    bool hasThumbnail = false;
};
FileMetadata ReadFileMetadata(const std::string& path);
