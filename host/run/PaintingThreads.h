// How many threads paint: all the machine's hardware threads, unless the
// environment variable CORVELLE_THREADS gives a number (for tests, and for
// users who want to leave cores to the host), unless the tool was told a
// number for the run (its --threads option, PluginRun::SetPaintingThreads). Read anew for every apply and preview.
#pragma once

#include <cstdint>

constexpr std::int32_t kMostPaintingThreads = 256;

// The number to paint with, 1 .. kMostPaintingThreads.
std::int32_t PaintingThreads();

// `threads` within 1 .. kMostPaintingThreads.
std::int32_t LimitedPaintingThreads(std::int32_t threads);
