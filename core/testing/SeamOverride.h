#pragma once

#include "core/Seam.h"

// Keeps what seam T holds while it lives and puts it back when it ends: a test that fills a
// process-wide seam with its own implementation leaves the program's registration as it was.
//   SeamOverride<MatchEndServices> keep;
//   Seam<MatchEndServices>::Emplace<RecordingEndServices>(log);
template <class T>
class SeamOverride {
 public:
  SeamOverride() : before_(Seam<T>::Share()) {}
  ~SeamOverride() { Seam<T>::Reset(before_); }
  SeamOverride(const SeamOverride&) = delete;
  SeamOverride& operator=(const SeamOverride&) = delete;

 private:
  typename Seam<T>::Handle before_;
};
