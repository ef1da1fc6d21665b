// How GoogleTest prints a Result in a failure message: its name and the
// host's number ("kOutOfMemory (-108)"), instead of the enum's raw bytes.
#pragma once

#include "host/memory/Result.h"

#include <ostream>

inline const char* ResultName(Result result)
{
    switch (result) {
    case Result::kNoError: return "kNoError";
    case Result::kStopped: return "kStopped";
    case Result::kOutOfMemory: return "kOutOfMemory";
    case Result::kNilHandle: return "kNilHandle";
    case Result::kNilHandleResize: return "kNilHandleResize";
    case Result::kUnknownSelector: return "kUnknownSelector";
    case Result::kWrongImageMode: return "kWrongImageMode";
    }
    return "a code of no name";
}

// Found by GoogleTest through argument-dependent lookup.
inline void PrintTo(Result result, std::ostream* out)
{
    *out << ResultName(result) << " (" << ToHostResult(result) << ")";
}
