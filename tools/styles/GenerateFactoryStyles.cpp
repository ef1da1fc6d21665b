// Writes the factory styles from their text descriptions: the real 2504-byte
// style files, one directory per style folder, and the string-table entries
// that name the styles with an id (ids 101 to 176, "<folder>\n<name>", each
// used once). Styles without an id are named by their files alone.
//
//   GenerateFactoryStyles OUT_DIR DESCRIPTION.style [...]
//     writes OUT_DIR/styles/<folder>/<name> and OUT_DIR/factory-strings.txt
//
// A description holds one field a line, "<field> <values>", '#' starting a
// comment. Every value is checked against the range the editor allows, so a
// factory style is always one the user could have made.
#include "engine/EngineValues.h"
#include "engine/StyleRecord.h"
#include "engine/VariationModes.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstId = 101;
// Both ends are included, so main demands 176 - 101 + 1 = 76 different ids.
constexpr int kLastId = 176;
constexpr int kDefaultStyleId = 164;
constexpr const char* kDefaultFolder = "Standard Styles";
constexpr const char* kDefaultName = "Default";
// Densities are given for the image the styles were designed on.
constexpr std::uint32_t kReferenceArea = 640 * 480;
constexpr int kMaxDensity = 99999;
constexpr int kMaxSize = 99999;
constexpr int kMaxCenter = 16383;
// Half of kMaxCenter, rounded down: 16383 / 2 = 8191.
constexpr int kCenterMiddle = 8191;

struct Description {
    // Path of the description, kept so that errors found after reading can still name it.
    std::string source;
    int id = 0;  // 0: no string-table entry
    StyleRecord style;
};

// Ends the process at once, so callers need no error path; [[noreturn]] is what lets Choice finish
// on this call without returning a value.
[[noreturn]] void Fail(const std::string& where, const std::string& why)
{
    std::cerr << where << ": " << why << "\n";
    std::exit(1);
}

// Counting '\r' as blank lets descriptions with Windows line ends read the same as others. Text
// made only of blanks gives an empty string.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Folder and style names become file names on Windows and Linux alike.
void CheckName(const std::string& where, const std::string& name)
{
    // This check has to come first, because the next one looks at the first and last characters
    // and needs a name that has them.
    if (name.empty() || name.size() > 63)
        Fail(where, "a name needs 1 to 63 characters (the parameter block keeps 63)");
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos || name.back() == '.' || name.back() == ' '
        || name[0] == '.')
        Fail(where, "\"" + name + "\" cannot be a file name");
}

// Reads one line's values from left to right. It keeps a reference to the caller's stream, already
// past the field name, so that stream must outlive it and each call picks up where the last one
// stopped.
class Fields {
public:
    Fields(std::string where, std::istringstream& values) : mWhere(std::move(where)), mValues(values) {}

    int Number(int low, int high)
    {
        // Read wider than int so that a value such as 3000000000 is reported as out of range.
        // Reading stops at the first character that cannot belong to a whole number: "12.5" gives
        // 12 and leaves ".5", which the next Number or End rejects.
        long long value = 0;
        if (!(mValues >> value))
            Fail(mWhere, "a number is missing");
        if (value < low || value > high)
            Fail(mWhere, std::to_string(value) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(value);
    }

    std::string Word()
    {
        std::string word;
        if (!(mValues >> word))
            Fail(mWhere, "a word is missing");
        return word;
    }

    // Returns the position in the list, which callers store in the style as the value itself.
    // Reordering the names therefore changes what gets written. The match is on the whole word and
    // is case-sensitive.
    int Choice(const std::vector<std::string>& names)
    {
        const std::string word = Word();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == word)
                return static_cast<int>(i);
        Fail(mWhere, "\"" + word + "\" is not one of the choices");
    }

    std::int32_t Color()
    {
        // Three separate statements keep the reading order fixed; calls inside one expression
        // could run in another order. Red lands in the lowest byte: 255 128 0 gives 255 + 128 *
        // 256 = 33023.
        const int red = Number(0, 255);
        const int green = Number(0, 255);
        const int blue = Number(0, 255);
        return red | green << 8 | blue << 16;
    }

    void End()
    {
        std::string rest;
        if (mValues >> rest)
            Fail(mWhere, "unexpected \"" + rest + "\"");
    }

