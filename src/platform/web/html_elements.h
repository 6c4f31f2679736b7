#pragma once
// The links or the pictures of a page, packed. Each element is kept as its attributes were
// written, in UTF-8, one after the other in one buffer, with four bytes of index per element:
// a page of many links takes about its own size here (a directory page of radar files about half
// of it), where a list of HtmlElement would take some 250 bytes a link, however short the link.
// Elements are read back one at a time, by value, with their addresses made absolute then.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <iterator>
#include <vector>

namespace platform {

// One element of the page that the program reads.
struct HtmlElement {
  QString tagName;  // lower case: "a", "area", "img"; "body" for the default active element
  QString href;     // a link's address, made absolute against the page (or its <base>)
  QString alt;      // alternative text, as written (not trimmed)
  QString target;   // a link's target frame name, e.g. "_blank"; empty for the same window
  QString text;     // text inside an <a>, blanks simplified
  QString mapName;  // <area>: name of the <map> it belongs to
  QString shape;    // <area>: "rect", "circle", "poly", "default" (lower case as written)
  QString coords;   // <area>: as written
  QString src;      // <img>: absolute address
  QString useMap;   // <img>: as written, e.g. "#sites"
  int width = -1;   // <img>: width and height attributes in pixels, -1 when absent or not a number
  int height = -1;
};

// An address as a page writes it made absolute against base (blanks around it dropped, as a
// browser drops them); as written when base is empty.
QString AbsoluteAddress(const QUrl& base, const QString& address);

class HtmlElements {
 public:
  enum class Kind : std::uint8_t { Anchor, Area, Image };
  // The fields of an element, in the order in which a Packer takes them.
  enum class Field : std::uint8_t {
    Address,  // href of a link, src of a picture, as written
    Alt,
    Target,
    Text,
    Map,  // an index from addMap
    Shape,
    Coords,
    UseMap,
    Width,
    Height,
  };

  // Builds one element's bytes; fields are added in the order of Field, each at most once.
  class Packer {
   public:
    explicit Packer(Kind kind);
    void add(Field field, const char* utf8, qsizetype len);
    void add(Field field, const QByteArray& utf8) { add(field, utf8.constData(), utf8.size()); }
    void addMap(std::uint32_t map);

   private:
    friend class HtmlElements;
    void mark(Field field);
    QByteArray bytes_;
    std::uint16_t mask_ = 0;
  };

  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  // Element i (i < size()), by value.
  HtmlElement operator[](std::size_t i) const { return at(i); }
  HtmlElement at(std::size_t i) const;
  HtmlElement back() const { return at(size() - 1); }
  // Only the address of element i (a link's href, a picture's src), made absolute.
  QString address(std::size_t i) const;
  // The address of element i as the page wrote it (UTF-8, entities read, nothing resolved): a
  // cheap look at a link before the costly address(). Empty when it has none.
  QByteArrayView addressAsWritten(std::size_t i) const;
  // The base against which address() makes addresses absolute.
  const QUrl& base() const { return base_; }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = HtmlElement;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = HtmlElement;
    const_iterator() = default;
    const_iterator(const HtmlElements* list, std::size_t i) : list_(list), i_(i) {}
    HtmlElement operator*() const { return list_->at(i_); }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    difference_type operator-(const const_iterator& o) const {
      return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
    }

   private:
    const HtmlElements* list_ = nullptr;
    std::size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Building, by the document's reader.
  void clear();
  // The base against which addresses are made absolute (empty: they stay as written).
  void setBase(const QUrl& base) { base_ = base; }
  // A new element whose bytes come later (put); answers its number.
  std::size_t reserve();
  void put(std::size_t i, const Packer& packer);
  std::size_t add(const Packer& packer);
  // A map name, kept once for all the areas of that map; answers its number for Packer::addMap.
  std::uint32_t addMap(const QByteArray& name);
  // Frees what the buffers hold beyond their use, once the page is read.
  void squeeze();

 private:
  static constexpr std::uint32_t kPending = UINT32_MAX;
  QUrl base_;
  QByteArray bytes_;
  std::vector<std::uint32_t> index_;  // where each element's bytes start in bytes_
  std::vector<QByteArray> maps_;
};

}  // namespace platform
