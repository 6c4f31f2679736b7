#pragma once
// Fixed-layout records on disk: one table of fields (offset, type, width) bound to the members of
// a plain struct, encoded and decoded field by field, little-endian, with no padding. Strings are
// fixed-width Windows-1252 padded with blanks.
//
//   const platform::RecordLayout<Rec> layout(12, {
//       platform::Field<&Rec::Count>("Count", 0),
//       platform::StringField<&Rec::Name>("Name", 2, 10),
//   });
//   auto decoded = layout.decode(bytes);   // no record, and the reason, on bad input
//   QByteArray bytes = layout.encode(rec);
#include <QByteArray>
#include <QString>

#include <array>
#include <concepts>
#include <cstddef>
#include <ranges>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/system/result.h"
#include "platform/system/types.h"

namespace platform {

// Little-endian values at a byte offset; the caller has checked that the bytes are there.
Integer ReadInteger(const QByteArray& bytes, int offset);
Long ReadLong(const QByteArray& bytes, int offset);
Single ReadSingle(const QByteArray& bytes, int offset);
Date ReadDate(const QByteArray& bytes, int offset);
void WriteInteger(QByteArray& bytes, int offset, Integer value);
void WriteLong(QByteArray& bytes, int offset, Long value);
void WriteSingle(QByteArray& bytes, int offset, Single value);
void WriteDate(QByteArray& bytes, int offset, Date value);

enum class StringMode {
  // Read up to the first NUL and without blanks at either end; trimmed the same way before
  // it is written.
  Trimmed,
  // Every byte of the width as it stands, NULs and blanks included, and written back as is.
  Untrimmed,
};

enum class StringFit {
  // A value longer than the width is cut to it.
  Cut,
  // A value longer than the width, or holding a character the code page lacks, is stored
  // empty: a path cut short or with '?' in it would point nowhere.
  WholeOrEmpty,
};

// Blanks (spaces only) removed at both ends.
QString TrimBlanks(const QString& text);
QString ReadFixedString(const QByteArray& bytes, int offset, int width, StringMode mode);
void WriteFixedString(QByteArray& bytes, int offset, int width, const QString& value,
                      StringMode mode, StringFit fit);

// Access to an array member of Integers without knowing its size.
template <class R>
struct IntegerArrayAccess {
  std::span<Integer> (*get)(R&);
  std::span<const Integer> (*view)(const R&);
};

// Access to an array member of Dates without knowing its size.
template <class R>
struct DateArrayAccess {
  std::span<Date> (*get)(R&);
  std::span<const Date> (*view)(const R&);
};

template <class R>
struct RecordField {
  using Member = std::variant<Integer R::*, Long R::*, Single R::*, Date R::*, QString R::*,
                              IntegerArrayAccess<R>, DateArrayAccess<R>>;
  const char* name;
  int offset;  // bytes from the start of the record
  int size;    // bytes the field takes
  Member member;
  StringMode mode = StringMode::Trimmed;
  StringFit fit = StringFit::Cut;
};

namespace detail {
template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};
// A fixed-size contiguous array of E (std::array or the like), with its number of elements.
template <class T, class E>
concept FixedArrayOf =
    std::ranges::contiguous_range<T> && std::same_as<std::ranges::range_value_t<T>, E> && requires {
  std::integral_constant<std::size_t, T{}.size()>{};
};
template <class T>
inline constexpr int kCount = static_cast<int>(T{}.size());
template <class>
inline constexpr bool kUnsupported = false;
}  // namespace detail

// A field of type Integer, Long, Single, Date or an array of Integers or Dates (lowest index
// first), taking its type and size from the member.
template <auto M>
RecordField<typename detail::MemberOf<decltype(M)>::Record> Field(const char* name, int offset) {
  using R = typename detail::MemberOf<decltype(M)>::Record;
  using T = typename detail::MemberOf<decltype(M)>::Type;
  if constexpr (std::is_same_v<T, Integer>) {
    return {name, offset, 2, M};
  } else if constexpr (std::is_same_v<T, Long>) {
    return {name, offset, 4, M};
  } else if constexpr (std::is_same_v<T, Single>) {
    return {name, offset, 4, M};
  } else if constexpr (std::is_same_v<T, Date>) {
    return {name, offset, 8, M};
  } else if constexpr (detail::FixedArrayOf<T, Integer>) {
    IntegerArrayAccess<R> access{[](R& r) { return std::span<Integer>(r.*M); },
                                 [](const R& r) { return std::span<const Integer>(r.*M); }};
    return {name, offset, 2 * detail::kCount<T>, access};
  } else if constexpr (detail::FixedArrayOf<T, Date>) {
    DateArrayAccess<R> access{[](R& r) { return std::span<Date>(r.*M); },
                              [](const R& r) { return std::span<const Date>(r.*M); }};
    return {name, offset, 8 * detail::kCount<T>, access};
  } else {
    static_assert(detail::kUnsupported<T>, "no record type for this member");
  }
}

