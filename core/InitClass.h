#pragma once

// Base of plain classes that SingletonInit initialises once after creating them.
class InitClass {
 public:
  virtual ~InitClass() = default;
  virtual void Init() {}
};
