/*
 * Pins down the wire format of the local link's messages and the datagrams the reader must refuse.
 * Sample and a heartbeat give valid messages, which the tests compare byte by byte, read back, or
 * damage in one place to provoke a given LanWireError. Offsets in the sample count from 21, where
 * the body starts after 16 header bytes, one count byte and the four letters of the name. The last
 * test runs the stored fuzz seeds, so it needs the resource folder.
 */
#include "multiplayer/local/UDPMessageBase.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "multiplayer/local/testing/FuzzLanDatagram.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A valid sample with mostly distinct values, so that swapped fields show up. The attitude has
// four parts of 0.5, whose squares add up to 1, and so passes the unit length check.
ControllerData Sample() {
  ControllerData d;
  d.app = "Demo";
  d.senderId = 3;
  d.receiverId = 4;
  d.attitude = engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
  d.gravity = {0, -1, 0};
  d.rotationRate = {0.1f, 0.2f, 0.3f};
  d.rotationRateUnbiased = {0.4f, 0.5f, 0.6f};
  d.screenOrientation = 3;
  d.updateInterval = 0.01f;
  d.userAcceleration = {1, 2, 3};
  d.headingAccuracy = 5;
  d.magneticHeading = 90;
  d.rawMagneticVector = {7, 8, 9};
  d.magneticTimestamp = 12345.5;
  d.trueHeading = 91;
  d.isUserTouchingSurface = true;
  d.touchPosition = {100, 200, 0};
  return d;
}

float FloatAt(const Bytes& b, size_t at) {
  uint32_t bits = 0;
  // Puts the float together from little-endian bytes, the lowest first, so the result does not
  // depend on the machine's own byte order.
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

TEST(LanMessages, TheHeartbeatAndTheSensorSampleHaveTheirByteLayouts) {
  HeartbeatMessage heartbeat;
  heartbeat.senderId = 7;
  heartbeat.receiverId = 12;
  heartbeat.app = "Demo";
  // Four 32-bit numbers, lowest byte first: type 3, version 0, receiver 12, sender 7. Then the
  // name's byte count 4, the letters of Demo and the flag, 22 bytes in all.
  const Bytes expected = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00,
                          0x00, 0x07, 0x00, 0x00, 0x00, 0x04, 0x44, 0x65, 0x6D, 0x6F, 0x00};
  EXPECT_EQ(heartbeat.SerializeToBytes(), expected);

  ControllerData sample = Sample();
  // The squares of 0.1, 0.2 and 0.3 add up to 0.14, so this w makes the length 1 while all four
  // parts differ and their order can be checked.
  sample.attitude = engine::Quaternion(0.1f, 0.2f, 0.3f, std::sqrt(1 - 0.14f));
  const Bytes bytes = sample.SerializeToBytes();
  // 21 bytes up to the end of the name and 117 of body.
  ASSERT_EQ(bytes.size(), 138u);
  // The body at 16 + 1 + 4: w, x, y, z first, the touch flag at 104.
  EXPECT_FLOAT_EQ(FloatAt(bytes, 21), sample.attitude.w);
  EXPECT_FLOAT_EQ(FloatAt(bytes, 25), 0.1f);
  EXPECT_FLOAT_EQ(FloatAt(bytes, 29), 0.2f);
  EXPECT_FLOAT_EQ(FloatAt(bytes, 33), 0.3f);
  EXPECT_EQ(bytes[21 + 104], 1);
}

TEST(LanMessages, AReceivedSampleReadsBackWholeWithoutItsSender) {
  const ControllerData sent = Sample();
  UDPMessageBase received = UDPMessageBase::ReadDatagram(sent.SerializeToBytes());
  // Set on the received message only. GetMessage reads from data, which does not hold them, so the
  // typed message below has the defaults.
  received.senderAddress = ZbIPAddress::Loopback();
  received.senderPort = 7001;
  EXPECT_EQ(received.type, UDPMessageBase::MessageType::ControllerDataMessage);
  const ControllerData d = received.GetMessage<ControllerData>();
  EXPECT_EQ(d.app, "Demo");
  EXPECT_EQ(d.senderId, 3);
  EXPECT_EQ(d.receiverId, 4);
  EXPECT_EQ(d.attitude, sent.attitude);
  EXPECT_EQ(d.rotationRateUnbiased, sent.rotationRateUnbiased);
  EXPECT_EQ(d.screenOrientation, 3);
  EXPECT_DOUBLE_EQ(d.magneticTimestamp, 12345.5);
  EXPECT_TRUE(d.isUserTouchingSurface);
  EXPECT_EQ(d.touchPosition, sent.touchPosition);
  EXPECT_EQ(d.senderPort, 0);
  EXPECT_EQ(d.senderAddress, ZbIPAddress());
}

