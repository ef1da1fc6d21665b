// The 256 stroke angles: cosine and sine of i × 6.28 / 255 radians (6.28, not
// 2π, so index 255 is 6.28 radians). A stroke's angleIndex selects an entry.
#pragma once

#include <cstdint>

constexpr int kAngleCount = 256;

// Byte-to-fraction conversions use this constant (1/255 as a double).
constexpr double kByteToFraction = 0.00392156862745098;
// The angle of index 255, in radians.
constexpr double kAngleRange = 6.28;


// The cosine and sine of each of the 256 stroke angles: constants every
// painting shares.
//
// The entries are cos and sin of a = i × kByteToFraction × kAngleRange as the
// native C library computes them, kept as exact constants: the system
// libraries of the Windows builds may round a few of them differently, and
// every build must place the same corners.
extern const double gCosineTable[kAngleCount];
extern const double gSineTable[kAngleCount];
