// The texts of the messages the run shows for the engine's results, in one
// place: the engine returns codes and the run turns them into these. Marked
// texts: the leading "p" becomes a blank when shown (ShowMarkedMessage).
#pragma once

namespace texts {

constexpr const char kNotEnoughMemoryToApply[] =
    "pThere is not enough memory to apply Corvelle.\r\r Try increasing the memory partition.";
constexpr const char kCouldNotInitializeBrushEngine[] =
    "pCould not initialize the brush engine.\r\r Try increasing the memory partition.";
constexpr const char kCouldNotAllocateBrushList[] = "pCould not allocate brush list.\r\rTry increasing memory partition.";
constexpr const char kCouldNotCreateBrushImage[] =
    "pCould not create the brush image.\r\rTry increasing the memory partition.";
constexpr const char kUnknownPreviewError[] = "pUnknown Preview Error.";

}  // namespace texts
