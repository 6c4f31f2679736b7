#pragma once
// The frames of the loop: tabs 1 to MaxFrames, and a value for each of them.
#include <QtGlobal>

#include <array>
#include <concepts>
#include <cstddef>

namespace app {

inline constexpr int MaxFrames = 20;

// One T for each frame, indexed by frame number 1 to MaxFrames; iterates frame 1 first.
template <class T>
class FrameArray {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  T& operator[](int frame) { return items_[Slot(frame)]; }
  const T& operator[](int frame) const { return items_[Slot(frame)]; }
  // By frame number, never by a slot count: an unsigned index does not compile.
  template <std::unsigned_integral I>
  T& operator[](I) = delete;
  template <std::unsigned_integral I>
  const T& operator[](I) const = delete;

  void fill(const T& value) { items_.fill(value); }

  static constexpr std::size_t size() { return MaxFrames; }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + MaxFrames; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + MaxFrames; }

  friend bool operator==(const FrameArray&, const FrameArray&) = default;

 private:
  // A frame outside 1 to MaxFrames is a fault of the caller: it stops the program (and fails
  // the test that did it) in every build, rather than reading or writing past the array.
  static std::size_t Slot(int frame) {
    if (frame < 1 || frame > MaxFrames) [[unlikely]]
      qFatal("app::FrameArray: frame %d is outside 1 to %d", frame, MaxFrames);
    return static_cast<std::size_t>(frame - 1);
  }

  std::array<T, MaxFrames> items_{};
};

}  // namespace app
