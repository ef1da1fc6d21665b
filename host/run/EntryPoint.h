// The plug-in's exported entry point.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define CORVELLE_EXPORT __declspec(dllexport)
#else
#define CORVELLE_EXPORT __attribute__((visibility("default")))
#endif

// C linkage keeps the C++ compiler from mangling the name; the outcome is written through result,
// not returned.
extern "C" CORVELLE_EXPORT void ENTRYPOINT(std::int16_t selector, void* record, std::intptr_t* data,
                                           std::int16_t* result);
