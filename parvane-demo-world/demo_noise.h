#pragma once
// The demo world's randomness: only integer hashing and basic arithmetic, so every
// standard library and platform produces the same world.
#include <cstdint>

namespace demo {

std::uint64_t mix64(std::uint64_t x);
std::uint32_t hash32(std::uint64_t seed, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0);
double hash01(std::uint64_t seed, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0);
double value_noise(double x, double y, std::uint64_t seed);
double fbm(double x, double y, std::uint64_t seed, int octaves);
// Smooth periodic wave in [-1, 1] with period 1; a stand-in for sin() whose
// result cannot vary between maths libraries.
double wave(double t);

} // namespace demo
