/*
 * Provides the byte-level helpers behind RecordLayout: little-endian reads and writes of the
 * scalar types at an offset, blank-padded Windows-1252 strings, and the check of a field table.
 * The read and write functions check no bounds. LayoutProblem is what lets RecordLayout rely on
 * that, because decode and encode run only when it finds nothing wrong, and decode also requires
 * exactly the record's size.
 */
#include "platform/system/record_codec.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/system/cp1252.h"

namespace platform {

namespace {

const uchar* At(const QByteArray& bytes, int offset) {
  return reinterpret_cast<const uchar*>(bytes.constData()) + offset;
}

uchar* At(QByteArray& bytes, int offset) { return reinterpret_cast<uchar*>(bytes.data()) + offset; }

}  // namespace

Integer ReadInteger(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<qint16>(At(bytes, offset));
}

Long ReadLong(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<qint32>(At(bytes, offset));
}

Single ReadSingle(const QByteArray& bytes, int offset) {
  // bit_cast reuses the 32 stored bits as the float, with no numeric conversion; ReadDate does the
  // same with 64 bits.
  return std::bit_cast<Single>(qFromLittleEndian<quint32>(At(bytes, offset)));
}

Date ReadDate(const QByteArray& bytes, int offset) {
  return std::bit_cast<Date>(qFromLittleEndian<quint64>(At(bytes, offset)));
}

void WriteInteger(QByteArray& bytes, int offset, Integer value) {
  qToLittleEndian<qint16>(value, At(bytes, offset));
}

void WriteLong(QByteArray& bytes, int offset, Long value) {
  qToLittleEndian<qint32>(value, At(bytes, offset));
}

void WriteSingle(QByteArray& bytes, int offset, Single value) {
  qToLittleEndian<quint32>(std::bit_cast<quint32>(value), At(bytes, offset));
}

void WriteDate(QByteArray& bytes, int offset, Date value) {
  qToLittleEndian<quint64>(std::bit_cast<quint64>(value), At(bytes, offset));
}

// Only U+0020 counts as a blank; tabs and NULs at the ends are kept.
QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

QString ReadFixedString(const QByteArray& bytes, int offset, int width, StringMode mode) {
  QByteArrayView field(bytes.constData() + offset, width);
  if (mode == StringMode::Untrimmed) return FromCp1252(field);
  // A Trimmed field ends at its first NUL, so the bytes "AB", NUL, "  x" read as "AB".
  const qsizetype nul = field.indexOf('\0');
  if (nul >= 0) field = field.first(nul);
  return TrimBlanks(FromCp1252(field));
}

void WriteFixedString(QByteArray& bytes, int offset, int width, const QString& value,
                      StringMode mode, StringFit fit) {
  bool lossless = true;
  // The lossless flag is set to false when some character has no byte in the code page.
  QByteArray text = ToCp1252(mode == StringMode::Trimmed ? TrimBlanks(value) : value, &lossless);
  // With Cut, an overlong value is simply cut to width bytes by the copy below.
  if (fit == StringFit::WholeOrEmpty && (text.size() > width || !lossless)) text.clear();
  const int used = static_cast<int>(std::min<qsizetype>(text.size(), width));
  std::copy_n(text.constData(), used, bytes.data() + offset);
  // The rest of the width is padded with blanks, so every byte of the field is overwritten; a
  // cleared value is written as all blanks.
  std::fill_n(bytes.data() + offset + used, width - used, ' ');
}

QString LayoutProblem(int recordSize, const std::vector<std::pair<int, int>>& offsetAndSize,
                      const std::vector<const char*>& names, bool covers) {
  if (recordSize <= 0) return QStringLiteral("record size %1").arg(recordSize);
  // For each byte, owner holds the index of the field that uses it, or -1 when no field does.
  std::vector<int> owner(static_cast<std::size_t>(recordSize), -1);
  for (std::size_t i = 0; i < offsetAndSize.size(); ++i) {
    const auto [offset, size] = offsetAndSize[i];
    // The comparison is written as size > recordSize - offset so that offset + size cannot
    // overflow; with a 12-byte record, offset 10 and size 4 give 4 > 2, so the field lies outside.
    if (offset < 0 || size <= 0 || size > recordSize - offset) {
      return QStringLiteral("field %1 (offset %2, %3 bytes) lies outside the record of %4 bytes")
          .arg(QString::fromLatin1(names[i]))
          .arg(offset)
          .arg(size)
          .arg(recordSize);
    }
    for (int b = offset; b < offset + size; ++b) {
      int& o = owner[static_cast<std::size_t>(b)];
      if (o >= 0) {
        return QStringLiteral("fields %1 and %2 overlap at byte %3")
            .arg(QString::fromLatin1(names[static_cast<std::size_t>(o)]))
            .arg(QString::fromLatin1(names[i]))
            .arg(b);
      }
      o = static_cast<int>(i);
    }
  }
  if (covers) {
    // Only the first unused byte is reported.
    const auto gap = std::find(owner.begin(), owner.end(), -1);
    if (gap != owner.end())
      return QStringLiteral("byte %1 belongs to no field").arg(gap - owner.begin());
  }
  return {};
}

}  // namespace platform
