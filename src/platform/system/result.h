#pragma once
// The answer of an operation that can fail: the value (or plain success), or why not. The
// reason is a sentence for the user or the log; a failure always carries one.
#include <QString>

#include <optional>
#include <utility>

namespace platform {

// What a failing operation returns: `return platform::Failure{"the disk is full"};`.
struct Failure {
  QString why;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
  Result(Failure failure) : error_(Reason(std::move(failure.why))) {}  // NOLINT

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Why there is no value; empty on success.
  const QString& error() const { return error_; }

  // The value; only on success.
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // The value, or `fallback` on failure.
  T valueOr(T fallback) const { return ok() ? *value_ : std::move(fallback); }

 private:
  static QString Reason(QString why) { return why.isEmpty() ? QStringLiteral("failed") : why; }

  std::optional<T> value_;
  QString error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;      // success
  Result(Failure failure)  // NOLINT
      : error_(failure.why.isEmpty() ? QStringLiteral("failed") : std::move(failure.why)) {}

  bool ok() const { return error_.isEmpty(); }
  explicit operator bool() const { return ok(); }
  // Why it failed; empty on success.
  const QString& error() const { return error_; }

 private:
  QString error_;
};

// Plain success, for the readers of `return platform::Ok();`.
inline Result<> Ok() { return {}; }

}  // namespace platform