// A fixed string of width bytes.
template <auto M>
RecordField<typename detail::MemberOf<decltype(M)>::Record> StringField(
    const char* name, int offset, int width, StringMode mode = StringMode::Trimmed,
    StringFit fit = StringFit::Cut) {
  static_assert(std::is_same_v<typename detail::MemberOf<decltype(M)>::Type, QString>);
  return {name, offset, width, M, mode, fit};
}

// What is wrong with a table: a field outside the record or overlapping another; empty when
// nothing is. `covers` also asks that the fields leave no byte unused.
QString LayoutProblem(int recordSize, const std::vector<std::pair<int, int>>& offsetAndSize,
                      const std::vector<const char*>& names, bool covers);

template <class R>
class RecordLayout {
 public:
  RecordLayout(int size, std::vector<RecordField<R>> fields)
      : size_(size), fields_(std::move(fields)) {
    std::vector<std::pair<int, int>> spans;
    std::vector<const char*> names;
    for (const auto& f : fields_) {
      spans.emplace_back(f.offset, f.size);
      names.push_back(f.name);
    }
    problem_ = LayoutProblem(size_, spans, names, false);
    gaps_ = LayoutProblem(size_, spans, names, true);
  }

  int size() const { return size_; }
  const std::vector<RecordField<R>>& fields() const { return fields_; }
  // Empty when every field lies inside the record and none overlaps another.
  const QString& problem() const { return problem_; }
  // As problem(), and also names the first byte no field uses.
  const QString& coverageProblem() const { return gaps_; }

  // The record in bytes, exactly size() of them; fields the table does not name keep their
  // values from `start`.
  Result<R> decode(const QByteArray& bytes, R start = R{}) const {
    if (!problem_.isEmpty()) return Failure{problem_};
    if (bytes.size() != size_) {
      return Failure{
          QStringLiteral("%1 bytes where the record has %2").arg(bytes.size()).arg(size_)};
    }
    for (const auto& f : fields_) decodeField(f, bytes, start);
    return start;
  }

  // size() bytes; a byte no field covers is 0.
  QByteArray encode(const R& record) const {
    QByteArray bytes(size_, '\0');
    if (!problem_.isEmpty()) return bytes;
    for (const auto& f : fields_) encodeField(f, record, bytes);
    return bytes;
  }

  // The table entry of a member, if the table has one.
  template <class T>
  const RecordField<R>* find(T R::*member) const {
    for (const auto& f : fields_) {
      if (const auto* m = std::get_if<T R::*>(&f.member); m && *m == member) return &f;
    }
    return nullptr;
  }

 private:
  static void decodeField(const RecordField<R>& f, const QByteArray& bytes, R& r) {
    std::visit(
        [&](auto m) {
          using M = decltype(m);
          if constexpr (std::is_same_v<M, Integer R::*>)
            r.*m = ReadInteger(bytes, f.offset);
          else if constexpr (std::is_same_v<M, Long R::*>)
            r.*m = ReadLong(bytes, f.offset);
          else if constexpr (std::is_same_v<M, Single R::*>)
            r.*m = ReadSingle(bytes, f.offset);
          else if constexpr (std::is_same_v<M, Date R::*>)
            r.*m = ReadDate(bytes, f.offset);
          else if constexpr (std::is_same_v<M, QString R::*>)
            r.*m = ReadFixedString(bytes, f.offset, f.size, f.mode);
          else if constexpr (std::is_same_v<M, IntegerArrayAccess<R>>) {
            const auto items = m.get(r);
            for (std::size_t i = 0; i < items.size(); ++i)
              items[i] = ReadInteger(bytes, f.offset + 2 * static_cast<int>(i));
          } else {
            const auto items = m.get(r);
            for (std::size_t i = 0; i < items.size(); ++i)
              items[i] = ReadDate(bytes, f.offset + 8 * static_cast<int>(i));
          }
        },
        f.member);
  }

  static void encodeField(const RecordField<R>& f, const R& r, QByteArray& bytes) {
    std::visit(
        [&](auto m) {
          using M = decltype(m);
          if constexpr (std::is_same_v<M, Integer R::*>)
            WriteInteger(bytes, f.offset, r.*m);
          else if constexpr (std::is_same_v<M, Long R::*>)
            WriteLong(bytes, f.offset, r.*m);
          else if constexpr (std::is_same_v<M, Single R::*>)
            WriteSingle(bytes, f.offset, r.*m);
          else if constexpr (std::is_same_v<M, Date R::*>)
            WriteDate(bytes, f.offset, r.*m);
          else if constexpr (std::is_same_v<M, QString R::*>)
            WriteFixedString(bytes, f.offset, f.size, r.*m, f.mode, f.fit);
          else if constexpr (std::is_same_v<M, IntegerArrayAccess<R>>) {
            const auto items = m.view(r);
            for (std::size_t i = 0; i < items.size(); ++i)
              WriteInteger(bytes, f.offset + 2 * static_cast<int>(i), items[i]);
          } else {
            const auto items = m.view(r);
            for (std::size_t i = 0; i < items.size(); ++i)
              WriteDate(bytes, f.offset + 8 * static_cast<int>(i), items[i]);
          }
        },
        f.member);
  }

  int size_;
  std::vector<RecordField<R>> fields_;
  QString problem_;
  QString gaps_;
};

}  // namespace platform
