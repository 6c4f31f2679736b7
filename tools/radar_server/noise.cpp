/*
 * Hashes inputs with one 64-bit mixing function and builds value noise from it. Lattice gives each
 * integer point a fixed value in [-1, 1). ValueNoise blends the four corners around a point with
 * smoothstep weights, and FractalNoise sums octaves of that with halving amplitude and doubling
 * frequency. Hash64 and Unit reuse the same mixer for per-item random numbers.
 * ClearUpperVectorState stands apart: on x86-64 GCC-style builds it issues vzeroupper when the CPU
 * has AVX, and elsewhere it does nothing.
 */
#include "noise.h"

#include <cmath>

namespace radar_server {

namespace {

// Scrambles a 64-bit value so that nearby inputs give unrelated outputs; unsigned arithmetic wraps
// by definition, so the multiplications give the same result on every machine.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The value of one integer lattice point: ix and iy are multiplied by different constants before
// mixing, so swapping them generally changes the input to Mix, and the seed selects a whole
// separate field.
double Lattice(std::int64_t ix, std::int64_t iy, std::uint64_t seed) {
  // One mixing round per lattice point: noise is evaluated for every pixel.
  const std::uint64_t h = Mix(static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^
                              static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full ^ seed);
  // h >> 11 keeps 53 bits, which a double holds exactly; times 2/2^53 that lies in [0, 2), and
  // subtracting one gives [-1, 1).
  return static_cast<double>(h >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

// Smoothstep: 0 at 0, 1 at 1 and flat at both ends, so the noise has no kinks along lattice lines;
// t = 0.25 gives 0.15625.
double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

// Feeds the four words into the mixer one after another, so their order matters; omitted arguments
// are 0.
std::uint64_t Hash64(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
  return Mix(Mix(Mix(Mix(a) ^ b) ^ c) ^ d);
}

// The salt is spread by a multiply before mixing, so one hash yields a different number for each
// salt; the top 53 bits over 2^53 lie in [0, 1).
double Unit(std::uint64_t hash, std::uint64_t salt) {
  return static_cast<double>(Mix(hash ^ (salt * 0xD6E8FEB86659FD93ull)) >> 11) / 9007199254740992.0;
}

double ValueNoise(double x, double y, std::uint64_t seed) {
  // floor rather than truncation, so a negative coordinate finds the cell to its left: x = -0.5
  // lies in the cell starting at -1.
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double tx = Smooth(x - fx), ty = Smooth(y - fy);
  const double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  // Bilinear blend with the smoothed weights: along x on the lower and upper rows, then between
  // the rows along y. At (2.25, 5) tx is 0.15625 and ty is 0, so the result is a + (b - a) *
  // 0.15625 from the corners (2, 5) and (3, 5).
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave gets its own seed offset so octaves are not copies. Dividing by the summed amplitude
// keeps one octave's range: three octaves sum to 0.5 + 0.25 + 0.125 = 0.875. Zero or negative
// octaves give 0.
double FractalNoise(double x, double y, std::uint64_t seed, int octaves) {
  double sum = 0, amp = 0.5, scale = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x * scale, y * scale, seed + static_cast<std::uint64_t>(i) * 7919);
    total += amp;
    amp *= 0.5;
    scale *= 2;
  }
  return total > 0 ? sum / total : 0.0;
}

}  // namespace radar_server

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace radar_server {
namespace {
// Only this function is compiled for AVX, through the target attribute, and it is reached only
// after the CPU check below.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }
}  // namespace

void ClearUpperVectorState() {
  // The CPU check runs on the first call only; the function static keeps its answer.
  static const bool avx = __builtin_cpu_supports("avx");
  if (avx) ZeroUpper();
}

}  // namespace radar_server
#else
namespace radar_server {
void ClearUpperVectorState() {}
}  // namespace radar_server
#endif
