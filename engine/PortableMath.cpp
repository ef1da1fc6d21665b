#include "engine/PortableMath.h"

#include <cmath>
#include <cstddef>

// Method: the argument of sine and cosine is reduced to |r| <= pi/4 with pi/2
// in three pieces (Cody and Waite) and carried as a pair hi + lo; short
// Taylor series finish the job, the cosine with the compensated 1 - x²/2 step
// that keeps its large leading terms exact. The arctangent reduces the ratio
// of the smaller to the larger component to t <= 1, then t to |s| <= 1/32
// around the nearest sixteenth c (atan t = atan c + atan ((t - c) / (1 + t c)),
// with atan c from a table of pairs), and sums a short series. The error-free
// sum and product of Knuth and Dekker carry the low-order bits where a
// rounding would otherwise cost the last place.

namespace {

// An unevaluated sum hi + lo.
struct DoubleDouble {
    double hi;
    double lo;
};

// a + b exactly, for any a and b.
DoubleDouble TwoSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    const double error = (a - (sum - bPart)) + (b - bPart);
    return {sum, error};
}

// 2^27 + 1: splits a double into two halves of 26 significant bits.
constexpr double kSplitter = 134217729.0;

void Split(double value, double& high, double& low)
{
    const double scaled = kSplitter * value;
    high = scaled - (scaled - value);
    low = value - high;
}

// a × b exactly, as long as neither the product nor the splitting overflows.
DoubleDouble TwoProduct(double a, double b)
{
    const double product = a * b;
    double aHigh, aLow, bHigh, bLow;
    Split(a, aHigh, aLow);
    Split(b, bHigh, bLow);
    const double error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
    return {product, error};
}

// --- Sine and cosine -------------------------------------------------------

// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3; the first two have 33 significant
// bits, so their products with a quadrant count below 2^20 are exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kQuarterPi = 0.7853981633974483;
// Below this size sine(x) rounds to x and cosine(x) to 1.
constexpr double kTinyAngle = 0x1p-27;

// Taylor coefficients: (-1)^k / (2k + 1)! for the sine, (-1)^k / (2k)! for
// the cosine. The leading ones are pairs: their terms are summed in pair
// arithmetic, the small higher terms in plain doubles.
constexpr DoubleDouble kSine1 = {-0.16666666666666666, -9.25185853854297e-18};
constexpr DoubleDouble kSine2 = {0.008333333333333333, 1.1564823173178714e-19};
constexpr double kSineHigher[] = {-0.0001984126984126984, 2.7557319223985893e-06, -2.505210838544172e-08,
                                  1.6059043836821613e-10, -7.647163731819816e-13, 2.8114572543455206e-15};
constexpr DoubleDouble kCosine2 = {0.041666666666666664, 2.3129646346357427e-18};
constexpr DoubleDouble kCosine3 = {-0.001388888888888889, 5.300543954373577e-20};
constexpr double kCosineHigher[] = {2.48015873015873e-05, -2.755731922398589e-07, 2.08767569878681e-09,
                                    -1.1470745597729725e-11, 4.779477332387385e-14, -1.5619206968586225e-16};

// Pair arithmetic; each result is renormalised so that lo is below half a
// unit in the last place of hi.
DoubleDouble Normalised(double hi, double lo)
{
    const double sum = hi + lo;
    return {sum, lo - (sum - hi)};
}

DoubleDouble Add(const DoubleDouble& a, const DoubleDouble& b)
{
    const DoubleDouble sum = TwoSum(a.hi, b.hi);
    return Normalised(sum.hi, sum.lo + (a.lo + b.lo));
}

