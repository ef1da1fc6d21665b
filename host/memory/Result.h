// The result codes of the core: what the memory model, the pictures, the
// engine and the run report, and what the entry point finally writes to the
// host. Every code is the host's own 16-bit value (HostAbi.h checks each), so
// a result passes to the host unchanged. ToHostResult turns it into that
// number where the host's 16-bit form is needed: the run's result, which the
// entry point hands to the host, and the host side's answers to the
// plug-in's callbacks (filterhost/).
//
// A result that is not kNoError stops what the core was doing: a loop ends
// between two steps as soon as one fails. kStopped is the quiet stop; the
// others are errors the host reports to the user in its own words.
#pragma once

#include <cstdint>

enum class Result : std::int16_t {
    kNoError = 0,
    // The run stops and the user knows why: they cancelled (Cancel, Escape,
    // the host's abort), or a message has already told them what went
    // wrong. The host shows nothing more.
    kStopped = 1,
    kOutOfMemory = -108,
    // A null handle, or a handle without a data block, where one was needed.
    kNilHandle = -109,
    // A null handle passed for resizing.
    kNilHandleResize = -111,
    // The host called with a selector the plug-in does not know.
    kUnknownSelector = -30100,
    // The image is not in RGB colour mode.
    kWrongImageMode = -30101,
};

// The code the host receives for `result`.
constexpr std::int16_t ToHostResult(Result result)
{
    return static_cast<std::int16_t>(result);
}

// A code held in the host's 16-bit form (the run's result) as a Result. The
// underlying type is the host's, so every 16-bit value comes back unchanged,
// including one that names none of the codes above.
constexpr Result FromHostResult(std::int16_t code)
{
    return static_cast<Result>(code);
}

// Anything but kNoError, the quiet stop included: what was going on stops.
constexpr bool Failed(Result result)
{
    return result != Result::kNoError;
}
