// corvelle render-all: one image painted with every style of the library,
// each into its own PNG file, with a gallery page that shows them all.
#include "cli/Commands.h"
#include "cli/ImageFile.h"
#include "cli/JpegFile.h"
#include "cli/OutputFile.h"
#include "cli/Render.h"
#include "cli/RunChecks.h"
#include "cli/StyleLibrary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

namespace cli {
namespace {

// "Folder/Name" as a file name: the separator becomes " - ", and characters
// that file systems refuse become "_".
std::string FileNameFor(const std::string& style)
{
    // "Oil/Dry: Wet" becomes "Oil - Dry_ Wet.png". RenderAllCommand names the images with this and
    // GalleryPage links to them with it, so both must keep using it for the links to resolve.
    std::string name;
    for (char c : style) {
        if (c == '/')
            name += " - ";
        else if (c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
            name += '_';
        else
            name += c;
    }
    return name + ".png";
}

// A single pass over the input, so the ampersands it adds are not escaped again: "A&B" gives
// "A&amp;B". Single quotes stay as they are, so an attribute holding the result must be in double
// quotes.
std::string HtmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Percent-encodes bytes other than letters, digits, "-", "_" and ".", so "Oil - Dry.png" becomes
// "Oil%20-%20Dry.png". A slash is encoded too, so this takes one file name, not a path.
std::string UrlEscaped(const std::string& text)
{
    std::string out;
    // Unsigned, because std::isalnum must not be given a negative char, and a sign-extended byte
    // would print as FFFFFFC3 instead of C3.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.')
            out += static_cast<char>(c);
        else {
            char code[4];
            std::snprintf(code, sizeof(code), "%%%02X", c);
            out += code;
        }
    }
    return out;
}

// Styles of one folder must be adjacent in the list: a section opens whenever the folder differs
// from the previous style's, so a folder that comes back later gets a second heading.
std::string GalleryPage(const std::string& source, const std::vector<std::string>& styles)
{
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         << "<title>Corvelle style gallery</title>\n<style>\n"
         << "body{background:#1d1f24;color:#e8e6e1;font-family:system-ui,sans-serif;margin:2em}\n"
         << "h1{font-weight:300}h2{font-weight:400;margin-top:2em;border-bottom:1px solid #444}\n"
         << ".grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(260px,1fr));gap:1.2em}\n"
         << "figure{margin:0}img{width:100%;border-radius:4px;box-shadow:0 2px 8px #0008}\n"
         << "figcaption{margin-top:.4em;font-size:.95em}\n</style></head><body>\n"
         << "<h1>Corvelle style gallery</h1>\n<p>Every factory style applied to " << HtmlEscaped(source) << ".</p>\n";
    std::string folder;
    for (const std::string& style : styles) {
        // A name without a slash is its own folder: find gives npos, so substr takes it whole
        // here, and npos + 1 wraps to 0 for the caption below, which is then whole too.
        std::string styleFolder = style.substr(0, style.find('/'));
        if (styleFolder != folder) {
            if (!folder.empty())
                page << "</div>\n";
            folder = styleFolder;
            page << "<h2>" << HtmlEscaped(folder) << "</h2>\n<div class=\"grid\">\n";
        }
        page << "<figure><img src=\"" << UrlEscaped(FileNameFor(style)) << "\" alt=\"" << HtmlEscaped(style)
             << "\" loading=\"lazy\"><figcaption>" << HtmlEscaped(style.substr(style.find('/') + 1))
             << "</figcaption></figure>\n";
    }
    if (!folder.empty())
        page << "</div>\n";
    page << "</body></html>\n";
    return page.str();
}

// The page is written as every output is (complete or not at all, through
// links, never over a read-only file).
Status WriteGallery(const std::string& path, const std::string& source, const std::vector<std::string>& styles)
{
    const std::string page = GalleryPage(source, styles);
    std::unique_ptr<OutputFile> output;
    CLI_TRY(OutputFile::Create(path, output));
    // A short write returns before Commit, which is what keeps an incomplete page from being put
    // in place.
    if (std::fwrite(page.data(), 1, page.size(), output->Stream()) != page.size())
        return Status::Failed("cannot write " + path + ": " + std::strerror(errno) + ".");
    return output->Commit();
}

}  // namespace

// A style that cannot be used or painted is reported and skipped, while a cancel or a failed image
// write ends the run before the gallery is written.
Status RenderAllCommand(const Options& options)
{
    if (options.arguments.size() != 2)
        return Status::Misused("render-all needs an input image and an output folder: corvelle render-all IN DIR");
    const std::string& inputPath = options.arguments[0];
    const std::string& directory = options.arguments[1];
    CLI_TRY(CheckRunSettings(options));
    std::unique_ptr<StyleLibrary> library;
    CLI_TRY(StyleLibrary::Open(options.library, library));
    const ImageLimits limits = options.maxPixels ? ImageLimits{*options.maxPixels, true} : DefaultImageLimits();
    Picture source;
    CLI_TRY(ReadImage(inputPath, limits, source));
    // Made only after the settings, the library and the image have passed, so bad input leaves no
    // new folder. An existing folder is reused; mkdir makes one level, so the parent must exist.
    if (mkdir(directory.c_str(), 0777) != 0 && errno != EEXIST)
        return Status::Failed("cannot make the folder " + directory + ": " + std::strerror(errno) + ".");
    std::vector<std::string> painted;
    const ProgressBar::Shown shown = options.quiet ? ProgressBar::Shown::No : ProgressBar::Shown::Yes;
    const std::vector<LibraryStyle>& styles = library->Styles();
    for (std::size_t index = 0; index < styles.size(); ++index) {
        const LibraryStyle& style = styles[index];
        if (!style.problem.empty()) {
            Complain("\"" + style.FullName() + "\" cannot be used: " + style.problem + ".");
            continue;
        }
        Options single = options;
        single.style = style.FullName();
        // RenderPicture paints in place, so each style needs a fresh copy; otherwise the second
        // style would be painted over the first.
        Picture picture = source;
        ProgressBar bar(style.FullName(), shown,
                        "style " + std::to_string(index + 1) + " of " + std::to_string(styles.size()));
        std::vector<std::uint8_t> usedBlock;
        const Status rendered = RenderPicture(single, *library, picture, bar, usedBlock);
        if (rendered.IsCancelled())
            return rendered;
        if (!rendered.IsOk()) {
            Complain(style.FullName() + ": " + rendered.Message());
            continue;
        }
        bar.BeginPhase("writing");
        CLI_TRY(WriteImage(directory + "/" + FileNameFor(style.FullName()), picture, WriteOptions{kDefaultJpegQuality}));
        painted.push_back(style.FullName());
        if (!options.quiet)
            std::printf("painted %s\n", style.FullName().c_str());
    }
    const std::string galleryPath = directory + "/index.html";
    CLI_TRY(WriteGallery(galleryPath, inputPath, painted));
    // Each style adds at most one entry to painted, so this cannot wrap below zero. With 40
    // styles, 2 unusable and 1 failed, 37 are painted and 3 missing: the gallery is still written,
    // but the command ends as failed.
    const std::size_t missing = styles.size() - painted.size();
    if (!options.quiet || missing > 0)
        Complain("the gallery is in " + galleryPath);
    if (missing > 0)
        return Status::Failed(std::to_string(missing) + " styles could not be painted.");
    return Status::Ok();
}

}  // namespace cli
