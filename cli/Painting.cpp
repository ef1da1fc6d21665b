#include "cli/Painting.h"

#include "cli/ImageFile.h"
#include "cli/JpegFile.h"
#include "cli/ParameterFile.h"
#include "cli/Render.h"

namespace cli {

Status PaintJob(const Options& options, const StyleLibrary& library, const ImageLimits& limits, const Job& job,
                ProgressBar& bar, Painting& painting)
{
    painting.job = job;
    bar.BeginPhase("reading");
    CLI_TRY(ReadImage(job.input, limits, painting.picture));
    if (!painting.picture.metadata.problem.empty())
        Complain("note: " + job.input + ": " + painting.picture.metadata.problem + "; it is painted all the same.");
    return RenderPicture(options, library, painting.picture, bar, painting.usedBlock);
}

Status WritePainting(const Options& options, const Painting& painting)
{
    const Job& job = painting.job;
    const WriteOptions writeOptions{options.quality.value_or(kDefaultJpegQuality),
                                    options.strip ? MetadataPolicy::Stripped : MetadataPolicy::Kept};
    CLI_TRY(WriteImage(job.output, painting.picture, writeOptions));
    if (options.saveParams)
        CLI_TRY(WriteParameterFile(*options.saveParams, painting.usedBlock));
    if (painting.picture.HasAlpha() && FormatOfPath(job.output) != ImageFormat::Png)
        Complain("note: " + job.output + " cannot keep the transparency of " + job.input
                 + "; its transparent parts are on white.");
    return Status::Ok();
}

}  // namespace cli
