/*
 * Takes one job through its two halves: PaintJob reads the input and paints it within the
 * Painting, and WritePainting then saves the picture and, on request, the parameter block. The
 * Painting carries the job, the pixels and the block from one to the other, so WritePainting needs
 * one that PaintJob has filled.
 */
#include "cli/Painting.h"

#include "cli/BrushOption.h"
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
    // The size is known only once the picture is read; checking it here spares painting a picture
    // the output could not hold.
    CLI_TRY(CheckOutputHolds(job.output, painting.picture.Width(), painting.picture.Height()));
    return RenderPicture(options, library, painting.picture, bar, painting.usedBlock);
}

Status WritePainting(const Options& options, const Painting& painting)
{
    const Job& job = painting.job;
    const WriteOptions written{options.quality.value_or(kDefaultJpegQuality),
                               options.lossless ? WebpCompression::Lossless : WebpCompression::Lossy,
                               options.strip ? MetadataPolicy::Stripped : MetadataPolicy::Kept};
    CLI_TRY(WriteImage(job.output, painting.picture, written));
    // Comes after the image, so a failed image write leaves no new parameter file.
    if (options.saveParams) {
        CLI_TRY(WriteParameterFile(*options.saveParams, painting.usedBlock));
        NoteRelativeBrushPaths(*options.saveParams, painting.usedBlock);
    }
    // A path that yields no format gets no note.
    const std::optional<ImageFormat> format = FormatOfPath(job.output);
    if (painting.picture.HasAlpha() && format && !KeepsTransparency(*format))
        Complain("note: " + job.output + " cannot keep the transparency of " + job.input
                 + "; its transparent parts are on white.");
    return Status::Ok();
}

}  // namespace cli
