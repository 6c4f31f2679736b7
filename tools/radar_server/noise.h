#pragma once
// Deterministic hashing and smooth value noise: the same inputs give the same pictures on every
// run and every machine, so every site's images agree with each other and with earlier answers.
#include <cstdint>

namespace radar_server {

std::uint64_t Hash64(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0,
                     std::uint64_t d = 0);
// A number in [0, 1) from a hash and a salt.
double Unit(std::uint64_t hash, std::uint64_t salt);

// Smooth value noise in [-1, 1] on a unit lattice.
double ValueNoise(double x, double y, std::uint64_t seed);
// Sum of `octaves` octaves of value noise, each of half the scale and amplitude; about [-1, 1].
double FractalNoise(double x, double y, std::uint64_t seed, int octaves);

}  // namespace radar_server

namespace radar_server {

// Some of Qt's image routines leave the upper halves of the AVX registers in use, and until
// that state is cleared every scalar floating-point instruction of ours runs several times
// slower. The drawing loops call this first; it does nothing where there is no AVX.
void ClearUpperVectorState();

}  // namespace radar_server
