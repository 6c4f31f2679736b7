/*
 * Each element is packed into one byte record: its kind, a two-byte mask of the fields present,
 * then each present field in enum order, as a base-128 length and its UTF-8 bytes, or, for Map, a
 * base-128 map number. index_ holds each record's offset, or kPending for a slot reserved and not
 * yet filled. at() decodes a record into an HtmlElement, resolving the address against the base at
 * that moment, so setBase after packing still applies.
 */
#include "platform/web/html_elements.h"

#include <limits>

namespace platform {
namespace {

// Assumes Height is the last field; the two-byte mask holds up to 16.
constexpr int kFields = static_cast<int>(HtmlElements::Field::Height) + 1;
constexpr int kHead = 3;  // kind, then the mask of the fields present (two bytes)

// Seven bits per byte, lowest first, high bit set when more follow: 300 becomes 0xAC 0x02. The
// do-while writes one zero byte for 0.
void putNumber(QByteArray& out, std::uint64_t value) {
  do {
    const auto low = static_cast<char>(value & 0x7F);
    value >>= 7;
    out.append(value ? static_cast<char>(low | 0x80) : low);
  } while (value);
}

// Reads back what putNumber wrote; the bytes are our own, so no checks beyond the end.
std::uint64_t takeNumber(const char*& p) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*p++);
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) return value;
  }
}

int pixels(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  // Text that is not a whole number, or is negative, gives -1.
  return ok && value >= 0 ? value : -1;
}

}  // namespace

QString AbsoluteAddress(const QUrl& base, const QString& address) {
  const QUrl relative(address.trimmed(), QUrl::TolerantMode);
  // An empty base leaves the address as written, only trimmed.
  const QUrl resolved = base.isEmpty() ? relative : base.resolved(relative);
  return resolved.toString(QUrl::FullyEncoded);
}

HtmlElements::Packer::Packer(Kind kind) {
  bytes_.reserve(64);
  bytes_.append(static_cast<char>(kind));
  // Two zero bytes hold the mask's place; put writes it in.
  bytes_.append(kHead - 1, '\0');
}

void HtmlElements::Packer::mark(Field field) {
  const auto bit = static_cast<std::uint16_t>(1u << static_cast<int>(field));
  // Fields must be added in enum order, once each, since at() reads them in bit order.
  Q_ASSERT(mask_ < bit);  // in order, once each
  mask_ |= bit;
}

void HtmlElements::Packer::add(Field field, const char* utf8, qsizetype len) {
  mark(field);
  // A null value is stored as length 0, the same as an empty one.
  if (!utf8) len = 0;
  putNumber(bytes_, static_cast<std::uint64_t>(len));
  if (len > 0) bytes_.append(utf8, len);
}

void HtmlElements::Packer::addMap(std::uint32_t map) {
  mark(Field::Map);
  putNumber(bytes_, map);
}

void HtmlElements::clear() {
  base_ = QUrl();
  bytes_.clear();
  index_.clear();
  maps_.clear();
}

std::size_t HtmlElements::reserve() {
  // Until put fills it, the slot reads back as an empty element and an empty address.
  index_.push_back(kPending);
  return index_.size() - 1;
}

void HtmlElements::put(std::size_t i, const Packer& packer) {
  // A page is at most a few tens of megabytes; an index past four gigabytes cannot come.
  if (i >= index_.size() ||
      bytes_.size() + packer.bytes_.size() >= qsizetype{std::numeric_limits<std::uint32_t>::max()})
    return;
  index_[i] = static_cast<std::uint32_t>(bytes_.size());
  bytes_.append(packer.bytes_);
  // The mask goes into the record's head, low byte first, as at() reads it.
  bytes_[index_[i] + 1] = static_cast<char>(packer.mask_ & 0xFF);
  bytes_[index_[i] + 2] = static_cast<char>(packer.mask_ >> 8);
}

std::size_t HtmlElements::add(const Packer& packer) {
  const std::size_t i = reserve();
  put(i, packer);
  return i;
}

std::uint32_t HtmlElements::addMap(const QByteArray& name) {
  maps_.push_back(name);
  return static_cast<std::uint32_t>(maps_.size() - 1);
}

void HtmlElements::squeeze() {
  bytes_.squeeze();
  index_.shrink_to_fit();
}

HtmlElement HtmlElements::at(std::size_t i) const {
  HtmlElement e;
  if (i >= index_.size() || index_[i] == kPending) return e;
  const char* p = bytes_.constData() + index_[i];
  const auto kind = static_cast<Kind>(p[0]);
  const auto mask = static_cast<std::uint16_t>(static_cast<unsigned char>(p[1]) |
                                               (static_cast<unsigned char>(p[2]) << 8));
  p += kHead;
  e.tagName = kind == Kind::Anchor ? QStringLiteral("a")
              : kind == Kind::Area ? QStringLiteral("area")
                                   : QStringLiteral("img");
  for (int f = 0; f < kFields; ++f) {
    if (!(mask & (1u << f))) continue;
    const auto field = static_cast<Field>(f);
    if (field == Field::Map) {
      const auto map = takeNumber(p);
      // A map number out of range leaves mapName empty.
      if (map < maps_.size()) e.mapName = QString::fromUtf8(maps_[map]);
      continue;
    }
    const auto len = static_cast<qsizetype>(takeNumber(p));
    const QString value = QString::fromUtf8(p, len);
    p += len;
    switch (field) {
      case Field::Address:
        (kind == Kind::Image ? e.src : e.href) = AbsoluteAddress(base_, value);
        break;
      case Field::Alt:
        e.alt = value;
        break;
      case Field::Target:
        e.target = value.trimmed();
        break;
      case Field::Text:
        e.text = value;
        break;
      case Field::Shape:
        e.shape = value.trimmed().toLower();
        break;
      case Field::Coords:
        e.coords = value;
        break;
      case Field::UseMap:
        e.useMap = value.trimmed();
        break;
      case Field::Width:
        e.width = pixels(value);
        break;
      case Field::Height:
        e.height = pixels(value);
        break;
      case Field::Map:
        break;
    }
  }
  return e;
}

QString HtmlElements::address(std::size_t i) const {
  if (i >= index_.size() || index_[i] == kPending) return QString();
  const char* p = bytes_.constData() + index_[i];
  // Address is the first field when present, so its length starts right after the head.
  if (!(static_cast<unsigned char>(p[1]) & 1u)) return QString();  // Field::Address is bit 0
  return AbsoluteAddress(base_, QString::fromUtf8(addressAsWritten(i)));
}

QByteArrayView HtmlElements::addressAsWritten(std::size_t i) const {
  if (i >= index_.size() || index_[i] == kPending) return {};
  const char* p = bytes_.constData() + index_[i];
  if (!(static_cast<unsigned char>(p[1]) & 1u)) return {};  // Field::Address is bit 0
  p += kHead;
  const auto len = static_cast<qsizetype>(takeNumber(p));
  return QByteArrayView(p, len);
}

}  // namespace platform
