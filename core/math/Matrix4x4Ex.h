#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

class Matrix4x4Ex {
 public:
  static constexpr int dimension = 4;

  // A matrix whose rows are the four vectors in order.
  static engine::Matrix4x4 GetNewMatrix4x4(engine::Vector4 row0, engine::Vector4 row1, engine::Vector4 row2,
                                           engine::Vector4 row3) {
    engine::Matrix4x4 m;
    m.SetRow(0, row0);
    m.SetRow(1, row1);
    m.SetRow(2, row2);
    m.SetRow(3, row3);
    return m;
  }
  // The row vector v times M: component i is v . column i.
  static engine::Vector4 MultiplyByVector(engine::Vector4 v, const engine::Matrix4x4& m) {
    engine::Vector4 r;
    for (int i = 0; i < dimension; ++i) r[i] = engine::Vector4::Dot(v, m.GetColumn(i));
    return r;
  }
};