DoubleDouble Multiply(const DoubleDouble& a, const DoubleDouble& b)
{
    const DoubleDouble product = TwoProduct(a.hi, b.hi);
    return Normalised(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

// A polynomial in z of small terms, in plain doubles (Horner).
template <std::size_t kCount>
double Horner(const double (&coefficients)[kCount], double z)
{
    double sum = coefficients[kCount - 1];
    for (std::size_t k = kCount - 1; k-- > 0;)
        sum = coefficients[k] + z * sum;
    return sum;
}

// Up to here the quadrant count stays below 2^20 and the reduction is exact.
constexpr double kReducibleLimit = 1.6e6;
// The double nearest 2 pi.
constexpr double kTwoPi = 6.283185307179586;

// x modulo the double nearest 2 pi, exactly (binary long division: every
// subtraction takes k from a value between k and 2k). Only hostile
// arguments come this far, so its distance from the true 2 pi does not
// matter; the result is the same on every build and keeps the kernels in
// range.
double ReduceHuge(double x)
{
    double magnitude = std::fabs(x);
    double multiple = kTwoPi;
    while (multiple * 2.0 <= magnitude)
        multiple *= 2.0;
    for (; multiple >= kTwoPi; multiple *= 0.5) {
        if (magnitude >= multiple)
            magnitude -= multiple;
    }
    return std::signbit(x) ? -magnitude : magnitude;
}

struct ReducedAngle {
    DoubleDouble remainder;  // |hi| <= about pi/4
    int quadrant;            // 0..3: the multiple of pi/2 taken off, modulo 4
};

ReducedAngle Reduce(double x)
{
    if (std::fabs(x) <= kQuarterPi)
        return {{x, 0.0}, 0};
    if (std::fabs(x) > kReducibleLimit)
        x = ReduceHuge(x);
    const double n = std::floor(x * kTwoOverPi + 0.5);
    const double quadrant = n - 4.0 * std::floor(n * 0.25);
    const double first = x - n * kHalfPi1;
    const DoubleDouble second = TwoSum(first, -(n * kHalfPi2));
    return {Normalised(second.hi, second.lo - n * kHalfPi3), static_cast<int>(quadrant)};
}

// sin x for |x| <= about pi/4: x + x³ (S1 + z (S2 + z P(z))), z = x².
double SineKernel(const DoubleDouble& x)
{
    const DoubleDouble z = Multiply(x, x);
    const DoubleDouble higher = {z.hi * Horner(kSineHigher, z.hi), 0.0};
    const DoubleDouble series = Add(kSine1, Multiply(z, Add(kSine2, higher)));
    const DoubleDouble result = Add(x, Multiply(Multiply(x, z), series));
    return result.hi + result.lo;
}

// cos x for |x| <= about pi/4: 1 - z/2 + z² (C2 + z (C3 + z P(z))).
double CosineKernel(const DoubleDouble& x)
{
    const DoubleDouble z = Multiply(x, x);
    const DoubleDouble higher = {z.hi * Horner(kCosineHigher, z.hi), 0.0};
    const DoubleDouble series = Add(kCosine2, Multiply(z, Add(kCosine3, higher)));
    const DoubleDouble leading = Add({1.0, 0.0}, {-0.5 * z.hi, -0.5 * z.lo});
    const DoubleDouble result = Add(leading, Multiply(Multiply(z, z), series));
    return result.hi + result.lo;
}

// --- Arctangent ------------------------------------------------------------

constexpr DoubleDouble kHalfPi = {1.5707963267948966, 6.123233995736766e-17};
constexpr DoubleDouble kPi = {3.141592653589793, 1.2246467991473532e-16};
constexpr double kThreeQuarterPi = 2.356194490192345;

// atan (i / 16) for i = 0..16.
constexpr DoubleDouble kSixteenthArcTangent[17] = {
    {0.0, 0.0},
    {0.06241880999595735, -1.5490756308295046e-18},
    {0.12435499454676144, -3.1253241424539383e-18},
    {0.18534794999569476, 4.180692268843079e-18},
    {0.24497866312686414, 1.0698755618734451e-17},
    {0.3028848683749714, -1.1010827903001369e-17},
    {0.35877067027057225, -2.4623815582638635e-17},
    {0.4124104415973873, -1.587652227770689e-17},
    {0.4636476090008061, 2.2698777452961687e-17},
    {0.5123894603107377, -2.5462781472855804e-17},
    {0.5585993153435624, -5.4556305485916264e-18},
    {0.6022873461349642, 2.950430737228402e-17},
    {0.6435011087932844, 1.5834785051444286e-17},
    {0.6823165548747481, 6.943223671560008e-18},
    {0.7188299996216245, -2.1478388444456983e-17},
    {0.7531512809621944, -2.4256934659182068e-17},
    {0.7853981633974483, 3.061616997868383e-17},
};
constexpr double kSixteenths = 16.0;

// (-1)^k / (2k + 1), k = 1..7.
constexpr double kArcTangent[] = {-0.3333333333333333, 0.2, -0.14285714285714285, 0.1111111111111111,
                                  -0.09090909090909091, 0.07692307692307693, -0.06666666666666667};

// Magnitudes outside this range are scaled by a power of two first, so that
// the exact products cannot overflow.
constexpr double kLargeMagnitude = 0x1p500;
constexpr double kSmallMagnitude = 0x1p-500;
constexpr double kScaleDown = 0x1p-600;
constexpr double kScaleUp = 0x1p600;

// atan (t + tail) for 0 <= t <= 1.
DoubleDouble ArcTangentKernel(double t, double tail)
{
    const int index = static_cast<int>(t * kSixteenths + 0.5);
    const double centre = index / kSixteenths;
    // s = (t - c) / (1 + t c), with its tail.
    const double numerator = t - centre;
    const DoubleDouble product = TwoProduct(t, centre);
    const DoubleDouble denominator = TwoSum(1.0, product.hi);
    const double denominatorTail = denominator.lo + product.lo + tail * centre;
    const double s = numerator / denominator.hi;
    const DoubleDouble back = TwoProduct(s, denominator.hi);
    const double remainder = (numerator - back.hi) - back.lo;
    const double sTail = (remainder + tail - s * denominatorTail) / denominator.hi;

    const double z = s * s;
    double series = kArcTangent[6];
    for (int k = 5; k >= 0; --k)
        series = kArcTangent[k] + z * series;
    const DoubleDouble& base = kSixteenthArcTangent[index];
    const double high = base.hi + s;
    const double low = ((base.hi - high) + s) + ((sTail + s * z * series) + base.lo);
    return {high, low};
}

// a - b for pairs.
DoubleDouble Subtract(const DoubleDouble& a, const DoubleDouble& b)
{
    const DoubleDouble sum = TwoSum(a.hi, -b.hi);
    return {sum.hi, sum.lo + (a.lo - b.lo)};
}

// The angle of (x, y) for finite, non-zero magnitudes, 0..pi.
double FiniteAngle(double magnitudeY, double magnitudeX, bool xNegative)
{
    const double larger = magnitudeX > magnitudeY ? magnitudeX : magnitudeY;
    if (larger > kLargeMagnitude) {
        magnitudeX *= kScaleDown;
        magnitudeY *= kScaleDown;
    } else if (larger < kSmallMagnitude) {
        magnitudeX *= kScaleUp;
        magnitudeY *= kScaleUp;
    }
    const bool steep = magnitudeY > magnitudeX;
    const double numerator = steep ? magnitudeX : magnitudeY;
    const double denominator = steep ? magnitudeY : magnitudeX;
    const double ratio = numerator / denominator;
    const DoubleDouble back = TwoProduct(ratio, denominator);
    const double ratioTail = ((numerator - back.hi) - back.lo) / denominator;

    DoubleDouble angle = ArcTangentKernel(ratio, ratioTail);
    if (steep)
        angle = Subtract(kHalfPi, angle);
    if (xNegative)
        angle = Subtract(kPi, angle);
    return angle.hi + angle.lo;
}

}  // namespace

double PortableSine(double radians)
{
    if (!std::isfinite(radians))
        return radians - radians;
    if (std::fabs(radians) < kTinyAngle)
        return radians;
    const ReducedAngle reduced = Reduce(radians);
    const DoubleDouble& x = reduced.remainder;
    switch (reduced.quadrant) {
    case 0: return SineKernel(x);
    case 1: return CosineKernel(x);
    case 2: return -SineKernel(x);
    default: return -CosineKernel(x);
    }
}

double PortableCosine(double radians)
{
    if (!std::isfinite(radians))
        return radians - radians;
    if (std::fabs(radians) < kTinyAngle)
        return 1.0;
    const ReducedAngle reduced = Reduce(radians);
    const DoubleDouble& x = reduced.remainder;
    switch (reduced.quadrant) {
    case 0: return CosineKernel(x);
    case 1: return -SineKernel(x);
    case 2: return -CosineKernel(x);
    default: return SineKernel(x);
    }
}

double PortableArcTangent2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const double magnitudeX = std::fabs(x);
    const double magnitudeY = std::fabs(y);
    const bool xNegative = std::signbit(x);
    double angle;
    if (magnitudeY == 0.0)
        angle = xNegative ? kPi.hi : 0.0;
    else if (magnitudeX == 0.0)
        angle = kHalfPi.hi;
    else if (std::isinf(magnitudeX) && std::isinf(magnitudeY))
        angle = xNegative ? kThreeQuarterPi : kQuarterPi;
    else if (std::isinf(magnitudeY))
        angle = kHalfPi.hi;
    else if (std::isinf(magnitudeX))
        angle = xNegative ? kPi.hi : 0.0;
    else
        angle = FiniteAngle(magnitudeY, magnitudeX, xNegative);
    return std::signbit(y) ? -angle : angle;
}