    std::istringstream& Values() { return mValues; }
    const std::string& Where() const { return mWhere; }

private:
    std::string mWhere;
    std::istringstream& mValues;
};

// Keeps the order of kVariationModeNames, since the index found here becomes the stored mode.
const std::vector<std::string> kModes(std::begin(kVariationModeNames), std::end(kVariationModeNames));

// "<mode> <value1> <value2> [variation N] [center X Y]"
void ReadVariation(Fields& fields, VariationSpec& quantity, int low, int high, int maxVariation)
{
    quantity.mode = fields.Choice(kModes);
    quantity.value1 = fields.Number(low, high);
    quantity.value2 = fields.Number(low, high);
    // Defaults go in before the optional parts are read. "10 40 variation 5" after the mode thus
    // keeps both centre values at 8191. The two values may come in either order of size.
    quantity.variation = 0;
    quantity.centerX = kCenterMiddle;
    quantity.centerY = kCenterMiddle;
    std::string word;
    // Runs until the line is used up, so the optional parts can come in any order. If one is
    // repeated, the last wins.
    while (fields.Values() >> word) {
        if (word == "variation") {
            quantity.variation = fields.Number(0, maxVariation);
        } else if (word == "center") {
            quantity.centerX = fields.Number(0, kMaxCenter);
            quantity.centerY = fields.Number(0, kMaxCenter);
        } else {
            Fail(fields.Where(), "unexpected \"" + word + "\"");
        }
    }
}

// Clears the whole path rather than just its first character, because the style is later written
// out as raw bytes.
void SetBrush(BrushRef& brush, int id)
{
    brush.id = id;
    std::fill(std::begin(brush.path), std::end(brush.path), '\0');
}

Description Read(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail(path, "cannot be read");
    Description description;
    description.source = path;
    StyleRecord& style = description.style;
    // Must precede the loop: optional fields that a description leaves out, such as seed or
    // jitter, keep what this call put in the record.
    InitStyle(style, nullptr, nullptr);
    std::set<std::string> seen;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // A '#' cuts the line wherever it stands, so names cannot contain one. Without a '#', find
        // returns npos and substr keeps the full line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const std::string where = path + ":" + std::to_string(number);
        std::istringstream values(line);
        std::string field;
        values >> field;
        if (!seen.insert(field).second)
            Fail(where, "\"" + field + "\" is given twice");
        // Names may contain spaces, which reading word by word would split, so folder and name
        // take the remaining text with its inner blanks intact.
        const std::string rest = Trim(line.substr(field.size()));
        Fields fields(where, values);
        if (field == "id") {
            description.id = fields.Number(kFirstId, kLastId);
        } else if (field == "folder" || field == "name") {
            CheckName(where, rest);
            CopyText(field == "folder" ? style.folderName : style.styleName, kPathChars, rest.c_str());
            // Skips the End check below, since the name's words are still unread in the stream and
            // would be reported as unexpected.
            continue;
        } else if (field == "brush") {
            SetBrush(style.currentBrush, fields.Number(0, 32767));
        } else if (field == "slots") {
            // Takes one number for each slot; too few fail in Number and too many in End.
            for (BrushRef& slot : style.brushSlots)
                SetBrush(slot, fields.Number(0, 32767));
        } else if (field == "density") {
            // Stores a stroke count, not the density, worked out for an area of 640 * 480 =
            // 307200.
            style.strokeCount = CountFromDensity(kReferenceArea, fields.Number(1, kMaxDensity));
        } else if (field == "jitter") {
            style.horizontalJitter = fields.Number(0, 100);
            style.verticalJitter = fields.Number(0, 100);
        } else if (field == "layering") {
            style.layering = fields.Choice({"random", "ordered"});
        } else if (field == "mixing") {
            style.paintMixing = fields.Choice({"blend", "over", "under", "sum", "diff"});
        } else if (field == "seed") {
            style.randomSeed = fields.Number(0, 1000);
        } else if (field == "paintOn") {
            style.paintOnImage = fields.Choice({"background", "image"});
        } else if (field == "colorFrom") {
            style.useImageColor = fields.Choice({"stroke", "image"});
        } else if (field == "strokeColor") {
            style.strokeColor = fields.Color();
        } else if (field == "background") {
            style.backgroundColor = fields.Color();
        } else if (field == "hueVariation") {
            style.hueVariation = fields.Number(0, 100);
        } else if (field == "saturationVariation") {
            style.saturationVariation = fields.Number(0, 100);
        } else if (field == "brightnessVariation") {
            style.brightnessVariation = fields.Number(0, 100);
        } else if (field == "size") {
            ReadVariation(fields, style.size, 0, kMaxSize, 100);
        } else if (field == "angle") {
            ReadVariation(fields, style.angle, -180, 180, 180);
        } else if (field == "opacity") {
            ReadVariation(fields, style.opacity, 0, 100, 100);
        } else {
            Fail(where, "unknown field \"" + field + "\"");
        }
        fields.End();
    }
    // Checked after the loop because fields may come in any order. The id is not required: it
    // stays 0 and the style gets no string-table entry.
    for (const char* required : {"folder", "name", "brush", "slots", "density", "size", "angle", "opacity"})
        if (!seen.count(required))
            Fail(path, std::string("\"") + required + "\" is missing");
    return description;
}

