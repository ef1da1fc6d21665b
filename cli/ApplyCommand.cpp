// corvelle apply: one image into one output, or a batch of them (several
// inputs, --out-dir or --suffix), painted by BatchPainting. An input of a
// batch whose output cannot be written is skipped with a word and the
// others are painted; a batch ends with its summary line.
#include "cli/BatchPainting.h"
#include "cli/Commands.h"
#include "cli/FileIdentity.h"
#include "cli/ImageFile.h"
#include "cli/OutputFile.h"
#include "cli/Painting.h"
#include "cli/PathNames.h"
#include "cli/ProgressBar.h"
#include "cli/RunChecks.h"
#include "cli/StandardStreams.h"
#include "cli/StyleLibrary.h"
#include "cli/StyleSource.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace cli {
namespace {

bool IsBatch(const Options& options)
{
    return options.outDir || options.suffix || options.arguments.size() != 2;
}

// <stem><suffix>.<ext> for an input: its own extension when --format does
// not change it and it names an image format, else the format's.
std::string OutputName(const std::string& input, const Options& options)
{
    const std::string name = NameOf(input);
    const std::string suffix = options.suffix.value_or("");
    const std::size_t dot = name.rfind('.');
    if (!options.format && FormatOfPath(name))
        return name.substr(0, dot) + suffix + name.substr(dot);
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    return stem + suffix + "." + ExtensionOf(options.format.value_or(ImageFormat::Png));
}

// DIR/<name> with --out-dir, else the name beside the input.
std::string OutputFor(const std::string& input, const Options& options)
{
    if (options.outDir)
        return *options.outDir + "/" + OutputName(input, options);
    const std::size_t slash = input.rfind('/');
    return (slash == std::string::npos ? std::string() : input.substr(0, slash + 1)) + OutputName(input, options);
}

Status PlanJobs(const Options& options, std::vector<PlannedJob>& jobs)
{
    const std::vector<std::string>& files = options.arguments;
    if (!IsBatch(options)) {
        if (options.format)
            return Status::Misused("--format goes with --out-dir, --suffix or the output - (standard output); a "
                                   "named output's extension gives its format");
        if (!FormatOfPath(files[1]))
            return UnknownOutputFormat(files[1]);
        jobs.push_back({{files[0], files[1]}, {}});
        return Status::Ok();
    }
    if (!options.outDir && !options.suffix)
        return Status::Misused("apply needs an input and an output image (corvelle apply IN OUT), "
                               "or --out-dir DIR or --suffix TEXT for several inputs");
    if (files.empty())
        return Status::Misused(std::string("apply ") + (options.outDir ? "--out-dir" : "--suffix")
                               + " needs at least one input image");
    if (options.suffix && options.suffix->find('/') != std::string::npos)
        return Status::Misused("--suffix " + *options.suffix + " holds a /; --out-dir chooses the folder");
    if (files.size() > 1 && options.saveParams)
        return Status::Misused("--save-params takes one input, not " + std::to_string(files.size()));
    for (const std::string& input : files)
        jobs.push_back({{input, OutputFor(input, options)}, {}});
    return Status::Ok();
}

Status CheckChoices(const Options& options, const std::vector<PlannedJob>& jobs)
{
    if (options.style && options.paramsFile)
        return Status::Misused("--style and --params both choose what to paint; give one of them");
    bool jpeg = false, webp = false;
    for (const PlannedJob& planned : jobs) {
        jpeg = jpeg || FormatOfPath(planned.job.output) == ImageFormat::Jpeg;
        webp = webp || FormatOfPath(planned.job.output) == ImageFormat::Webp;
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

InputFiles InputsOf(const Options& options, const std::vector<PlannedJob>& jobs)
{
    InputFiles inputs;
    for (const PlannedJob& planned : jobs)
        inputs.Add(planned.job.input);
    for (const auto& file : {options.paramsFile, options.overrides.brush})
        if (file)
            inputs.Add(*file);
    return inputs;
}

std::string NeverOverAnInput(const std::string& output)
{
    return output + " is an input of this run; Corvelle never writes over an input.";
}

// An output may be no input (by identity, not by name), no other job's
// output, and must be a file that can be written.
Status CheckOutputOf(const Options& options, const InputFiles& inputs, const Job& job,
                     std::map<std::string, std::string>& claimed)
{
    if (inputs.Contains(job.output))
        return Status::Failed(NeverOverAnInput(job.output));
    const auto [claim, isNew] = claimed.emplace(job.output, job.input);
    if (!isNew)
        return Status::Failed(claim->second + " is written to " + job.output + " as well.");
    struct stat info {};
    const std::string folder = FolderOf(job.output);
    if (!IsBatch(options) && (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
        return Status::Failed("cannot write " + job.output + ": there is no folder " + folder + ".");
    return CheckOutput(job.output);
}

// A single painting's output is refused; a batch's is skipped with its
// reason. The parameter block of --save-params is refused in either.
Status CheckOutputs(const Options& options, std::vector<PlannedJob>& jobs)
{
    const InputFiles inputs = InputsOf(options, jobs);
    std::map<std::string, std::string> claimed;
    if (options.saveParams) {
        if (inputs.Contains(*options.saveParams))
            return Status::Failed(NeverOverAnInput(*options.saveParams));
        CLI_TRY(CheckOutput(*options.saveParams));
        claimed.emplace(*options.saveParams, "the parameter block");
    }
    for (PlannedJob& planned : jobs) {
        const Status verdict = CheckOutputOf(options, inputs, planned.job, claimed);
        if (verdict.IsOk())
            continue;
        if (!IsBatch(options))
            return verdict;
        planned.skipped = "skipped " + planned.job.input + ": " + verdict.Message();
    }
    return Status::Ok();
}

Status PaintOne(const Options& options, const StyleLibrary& library, const ImageLimits& limits, const Job& job)
{
    ProgressBar bar(NameOf(job.input), options.quiet ? ProgressBar::Shown::No : ProgressBar::Shown::Yes);
    Painting painting;
    CLI_TRY(PaintJob(options, library, limits, job, bar, painting));
    bar.BeginPhase("writing");
    return WritePainting(options, painting);
}

// A batch none of whose inputs is left to paint is refused as a whole, each
// input's reason told, the last as the command's failure.
Status RefuseWhenNothingLeft(const std::vector<PlannedJob>& jobs)
{
    for (const PlannedJob& planned : jobs)
        if (planned.skipped.empty())
            return Status::Ok();
    for (std::size_t index = 0; index + 1 < jobs.size(); ++index)
        Complain(jobs[index].skipped);
    return Status::Failed(jobs.back().skipped);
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

Status ApplyCommand(const Options& given)
{
    Options options = given;
    CLI_TRY(UseStandardStreams(options));
    std::vector<PlannedJob> jobs;
    CLI_TRY(CheckRunSettings(options));
    CLI_TRY(PlanJobs(options, jobs));
    CLI_TRY(CheckChoices(options, jobs));
    CLI_TRY(CheckOutputs(options, jobs));
    CLI_TRY(RefuseWhenNothingLeft(jobs));
    std::unique_ptr<StyleLibrary> library;
    CLI_TRY(StyleLibrary::Open(options.library, library));
    CLI_TRY(CheckPainting(options, *library));
    CLI_TRY(PrepareOutFolder(options));
    const ImageLimits limits = options.maxPixels ? ImageLimits{*options.maxPixels, true} : DefaultImageLimits();
    CLI_TRY(ReadStandardInput());
    if (!IsBatch(options)) {
        CLI_TRY(PaintOne(options, *library, limits, jobs.front().job));
        return SendStandardOutput();
    }
    return PaintBatch(options, *library, limits, jobs);
}

}  // namespace cli
