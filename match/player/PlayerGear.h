#pragma once

// The numbers a player's racket gives in a match; the base is the null racket (all zero).
class RacketAdapter {
 public:
  virtual ~RacketAdapter() = default;
  virtual bool isNull() const { return true; }
  virtual float heightMult() const { return 0.0f; }
  virtual float topspinMult() const { return 0.0f; }
  virtual float xTableRangeMult() const { return 0.0f; }
  virtual float normalizedVisualSpeed() const { return 0.0f; }
};

// The numbers a player's shoes give in a match; the base gives no speed.
class ShoeAdapter {
 public:
  virtual ~ShoeAdapter() = default;
  virtual float GetSpeed(float /*shotsInPoint*/) const { return 0.0f; }
  virtual float GetJumpSpeed(int /*shotsInPoint*/) const { return 0.0f; }
  virtual float NormalizedVisualSpeed() const { return 0.0f; }
};
