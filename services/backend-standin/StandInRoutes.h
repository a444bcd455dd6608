#pragma once

// Shared by the stand-in's sources: the text helpers and the record answers.

#include <httplib.h>

#include "services/backend-standin/BackendStandIn.h"
#include "services/backend-standin/SqliteDatabase.h"
#include "services/backend-standin/StandInText.h"

template <class T>
BackendStandIn::Answer BackendStandIn::Record(const T& record) {
  return Answer{200, standin::Encode(record)};
}