void WriteStyle(const std::filesystem::path& stylesDir, const Description& description)
{
    const StyleRecord& style = description.style;
    const std::filesystem::path folder = stylesDir / style.folderName;
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / style.styleName, std::ios::binary);
    // Only a slice of the in-memory record goes to the file, so the layout of StyleRecord is the
    // file format. The test that follows also catches a file that could not be opened.
    out.write(reinterpret_cast<const char*>(&style) + kStyleFileOffset, kStyleFileBytes);
    if (!out)
        Fail(description.source, "the style file could not be written");
}

void WriteStrings(const std::filesystem::path& path, const std::map<int, const Description*>& byId)
{
    std::ofstream out(path);
    out << "# The factory styles' names, generated from resources/styles.\n";
    // The doubled backslash writes a backslash and an n, not a line break, which keeps each entry
    // on one line: 164 Standard Styles\nDefault. The map supplies the ids in ascending order.
    for (const auto& [id, description] : byId)
        out << id << " " << description->style.folderName << "\\n" << description->style.styleName << "\n";
    if (!out)
        Fail(path.string(), "cannot be written");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: GenerateFactoryStyles OUT_DIR DESCRIPTION.style [...]\n";
        return 1;
    }
    std::vector<Description> descriptions;
    for (int i = 2; i < argc; ++i)
        descriptions.push_back(Read(argv[i]));

    // Holds pointers into descriptions, so that vector must not grow or be reordered from here on.
    std::map<int, const Description*> byId;
    std::set<std::string> names;
    for (const Description& description : descriptions) {
        if (description.id != 0 && !byId.emplace(description.id, &description).second)
            Fail(description.source, "id " + std::to_string(description.id) + " is used twice");
        // Names cannot contain a slash, so two different folder and name pairs never join into the
        // same key.
        const std::string key = std::string(description.style.folderName) + "/" + description.style.styleName;
        if (!names.insert(key).second)
            Fail(description.source, key + " is described twice");
    }
    // Number has already limited ids to this range and emplace has refused repeats, so passing
    // this loop means each id is used exactly once. It also ensures that the at() calls below find
    // id 164.
    for (int id = kFirstId; id <= kLastId; ++id)
        if (!byId.count(id))
            Fail("factory styles", "no style has id " + std::to_string(id));
    const StyleRecord& standard = byId.at(kDefaultStyleId)->style;
    if (std::string(standard.folderName) != kDefaultFolder || std::string(standard.styleName) != kDefaultName)
        Fail(byId.at(kDefaultStyleId)->source, "id 164 must be Standard Styles / Default");

    const std::filesystem::path outDir = argv[1];
    const std::filesystem::path stylesDir = outDir / "styles";
    // Clears earlier output so that renamed or dropped styles leave no files behind. It comes
    // after all the checks, so a faulty description ends the run with the previous styles still in
    // place.
    std::filesystem::remove_all(stylesDir);
    for (const Description& description : descriptions)
        WriteStyle(stylesDir, description);
    WriteStrings(outDir / "factory-strings.txt", byId);
    return 0;
}
