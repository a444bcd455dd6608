#include "services/models/Pid.h"

#include <gtest/gtest.h>

#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;

TEST(PidRecord, WritesTheIdWhenSetAndKeepsUnknownFields) {
  Pid seven;
  seven.pid = "7";
  EXPECT_EQ(Encoded(seven), (Bytes{0x0A, 0x01, 0x37}));
  Pid empty;
  empty.pid = "";
  EXPECT_EQ(Encoded(empty), (Bytes{0x0A, 0x00}));
  EXPECT_EQ(Encoded(Pid{}), Bytes{});

  const Pid read = Decoded<Pid>(Bytes{0x38, 0x01, 0x0A, 0x01, 0x37});
  EXPECT_EQ(read.pid, std::optional<std::string>("7"));
  EXPECT_EQ(Encoded(read), (Bytes{0x0A, 0x01, 0x37, 0x38, 0x01}));
  EXPECT_FALSE(Decoded<Pid>(Bytes{}).pid);
}

}  // namespace
