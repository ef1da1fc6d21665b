// Sine, cosine and arctangent that give the same bits on every build.
//
// The system libraries disagree in the last bit: glibc and the MinGW runtime
// round sin, cos and atan2 differently for a noticeable share of arguments,
// and the engine's angles must come out identical natively and in both
// Windows modules. These functions use only IEEE double additions,
// multiplications and divisions (no fused multiply-add, no extended
// precision), so every target computes them bit for bit alike.
//
// Accuracy: correctly rounded for all but a tiny share of arguments (and
// within one unit in the last place for those), for every finite argument
// of sine and cosine up to 1.6e6 radians; they agree with an accurate system
// library almost everywhere. Larger arguments (hostile parameter values
// only) are first taken modulo the double nearest 2 pi: repeatable, in
// range, but not accurate. Infinities and NaN give NaN, and
// PortableArcTangent2 follows the usual rules for zeros and infinities.
#pragma once

double PortableSine(double radians);
double PortableCosine(double radians);
// The angle of the vector (x, y) in radians, -pi..pi, like atan2 (y, x).
double PortableArcTangent2(double y, double x);
