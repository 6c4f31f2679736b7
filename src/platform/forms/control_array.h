#pragma once
// A control array: controls of one kind under one name, each with its own Index (Check4(1) to
// Check4(20)). Elements are made with Load and live as long as the array. The array's event
// handlers are the elements' own; whoever wires them passes the Index on.
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/forms/container.h"

namespace platform {

template <class T>
class ControlArray {
 public:
  ControlArray() = default;
  // Elements `from` to `to`, each made in `parent`.
  ControlArray(int from, int to, Container& parent) {
    for (int i = from; i <= to; ++i) Load(i, parent);
  }

  // Makes element `index` in `parent`; an index already loaded is returned as it is.
  T& Load(int index, Container& parent) {
    auto& slot = items_[index];
    if (!slot) slot = std::make_unique<T>(parent);
    return *slot;
  }

  bool exists(int index) const { return items_.count(index) != 0; }
  T& operator()(int index) const { return at(index); }
  T& operator[](int index) const { return at(index); }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }

  // Visits the elements in Index order: f(index, element).
  template <class F>
  void forEach(F f) const {
    for (const auto& [index, item] : items_) f(index, *item);
  }

 private:
  T& at(int index) const {
    auto it = items_.find(index);
    if (it == items_.end()) throw std::out_of_range("control array element not loaded");
    return *it->second;
  }

  std::map<int, std::unique_ptr<T>> items_;
};

}  // namespace platform
