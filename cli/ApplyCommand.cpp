// corvelle apply: one image through the plug-in's entry point, as a host
// repeating the last filter would run it: prepare, start, the continue
// exchange band by band, finish.
#include "cli/CancelSignal.h"
#include "cli/Commands.h"
#include "cli/ImageFile.h"
#include "cli/ProgressBar.h"
#include "cli/Render.h"
#include "cli/StyleSource.h"

namespace cli {

int ApplyCommand(const Options& options)
{
    if (options.arguments.size() != 2) {
        Complain("apply needs an input and an output image: corvelle apply IN OUT");
        return kExitUsage;
    }
    const std::string& inputPath = options.arguments[0];
    const std::string& outputPath = options.arguments[1];
    if (!IsWritableImagePath(outputPath)) {
        Complain("the output " + outputPath + " must end in .png or .bmp.");
        return kExitUsage;
    }
    filterhost::RgbImage image;
    ImageResult read = ReadImage(inputPath, image);
    if (!read.ok) {
        Complain(read.error);
        return kExitFailed;
    }
    RenderOutcome outcome = RenderImage(options, image, options.quiet ? "" : "painting");
    if (outcome.status != kExitOk)
        return outcome.status;
    ImageResult written = WriteImage(outputPath, image);
    if (!written.ok) {
        Complain(written.error);
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace cli