// Each datagram of the table is refused by the reader with a reason, and nothing is read past it.
TEST(LanMessages, DatagramsThatDoNotReadAreRefused) {
  // 22 bytes long, with its flag in the last one; the cuts and changed bytes in the table rely on
  // that.
  const Bytes heartbeat = [] {
    HeartbeatMessage h;
    h.app = "Demo";
    return h.SerializeToBytes();
  }();
  const Bytes sample = Sample().SerializeToBytes();
  auto with = [](Bytes b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
  };
  auto cut = [](Bytes b, size_t size) {
    b.resize(size);
    return b;
  };
  auto sampleWith = [](auto change) {
    ControllerData d = Sample();
    change(d);
    return d.SerializeToBytes();
  };
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  };
  // After 16 zero bytes of header, the five count bytes carry 7 bits each and give a number with
  // all 32 bits set, far more than the datagram holds.
  Bytes longName = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
  // The first five count bytes all have their top bit set, which asks for a further byte, so the
  // sixth is one too many.
  Bytes sixByteCount = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
  // The cuts end at chosen fields: 10 bytes stop inside the receiver id, 16 just before the name
  // count, 19 after two of the four letters. In a sample, 21 bytes keep the header and drop the
  // whole body.
  const std::vector<Case> cases = {
      {"empty", {}, "short"},
      {"inside the header", cut(heartbeat, 10), "short"},
      {"no name count", cut(heartbeat, 16), "short"},
      {"the name cut", cut(heartbeat, 19), "short"},
      {"a heartbeat without its flag", cut(heartbeat, heartbeat.size() - 1), "short"},
      {"a sample one byte short", cut(sample, sample.size() - 1), "short"},
      {"a sample of its header only", cut(sample, 21), "short"},
      {"a 5-byte name count past the datagram", longName, "short"},
      {"a name count of 6 bytes", sixByteCount, "more than 5 bytes"},
      {"a byte after a heartbeat",
       [&] {
         Bytes b = heartbeat;
         b.push_back(0);
         return b;
       }(),
       "after the message"},
      {"oversized",
       [&] {
         Bytes b = sample;
         // One byte over the limit of 1024. The size is tested before the body is read, so the
         // reason is the size and not the trailing bytes.
         b.resize(1025);
         return b;
       }(),
       "oversized"},
      {"another version", with(heartbeat, 4, 1), "protocol version"},
      {"an unknown kind", with(heartbeat, 0, 7), "unknown message type"},
      {"a negative kind", with(with(heartbeat, 0, 0xFF), 3, 0xFF), "unknown message type"},
      {"a flag of 2", with(heartbeat, heartbeat.size() - 1, 2), "bool"},
      {"a touch flag of 2", with(sample, 21 + 104, 2), "bool"},
      {"a NaN attitude", sampleWith([](ControllerData& d) { d.attitude.x = std::nanf(""); }), "not finite"},
      {"an infinite rate",
       sampleWith([](ControllerData& d) { d.rotationRate.y = std::numeric_limits<float>::infinity(); }), "not finite"},
      {"a NaN compass time", sampleWith([](ControllerData& d) { d.magneticTimestamp = std::nan(""); }), "not finite"},
      {"an attitude of length 2", sampleWith([](ControllerData& d) {
         d.attitude = {0, 0, 0, 2};
       }),
       "length"},
      {"an attitude of length 0", sampleWith([](ControllerData& d) {
         d.attitude = {0, 0, 0, 0};
       }),
       "length"},
  };
  for (const Case& c : cases) {
    try {
      UDPMessageBase::ReadDatagram(c.bytes);
      ADD_FAILURE() << c.what << " was read";
    } catch (const LanWireError& e) {
      // The reason is compared too, so a case cannot pass by being refused for something else.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // Near unit length reads (a phone's float rounding).
  EXPECT_NO_THROW(UDPMessageBase::ReadDatagram(sampleWith([](ControllerData& d) { d.attitude = {0, 0, 0, 1.005f}; })));
}

// Up to 127 the count fits in one byte. 128 needs a second one, as 0x80 0x01, so that message is
// 16 + 2 + 128 = 146 bytes long.
TEST(LanMessages, NamesOfEveryLengthCountTheirBytesInSevenBitGroups) {
  for (size_t length : {0u, 1u, 127u, 128u, 256u}) {
    UDPMessageBase message(UDPMessageBase::MessageType::ServerDiscoveryMessage);
    message.app = std::string(length, 'a');
    const Bytes bytes = message.SerializeToBytes();
    EXPECT_EQ(bytes.size(), 16 + (length < 128 ? 1 : 2) + length);
    EXPECT_EQ(UDPMessageBase::ReadDatagram(bytes).app, message.app);
  }
  // Longer names than the link reads are refused.
  UDPMessageBase message(UDPMessageBase::MessageType::ServerDiscoveryMessage);
  message.app = std::string(LanReader::kMaxStringBytes + 1, 'a');
  EXPECT_THROW(UDPMessageBase::ReadDatagram(message.SerializeToBytes()), LanWireError);
}

TEST(LanMessages, EveryFuzzSeedReadsAndWritesBackTheSameBytes) {
  const std::filesystem::path folder = std::filesystem::path(engine::Resources::root()) / "fuzz/LanDatagram_fuzz";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(FuzzLanDatagram(bytes));
    ++seeds;
  }
  // Without this an empty folder would pass with nothing checked.
  EXPECT_GE(seeds, 6);
}

}  // namespace
