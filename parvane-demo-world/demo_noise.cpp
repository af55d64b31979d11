/*
 * Deterministic randomness built only from 64-bit integer mixing and plain arithmetic. mix64
 * scrambles one word, hash32 chains it over a seed and up to three coordinates, and hash01 scales
 * that into [0, 1). value_noise interpolates hash01 values at integer lattice points, fbm sums
 * halving octaves of it, and wave gives a periodic curve without calling sin.
 */
#include <cmath>

#include "parvane-demo-world/demo_noise.h"

namespace demo {

// Adds a fixed constant, then alternates xor-shifts with multiplies, so neighbouring inputs such
// as 0 and 1 give unrelated outputs.
std::uint64_t mix64(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Each coordinate is folded in after the running value is mixed, so hash32(s, 1, 2) and hash32(s,
// 2, 1) differ; only the high 32 bits are kept.
std::uint32_t hash32(std::uint64_t seed, std::int64_t a, std::int64_t b, std::int64_t c)
{
    std::uint64_t h = mix64(seed);
    h = mix64(h ^ static_cast<std::uint64_t>(a));
    h = mix64(h ^ static_cast<std::uint64_t>(b));
    h = mix64(h ^ static_cast<std::uint64_t>(c));
    return static_cast<std::uint32_t>(h >> 32);
}

double hash01(std::uint64_t seed, std::int64_t a, std::int64_t b, std::int64_t c)
{
    return hash32(seed, a, b, c) / 4294967296.0;
}

double value_noise(double x, double y, std::uint64_t seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    // 3t² - 2t³ has zero slope at t = 0 and t = 1, so the surface has no creases along lattice
    // lines; tx = 0.5 gives 0.5.
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const double v00 = hash01(seed, ix, iy);
    const double v10 = hash01(seed, ix + 1, iy);
    const double v01 = hash01(seed, ix, iy + 1);
    const double v11 = hash01(seed, ix + 1, iy + 1);
    const double top = v00 + (v10 - v00) * sx;
    const double bottom = v01 + (v11 - v01) * sx;
    return top + (bottom - top) * sy;
}

double fbm(double x, double y, std::uint64_t seed, int octaves)
{
    double sum = 0.0;
    double norm = 0.0;
    double amplitude = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * value_noise(x, y, seed + static_cast<std::uint64_t>(i));
        norm += amplitude;
        amplitude *= 0.5;
        // The offset keeps the lattices of successive octaves from lining up.
        x = x * 2.0 + 17.25;
        y = y * 2.0 + 9.5;
    }
    // Dividing by the summed amplitudes keeps the result in [0, 1); with 3 octaves, norm is 1 +
    // 0.5 + 0.25 = 1.75.
    return sum / norm;
}

double wave(double t)
{
    // Only the fractional part counts, giving period 1: t = 0.25 yields 16 * 0.25 * 0.25 = 1 and t
    // = 0.75 yields -1.
    t -= std::floor(t);
    // Two parabolic arches: within about 6% of a sine, exact in any libm.
    if (t < 0.5) return 16.0 * t * (0.5 - t);
    return -16.0 * (t - 0.5) * (1.0 - t);
}

} // namespace demo
