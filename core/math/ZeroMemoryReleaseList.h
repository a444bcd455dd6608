#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

// A list whose Clear keeps the storage: items past Count stay and are overwritten by later adds.
template <class T>
class ZeroMemoryReleaseList {
 public:
  std::vector<T> list;

  int Count() const { return count_; }
  void Clear() { count_ = 0; }
  void Add(const T& item) {
    ++count_;
    if (static_cast<int>(list.size()) < count_) {
      list.push_back(item);
    } else {
      list[static_cast<size_t>(count_ - 1)] = item;
    }
  }
  // Sorts the valid items. The comparer is a less-than predicate or a three-way one giving an
  // int below, at or above zero.
  template <class Comparer>
  void Sort(Comparer comparer) {
    auto end = list.begin() + count_;
    if constexpr (std::same_as<std::invoke_result_t<Comparer&, const T&, const T&>, int>) {
      std::sort(list.begin(), end, [&](const T& a, const T& b) { return comparer(a, b) < 0; });
    } else {
      std::sort(list.begin(), end, comparer);
    }
  }
  // The storage item at the index, valid or not; throws std::out_of_range past the storage.
  T& operator[](int index) { return list.at(static_cast<size_t>(index)); }
  const T& operator[](int index) const { return list.at(static_cast<size_t>(index)); }

 private:
  int count_ = 0;
};
