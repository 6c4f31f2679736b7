#include "platform/system/cp1252.h"

#include <QList>

#include <array>

namespace platform {

namespace {

// Bytes 0x80 to 0x9F; 0 marks the five the code page leaves unassigned. Every other byte is the
// Latin-1 character of the same number.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

char32_t CharOf(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char16_t c = kHigh[byte - 0x80];
  return c != 0 ? c : byte;
}

// The byte of a character, or -1 when the code page has none.
int ByteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    const char16_t mapped = kHigh[i];
    if (mapped != 0 ? mapped == c : c == char32_t(0x80 + i)) return 0x80 + i;
  }
  return -1;
}

}  // namespace

QByteArray ToCp1252(const QString& text, bool* lossless) {
  QByteArray out;
  out.reserve(text.size());
  bool all = true;
  // Code points, not UTF-16 units: a character outside the basic plane becomes one '?'.
  for (const char32_t c : text.toUcs4()) {
    const int byte = ByteOf(c);
    if (byte < 0) all = false;
    out.append(static_cast<char>(byte < 0 ? '?' : byte));
  }
  if (lossless) *lossless = all;
  return out;
}

QString FromCp1252(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char b : bytes)
    out.append(QChar(static_cast<char16_t>(CharOf(static_cast<unsigned char>(b)))));
  return out;
}

}  // namespace platform
