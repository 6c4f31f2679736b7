#pragma once
// The value types the program's records and procedures are written in.
#include <cstdint>

using Integer = std::int16_t;  // 16-bit signed
using Long = std::int32_t;     // 32-bit signed
using Single = float;          // IEEE 754 single precision
using Date = double;           // days since 30 December 1899; the time of day is the fraction
