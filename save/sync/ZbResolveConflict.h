#pragma once

#include <optional>
#include <vector>

#include "core/ZbDebug.h"

// What a list merge needs of its element type: whether two elements stand for the same thing,
// and the element that replaces such a pair (`a` is the one earlier in the merged list).
template <class T>
class IMergeInterface {
 public:
  virtual ~IMergeInterface() = default;
  virtual bool MyEquals(const T& a, const T& b) const = 0;
  virtual T MyResolver(const T& a, const T& b) const = 0;
};

// Field rules for merging the server's (remote) and this device's (local) version of a save;
// every rule takes the remote value first.
class ZbResolveConflict {
 public:
  ZbResolveConflict() = delete;

  // Remote when it compares greater, else local (equal values give local).
  template <class T>
  static T ResolveConflictTakeMax(const T& remote, const T& local) {
    return local < remote ? remote : local;
  }
  // Remote when it compares less, else local (equal values give local).
  template <class T>
  static T ResolveConflictTakeMin(const T& remote, const T& local) {
    return remote < local ? remote : local;
  }
  template <class T>
  static std::optional<T> ResolveConflictTakeRemoteClassIfNotNull(const std::optional<T>& remote,
                                                                  const std::optional<T>& local) {
    return remote ? remote : local;
  }
  template <class T>
  static std::optional<T> ResolveConflictTakeLocalClassIfNotNull(const std::optional<T>& remote,
                                                                 const std::optional<T>& local) {
    return local ? local : remote;
  }
  template <class T>
  static std::vector<T> ResolveConflictTakeRemoteListIfNotEmpty(const std::vector<T>& remote,
                                                                const std::vector<T>& local) {
    return remote.empty() ? local : remote;
  }
  template <class T>
  static std::vector<T> ResolveConflictTakeLocalListIfNotEmpty(const std::vector<T>& remote,
                                                               const std::vector<T>& local) {
    return local.empty() ? remote : local;
  }

  // Remote's elements, then local's; every group of equal elements collapses into its first
  // element, resolved pairwise from left to right, and the list's last element fills each place
  // left by a removed one (so the order of the others changes).
  template <class T>
  static std::vector<T> ResolveConflictMerge(const std::vector<T>& remote, const std::vector<T>& local,
                                             const IMergeInterface<T>& merger) {
    if (remote.empty()) {
      ZbDebug::DebugLog("remote null");
      return local;
    }
    if (local.empty()) {
      ZbDebug::DebugLog("local null");
      return remote;
    }
    std::vector<T> list = remote;
    list.insert(list.end(), local.begin(), local.end());
    size_t last = list.size() - 1;
    for (size_t i = 0; i < last; ++i) {
      size_t j = i + 1;
      while (j <= last) {
        if (merger.MyEquals(list[i], list[j])) {
          list[i] = merger.MyResolver(list[i], list[j]);
          list[j] = list[last];
          list.pop_back();
          --last;
        } else {
          ++j;
        }
      }
    }
    return list;
  }
};
