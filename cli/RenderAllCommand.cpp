// corvelle render-all: one image painted with every style of the library,
// each into its own PNG file, with a gallery page that shows them all.
#include "cli/Commands.h"
#include "cli/ImageFile.h"
#include "cli/Render.h"
#include "cli/StyleSource.h"
#include "platform/Platform.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace cli {
namespace {

// "Folder/Name" as a file name: the separator becomes " - ", and characters
// that file systems refuse become "_".
std::string FileNameFor(const std::string& style)
{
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

std::string UrlEscaped(const std::string& text)
{
    std::string out;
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

bool WriteGallery(const std::string& directory, const std::string& source, const std::vector<std::string>& styles)
{
    std::ofstream page(directory + "/index.html");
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
    return static_cast<bool>(page);
}

}  // namespace

int RenderAllCommand(const Options& options)
{
    if (options.arguments.size() != 2) {
        Complain("render-all needs an input image and an output folder: corvelle render-all IN DIR");
        return kExitUsage;
    }
    const std::string& inputPath = options.arguments[0];
    const std::string& directory = options.arguments[1];
    filterhost::RgbImage source;
    ImageResult read = ReadImage(inputPath, source);
    if (!read.ok) {
        Complain(read.error);
        return kExitFailed;
    }
    mkdir(directory.c_str(), 0777);
    std::vector<std::string> styles = LibraryStyleNames();
    std::vector<std::string> painted;
    for (const std::string& style : styles) {
        Options single = options;
        single.style = style;
        filterhost::RgbImage image = source;
        RenderOutcome outcome = RenderImage(single, image, options.quiet ? "" : style);
        if (outcome.status == kExitCancelled)
            return outcome.status;
        if (outcome.status != kExitOk)
            continue;
        ImageResult written = WriteImage(directory + "/" + FileNameFor(style), image);
        if (!written.ok) {
            Complain(written.error);
            return kExitFailed;
        }
        painted.push_back(style);
        if (!options.quiet)
            std::printf("painted %s\n", style.c_str());
    }
    if (!WriteGallery(directory, inputPath, painted)) {
        Complain("cannot write the gallery page in " + directory + ".");
        return kExitFailed;
    }
    return painted.size() == styles.size() ? kExitOk : kExitFailed;
}

}  // namespace cli
