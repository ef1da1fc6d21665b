// corvelle apply: one image into one output, or several into --out-dir, one
// after another (the plug-in's entry point paints one image at a time), each
// written while the next is painted.
#include "cli/BackgroundWriter.h"
#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/FileIdentity.h"
#include "cli/ImageFile.h"
#include "cli/Painting.h"
#include "cli/PathNames.h"
#include "cli/StyleLibrary.h"
#include "cli/StyleSource.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>

namespace cli {
namespace {

// DIR/<input's name>: the input's own name when --format does not change it
// and it names an image format, else its stem with the format's extension.
std::string OutputInFolder(const std::string& folder, const std::string& input, std::optional<ImageFormat> format)
{
    const std::string name = NameOf(input);
    if (!format && FormatOfPath(name))
        return folder + "/" + name;
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return folder + "/" + stem + "." + ExtensionOf(format.value_or(ImageFormat::Png));
}

Status PlanJobs(const Options& options, std::vector<Job>& jobs)
{
    const std::vector<std::string>& files = options.arguments;
    if (!options.outDir) {
        if (files.size() != 2)
            return Status::Misused("apply needs an input and an output image (corvelle apply IN OUT), or --out-dir");
        if (options.format)
            return Status::Misused("--format goes with --out-dir; an output's extension gives its format");
        if (!FormatOfPath(files[1]))
            return Status::Misused("the output " + files[1] + " must end in .png, .jpg, .jpeg, .tif, .tiff, .webp or .bmp");
        jobs.push_back({files[0], files[1]});
        return Status::Ok();
    }
    if (files.empty())
        return Status::Misused("apply --out-dir DIR needs at least one input image");
    if (files.size() > 1 && options.saveParams)
        return Status::Misused("--save-params takes one input, not " + std::to_string(files.size()));
    for (const std::string& input : files)
        jobs.push_back({input, OutputInFolder(*options.outDir, input, options.format)});
    return Status::Ok();
}

Status CheckChoices(const Options& options, const std::vector<Job>& jobs)
{
    if (options.style && options.paramsFile)
        return Status::Misused("--style and --params both choose what to paint; give one of them");
    bool jpeg = false, webp = false;
    for (const Job& job : jobs) {
        jpeg = jpeg || FormatOfPath(job.output) == ImageFormat::Jpeg;
        webp = webp || FormatOfPath(job.output) == ImageFormat::Webp;
    }
    if (options.lossless && !webp)
        return Status::Misused("--lossless applies to WebP output, and no output is a WebP file");
    if (options.quality && !jpeg && (!webp || options.lossless))
        return Status::Misused(webp ? "--quality applies to JPEG and lossy WebP output, and the WebP output is lossless"
                                    : "--quality applies to JPEG and WebP output, and no output is a JPEG or WebP file");
    return Status::Ok();
}

Status PrepareOutFolder(const Options& options)
{
    if (!options.outDir)
        return Status::Ok();
    struct stat info {};
    if (stat(options.outDir->c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? Status::Ok() : Status::Failed(*options.outDir + " is not a folder.");
    if (mkdir(options.outDir->c_str(), 0777) != 0)
        return Status::Failed("cannot make the folder " + *options.outDir + ": " + std::strerror(errno) + ".");
    return Status::Ok();
}

// No output may be an input (by identity, not by name), lie in a folder
// that is not there, or be another job's output.
Status CheckOutputs(const Options& options, const std::vector<Job>& jobs)
{
    InputFiles inputs;
    for (const Job& job : jobs)
        inputs.Add(job.input);
    for (const auto& file : {options.paramsFile, options.overrides.brush})
        if (file)
            inputs.Add(*file);
    std::vector<std::string> outputs;
    for (const Job& job : jobs)
        outputs.push_back(job.output);
    if (options.saveParams)
        outputs.push_back(*options.saveParams);
    std::set<std::string> names;
    for (const std::string& output : outputs) {
        if (inputs.Contains(output))
            return Status::Failed(output + " is an input of this run; Corvelle never writes over an input.");
        if (!names.insert(output).second)
            return Status::Failed("two inputs would both be written to " + output + ".");
        struct stat info {};
        const std::string folder = FolderOf(output);
        if (!options.outDir && (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return Status::Failed("cannot write " + output + ": there is no folder " + folder + ".");
    }
    return Status::Ok();
}

ProgressBar::Shown BarShown(const Options& options)
{
    return options.quiet ? ProgressBar::Shown::No : ProgressBar::Shown::Yes;
}

Status PaintOne(const Options& options, const StyleLibrary& library, const ImageLimits& limits, const Job& job)
{
    ProgressBar bar(NameOf(job.input), BarShown(options));
    Painting painting;
    CLI_TRY(PaintJob(options, library, limits, job, bar, painting));
    bar.BeginPhase("writing");
    return WritePainting(options, painting);
}

// Each input in turn; a painting is written while the next is painted. An
// input that fails is told and the others go on; a cancel ends the batch.
Status PaintBatch(const Options& options, const StyleLibrary& library, const ImageLimits& limits,
                  const std::vector<Job>& jobs)
{
    std::size_t failed = 0;
    const auto count = [&](const Status& status) {
        if (!status.IsOk() && !status.IsCancelled()) {
            Complain(status.Message());
            ++failed;
        }
    };
    BackgroundWriter writer(options);
    for (const Job& job : jobs) {
        Painting painting;
        Status painted = Status::Ok();
        {
            ProgressBar bar(NameOf(job.input), BarShown(options));
            painted = PaintJob(options, library, limits, job, bar, painting);
        }
        count(writer.Wait());
        if (painted.IsCancelled() || CancelRequested())
            return Status::Cancelled();
        count(painted);
        if (painted.IsOk())
            writer.Start(std::move(painting));
    }
    count(writer.Wait());
    if (CancelRequested())
        return Status::Cancelled();
    if (failed > 0)
        return Status::Failed(std::to_string(failed) + " of " + std::to_string(jobs.size())
                              + " images could not be painted.");
    return Status::Ok();
}

// A painting choice that cannot work (no such style, a bad brush or
// parameter file) is told once, before any image is read.
Status CheckPainting(const Options& options, const StyleLibrary& library)
{
    constexpr std::uint32_t kNominalArea = 640 * 480;
    ParameterBlock block;
    return BuildParameterBlock(options, library, kNominalArea, block);
}

}  // namespace

Status ApplyCommand(const Options& options)
{
    std::vector<Job> jobs;
    CLI_TRY(PlanJobs(options, jobs));
    CLI_TRY(CheckChoices(options, jobs));
    CLI_TRY(CheckOutputs(options, jobs));
    std::unique_ptr<StyleLibrary> library;
    CLI_TRY(StyleLibrary::Open(options.library, library));
    CLI_TRY(CheckPainting(options, *library));
    CLI_TRY(PrepareOutFolder(options));
    const ImageLimits limits = options.maxPixels ? ImageLimits{*options.maxPixels, true} : DefaultImageLimits();
    if (jobs.size() == 1)
        return PaintOne(options, *library, limits, jobs.front());
    return PaintBatch(options, *library, limits, jobs);
}

}  // namespace cli
