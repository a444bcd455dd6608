#include "engine/Services.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"

namespace {

using engine::Services;

// Each instance writes its name into a shared list when it is dropped.
struct Probe {
  Probe(std::string name, std::vector<std::string>* drops) : name(std::move(name)), drops(drops) {}
  virtual ~Probe() { drops->push_back(name); }
  std::string name;
  std::vector<std::string>* drops;
};
struct DerivedProbe : Probe {
  using Probe::Probe;
};
struct OtherProbe : Probe {
  using Probe::Probe;
};

class ServicesTest : public engine::testing::EngineTest {
 protected:
  std::vector<std::string> drops;
  std::shared_ptr<Probe> Make(const char* name) { return std::make_shared<Probe>(name, &drops); }
};

TEST_F(ServicesTest, PutFindAndRemoveAreKeyedByTheNamedType) {
  EXPECT_EQ(Services::Find<Probe>(), nullptr);
  auto first = Make("first");
  Services::Put<Probe>(first);
  EXPECT_EQ(Services::Find<Probe>(), first);
  // Another type, even a subclass, is a key of its own.
  EXPECT_EQ(Services::Find<DerivedProbe>(), nullptr);
  EXPECT_EQ(Services::Find<OtherProbe>(), nullptr);

  // A subclass put as its base is found as the base.
  auto derived = std::make_shared<DerivedProbe>("derived", &drops);
  Services::Put<Probe>(derived);
  EXPECT_EQ(Services::Find<Probe>(), derived);
  EXPECT_TRUE(drops.empty());  // `first` is still held here
  first.reset();
  EXPECT_EQ(drops, (std::vector<std::string>{"first"}));

  auto other = std::make_shared<OtherProbe>("other", &drops);
  Services::Put<OtherProbe>(other);
  other.reset();
  derived.reset();
  EXPECT_EQ(Services::size(), 2u);

  Services::Remove<Probe>();
  EXPECT_EQ(Services::Find<Probe>(), nullptr);
  EXPECT_EQ(drops, (std::vector<std::string>{"first", "derived"}));
  ASSERT_NE(Services::Find<OtherProbe>(), nullptr);
  EXPECT_EQ(Services::Find<OtherProbe>()->name, "other");

  Services::Put<OtherProbe>(nullptr);  // null removes
  EXPECT_EQ(Services::Find<OtherProbe>(), nullptr);
  EXPECT_EQ(Services::size(), 0u);
  Services::Remove<OtherProbe>();  // removing what is not there does nothing
}

TEST_F(ServicesTest, AResetDropsEveryInstanceTheLatestPutFirst) {
  Services::Put<Probe>(Make("a"));
  Services::Put<OtherProbe>(std::make_shared<OtherProbe>("b", &drops));
  Services::Put<DerivedProbe>(std::make_shared<DerivedProbe>("c", &drops));
  Services::Put<Probe>(Make("a2"));  // replaces "a" and counts as the latest
  EXPECT_EQ(drops, (std::vector<std::string>{"a"}));

  engine::Runtime::Reset();
  EXPECT_EQ(drops, (std::vector<std::string>{"a", "a2", "c", "b"}));
  EXPECT_EQ(Services::size(), 0u);
  EXPECT_EQ(Services::Find<Probe>(), nullptr);
  EXPECT_EQ(Services::Find<OtherProbe>(), nullptr);
}

// Get answers what Find answers, at every change: nothing it answered survives the change.
TEST_F(ServicesTest, GetFollowsEveryPutRemoveAndReset) {
  EXPECT_EQ(Services::Get<Probe>(), nullptr);
  auto first = Make("first");
  Services::Put<Probe>(first);
  EXPECT_EQ(Services::Get<Probe>(), first.get());
  EXPECT_EQ(Services::Get<DerivedProbe>(), nullptr);

  // Through a base, the pointer is the base's (not the derived object's start).
  auto derived = std::make_shared<DerivedProbe>("derived", &drops);
  Services::Put<Probe>(derived);
  EXPECT_EQ(Services::Get<Probe>(), static_cast<Probe*>(derived.get()));
  Services::Put<Probe>(nullptr);
  EXPECT_EQ(Services::Get<Probe>(), nullptr);

  Services::Put<Probe>(first);
  Services::Put<OtherProbe>(std::make_shared<OtherProbe>("other", &drops));
  Services::Remove<Probe>();
  EXPECT_EQ(Services::Get<Probe>(), nullptr);
  ASSERT_NE(Services::Get<OtherProbe>(), nullptr);
  EXPECT_EQ(Services::Get<OtherProbe>()->name, "other");

  engine::Runtime::Reset();
  EXPECT_EQ(Services::Get<OtherProbe>(), nullptr);
  EXPECT_EQ(drops, (std::vector<std::string>{"other"}));
}

struct Counter {
  int value = 0;
};

TEST_F(ServicesTest, GetOrPutMakesOneInstanceUntilTheReset) {
  EXPECT_EQ(Services::Get<Counter>(), nullptr);
  Services::GetOrPut<Counter>().value = 3;
  EXPECT_EQ(Services::GetOrPut<Counter>().value, 3);
  EXPECT_EQ(Services::Find<Counter>().get(), &Services::GetOrPut<Counter>());
  EXPECT_EQ(Services::size(), 1u);

  engine::Runtime::Reset();
  EXPECT_EQ(Services::Get<Counter>(), nullptr);
  EXPECT_EQ(Services::GetOrPut<Counter>().value, 0);
}

// Its destructor uses the registry, as a service that asks another one for something would.
struct Neighbourly {
  Neighbourly(std::vector<std::string>* drops, bool& sawOther) : drops(drops), sawOther(sawOther) {}
  ~Neighbourly() {
    sawOther = Services::Find<OtherProbe>() != nullptr || Services::Get<OtherProbe>() != nullptr ||
               Services::Get<Neighbourly>() != nullptr;
    Services::Put<Probe>(std::make_shared<Probe>("made while dropping", drops));
  }
  std::vector<std::string>* drops;
  bool& sawOther;
};

TEST_F(ServicesTest, ADestructorMayUseTheRegistryAndWhatItPutsIsDroppedToo) {
  bool sawOther = true;
  Services::Put<OtherProbe>(std::make_shared<OtherProbe>("other", &drops));
  Services::Put<Neighbourly>(std::make_shared<Neighbourly>(&drops, sawOther));
  Services::Clear();
  EXPECT_FALSE(sawOther);  // everything leaves the registry before anything is dropped
  EXPECT_EQ(drops, (std::vector<std::string>{"other", "made while dropping"}));
  EXPECT_EQ(Services::size(), 0u);

  // Replacing an instance drops the old one outside the lock as well.
  Services::Put<Neighbourly>(std::make_shared<Neighbourly>(&drops, sawOther));
  Services::Put<Neighbourly>(nullptr);
  ASSERT_NE(Services::Find<Probe>(), nullptr);
  EXPECT_EQ(Services::Find<Probe>()->name, "made while dropping");
}

}  // namespace
