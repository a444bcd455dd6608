/*
 * Pins down the behaviour of the two engine collections that callers can observe: when storage
 * grows or is kept, which slots and nodes are reused, what enumeration sees while the list
 * changes, and how the sorts order ties. The linked list's sorts are run beside plain reference
 * versions, and both the resulting order and the iteration count must agree, because the broad
 * phase reports that count. Values carry tags so that equal keys can be told apart, and the quick
 * sort of large lists runs on a thread with a small stack to show that its depth stays bounded.
 */
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/ZbBetterList.h"
#include "physics/ZbLinkedList.h"

namespace {

using ZbPhysics::ZbBetterList;
using ZbPhysics::ZbLinkedList;

std::vector<int> Values(const ZbBetterList<int>& list) {
  std::vector<int> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Follows Next only, so it shows the forward order; tests that care about the Previous links check
// them separately.
template <class T>
std::vector<T> Values(const ZbLinkedList<T>& list) {
  std::vector<T> out;
  for (auto* n = list.First(); n != nullptr; n = n->Next) out.push_back(n->Value);
  return out;
}

TEST(ZbBetterListTest, GrowsBy32ThenDoublesAndNeverShrinksOnClear) {
  ZbBetterList<int> list;
  EXPECT_FALSE(list.hasStorage());
  EXPECT_EQ(list.capacity(), 0);
  struct Step {
    // The total number of elements reached, not the number added in this step.
    int adds;
    int capacity;
  };
  // Each boundary is tried from both sides: the 32nd element still fits and the 33rd doubles the
  // storage to 64, as the 65th does to 128.
  for (Step s : {Step{1, 32}, Step{32, 32}, Step{33, 64}, Step{64, 64}, Step{65, 128}, Step{129, 256}}) {
    while (list.Count() < s.adds) list.Add(list.Count());
    EXPECT_EQ(list.capacity(), s.capacity) << "after " << s.adds << " adds";
  }
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.capacity(), 256);
  list.Release();
  EXPECT_FALSE(list.hasStorage());
  EXPECT_EQ(list.Count(), 0);
}

TEST(ZbBetterListTest, TrimAndToArrayHandOutExactlyTheElements) {
  ZbBetterList<int> empty;
  EXPECT_TRUE(empty.ToArray().empty());
  EXPECT_FALSE(empty.hasStorage());
  empty.Add(1);
  empty.Clear();
  empty.Trim();
  EXPECT_FALSE(empty.hasStorage()) << "Trim of an empty list drops its storage";

  ZbBetterList<int> five;
  for (int i = 0; i < 5; ++i) five.Add(i * 10);
  std::span<int> array = five.ToArray();
  ASSERT_EQ(array.size(), 5u);
  EXPECT_EQ(five.capacity(), 5);
  array[2] = 99;  // the list's own storage, not a copy
  EXPECT_EQ(five[2], 99);
  // Twice 5 is only 10, so AllocateMore raises it to its minimum of 32. The elements move to new
  // storage, which leaves array pointing at freed memory; it must not be used from here on.
  five.Add(7);  // a full list grows from 5 to 32
  EXPECT_EQ(five.capacity(), 32);
  EXPECT_EQ(Values(five), (std::vector<int>{0, 10, 99, 30, 40, 7}));
}

TEST(ZbBetterListTest, PopRemoveAndRemoveAtResetTheSlotsTheyVacate) {
  // A shared value shows whether a vacated slot still holds it.
  auto shared = std::make_shared<int>(5);
  ZbBetterList<std::shared_ptr<int>> list;
  EXPECT_EQ(list.Pop(), nullptr) << "Pop of an empty list gives the default value";
  list.Add(shared);
  EXPECT_EQ(list.Pop(), shared);
  EXPECT_EQ(list.Count(), 0);
  // Only the local variable still owns the value: the pointer returned by Pop was a temporary that
  // died with its statement.
  EXPECT_EQ(shared.use_count(), 1) << "the popped slot is reset";

  auto other = std::make_shared<int>(6);
  list.Add(shared);
  list.Add(other);
  list.Add(shared);
  EXPECT_TRUE(list.Remove(shared));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], other);
  EXPECT_EQ(list[1], shared) << "only the first equal element goes";
  // One owner is the local variable and one is slot 1. A third would mean that the slot vacated at
  // the end had kept its copy.
  EXPECT_EQ(shared.use_count(), 2);
  EXPECT_FALSE(list.Remove(std::make_shared<int>(5))) << "equality is by reference";
  list.RemoveAt(2);
  EXPECT_EQ(list.Count(), 2) << "RemoveAt at Count changes nothing";
  // shared moves down over other, which releases the list's hold on other.
  list.RemoveAt(0);
  EXPECT_EQ(list[0], shared);
  EXPECT_EQ(other.use_count(), 1);
  EXPECT_TRUE(list.Contains(shared));
  EXPECT_FALSE(list.Contains(other));
}

TEST(ZbBetterListTest, InsertAppendsAtOrBeyondCountAndGrowsAFullListFirst) {
  ZbBetterList<int> list;
  // Index 5 in an empty list simply appends, giving 1. Then index 1 equals Count and appends 3,
  // index 1 puts 2 between them, and index 0 puts 0 in front.
  list.Insert(5, 1);
  list.Insert(1, 3);
  list.Insert(1, 2);
  list.Insert(0, 0);
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  while (list.Count() < 32) list.Add(list.Count());
  EXPECT_EQ(list.capacity(), 32);
  // The list is full, so it grows before shifting. Each element then moves up one slot, which
  // takes 31 from index 31 to index 32.
  list.Insert(0, -1);
  EXPECT_EQ(list.capacity(), 64);
  EXPECT_EQ(list[0], -1);
  EXPECT_EQ(list[32], 31);

  ZbBetterList<int> other;
  other.AddRange(nullptr);
  other.AddRange(&list);
  EXPECT_EQ(Values(other), Values(list));
}

TEST(ZbBetterListTest, BubbleSortIsStableAndEndsAscending) {
  struct Item {
    int key;
    int tag;
  };
  // The subtraction is fine for these small keys; keys far apart could overflow an int.
  auto byKey = [](const Item& a, const Item& b) { return a.key - b.key; };
  struct Case {
    const char* what;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"reversed", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}, {"ordered", {0, 1, 2, 3}}, {"one", {4}}, {"empty", {}},
      {"with ties", {3, 1, 3, 2, 1, 3, 0}},
  };
  for (const Case& c : cases) {
    ZbBetterList<Item> list;
    for (size_t i = 0; i < c.keys.size(); ++i) list.Add({c.keys[i], static_cast<int>(i)});
    list.Sort(byKey);
    for (int i = 1; i < list.Count(); ++i) {
      EXPECT_LE(list[i - 1].key, list[i].key) << c.what;
      if (list[i - 1].key == list[i].key) {
        // Tags were given in insertion order, so among equal keys they must still rise. Sort swaps
        // only when the comparison is greater than zero, which keeps ties in place.
        EXPECT_LT(list[i - 1].tag, list[i].tag) << c.what << ": not stable";
      }
    }
  }
  // A compare that never orders leaves the list alone after one pass.
  ZbBetterList<int> list;
  int compares = 0;
  for (int v : {3, 1, 2}) list.Add(v);
  list.Sort([&compares](int, int) {
    ++compares;
    return 0;
  });
  EXPECT_EQ(Values(list), (std::vector<int>{3, 1, 2}));
  // Three elements make two neighbouring pairs, and a pass without a swap ends the sort.
  EXPECT_EQ(compares, 2);
}

TEST(ZbBetterListTest, EnumerationVisitsWhatIsAddedAndSkipsWhatIsRemoved) {
  ZbBetterList<int> none;
  auto e0 = none.GetEnumerator();
  EXPECT_FALSE(e0.MoveNext());

  ZbBetterList<int> list;
  for (int v : {1, 2, 3}) list.Add(v);
  std::vector<int> seen;
  auto e = list.GetEnumerator();
  while (e.MoveNext()) {
    seen.push_back(e.Current());
    // At 1 the list becomes 1, 2, 3, 4. At 2 the 3 is removed, so index 2 now holds 4 and that is
    // visited next. Removing an element already visited would instead slide an unvisited one under
    // the current index, and it would be skipped.
    if (e.Current() == 1) list.Add(4);
    if (e.Current() == 2) list.Remove(3);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
  EXPECT_FALSE(e.MoveNext()) << "a finished enumeration stays finished";

  seen.clear();
  for (int v : list) seen.push_back(v);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
}

// Each EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process writes to stderr, so these tests also need engine::Log::Error to write there.
TEST(ZbBetterListDeathTest, IndexerIsCheckedAgainstCountNotCapacity) {
  ZbBetterList<int> list;
  list.Add(1);
  EXPECT_EQ(list[0], 1);
  // Slot 1 exists in the 32-slot storage but holds no element.
  EXPECT_DEATH({ [[maybe_unused]] int v = list[1]; }, "ZbBetterList index 1 is outside its 1 elements");
  EXPECT_DEATH({ list[-1] = 3; }, "ZbBetterList index -1 is outside its 1 elements");
  // Clear leaves the old 1 in slot 0 of the storage, yet the index check must already refuse it.
  list.Clear();
  EXPECT_DEATH({ [[maybe_unused]] int v = list[0]; }, "index 0 is outside its 0 elements");
}

TEST(ZbLinkedListTest, RemovedAndClearedNodesAreReusedFromTheSpareStack) {
  ZbLinkedList<int> list;
  list.AddLast(1);
  list.AddLast(2);
  list.AddLast(3);
  // This pointer stays usable after Remove, because the node goes onto the spare stack and is not
  // freed.
  auto* middle = list.First()->Next;
  list.Remove(middle);
  EXPECT_EQ(list.Buffer(), middle) << "the removed node is the top spare";
  EXPECT_EQ(list.Count(), 2);
  list.AddLast(4);
  EXPECT_EQ(list.nodesMade(), 3) << "the removed node is reused";
  EXPECT_EQ(list.Buffer(), nullptr);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(list.Last()->Value, 4);
  EXPECT_EQ(list.Last()->Previous->Value, 3);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  // Spares are chained through Previous, the last cleared node on top.
  int spares = 0;
  for (auto* n = list.Buffer(); n != nullptr; n = n->Previous) ++spares;
  EXPECT_EQ(spares, 3);
  EXPECT_EQ(list.Buffer()->Value, 4);
  for (int v : {7, 8, 9}) list.AddFirst(v);
  EXPECT_EQ(list.nodesMade(), 3);

  // Clear lays the nodes on the spares already there, as pushing them one by one would.
  ZbLinkedList<int> stacked;
  for (int v : {1, 2, 3}) stacked.AddLast(v);
  stacked.Remove(stacked.First()->Next);
  // Removing 2 made it the only spare. Clear then lays 1 and 3 on top in list order, so reading
  // from the top gives 3, 1, 2.
  stacked.Clear();
  std::vector<int> order;
  for (auto* n = stacked.Buffer(); n != nullptr; n = n->Previous) {
    order.push_back(n->Value);
    if (n->Previous != nullptr) {
      // Spares are linked both ways, and the top one has no Next.
      EXPECT_EQ(n->Previous->Next, n);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(stacked.Buffer()->Next, nullptr);
  EXPECT_EQ(Values(list), (std::vector<int>{9, 8, 7}));
  // The three spares went into 9, 8 and 7, so this is the first addition that has to make a new
  // node.
  list.AddLast(10);
  EXPECT_EQ(list.nodesMade(), 4);
}

struct IntComparer {
  int Compare(int a, int b) const { return a < b ? -1 : (a > b ? 1 : 0); }
};

// A value with a tag that tells equal keys apart, to compare unstable orders.
struct Tagged {
  int key = 0;
  int tag = 0;
  // Equality covers the tag as well, while TaggedComparer looks at the key alone. Comparing two
  // sorted lists therefore also compares how their ties were ordered.
  bool operator==(const Tagged&) const = default;
};
struct TaggedComparer {
  int Compare(const Tagged& a, const Tagged& b) const { return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0); }
};

// The quick sort as it would recurse on both sides, through the list's own partition step.
template <class T, class C>
void RecursiveQuickSort(ZbLinkedList<T>& list, ZbPhysics::ZbLinkedListNode<T>* l, ZbPhysics::ZbLinkedListNode<T>* h,
                        const C& comparer) {
  // Stops at ranges of one or no value. h is null when the pivot ended on the list's first node,
  // and l equals h->Next when one side of the pivot is empty, including past the last node, where
  // both are null.
  if (h == nullptr || l == h || l == h->Next) return;
  auto* p = list.Partition(l, h, comparer);
  RecursiveQuickSort(list, l, p->Previous, comparer);
  RecursiveQuickSort(list, p->Next, h, comparer);
}

TEST(ZbLinkedListTest, SortsCountTheirWorkAndLeaveEmptyListsAlone) {
  IntComparer comparer;
  ZbLinkedList<int> list;
  for (int v : {5, 4, 3}) list.AddLast(v);
  list.InsertionSort(comparer);
  EXPECT_EQ(Values(list), (std::vector<int>{3, 4, 5}));
  // 4 passes 5, then 3 passes both 5 and 4.
  EXPECT_EQ(list.sortIterations(), 6) << "three nodes plus three swaps";
  list.Clear();
  list.InsertionSort(comparer);
  // After an insertion sort of an empty list the counter still describes an earlier sort, whereas
  // QuickSort sets it to 0.
  EXPECT_EQ(list.sortIterations(), 6) << "an empty list keeps the last count";
  list.QuickSort(comparer);
  EXPECT_EQ(list.sortIterations(), 0);

  for (int i = 0; i < 50; ++i) list.AddLast(i);
  list.InsertionSort(comparer);
  EXPECT_EQ(list.sortIterations(), 50) << "an ordered list costs one step per node";

  ZbLinkedList<int> equal;
  for (int i = 0; i < 4; ++i) equal.AddLast(7);
  // Values equal to the pivot go to its left, so the pivot stays last. A list of equal values thus
  // splits as one-sidedly as an ordered one.
  EXPECT_EQ(equal.Partition(equal.First(), equal.Last(), comparer), equal.Last());
}

TEST(ZbLinkedListTest, QuickSortKeepsTheRecursiveOrderAndCount) {
  TaggedComparer comparer;
  std::mt19937 rng(11);
  for (int round = 0; round < 6; ++round) {
    const int n = 1 + round * 300;
    std::vector<Tagged> values;
    // Only 40 different keys for up to 1501 values, so ties are plentiful and any difference in
    // the order of partitioning shows in the tags.
    for (int i = 0; i < n; ++i) values.push_back({static_cast<int>(rng() % 40), i});
    if (round == 1) std::sort(values.begin(), values.end(), [](auto& a, auto& b) { return a.key < b.key; });
    ZbLinkedList<Tagged> mine;
    ZbLinkedList<Tagged> reference;
    for (const Tagged& v : values) {
      mine.AddLast(v);
      reference.AddLast(v);
    }
    mine.QuickSort(comparer);
    RecursiveQuickSort(reference, reference.First(), reference.Last(), comparer);
    EXPECT_EQ(Values(mine), Values(reference)) << n << " values";
    // Partition itself adds to the counter, and reference is a new list, so its total is the work
    // of the recursion alone.
    EXPECT_EQ(mine.sortIterations(), reference.sortIterations()) << n << " values";
  }
}

// Runs work on a thread with a small stack: a sort that recursed once per element would
// overflow it.
void OnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 128 KiB shared among 20000 levels would leave under 7 bytes for each, so recursing once per
  // element cannot fit.
  pthread_attr_setstacksize(&attr, 128 * 1024);
  pthread_t thread;
  auto call = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, call, const_cast<std::function<void()>*>(&work)), 0);
  // work is passed by address, so the thread has to finish before this function returns.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// The insertion sort as its swaps would run it: each value swapped towards the front past every
// greater one, one count per swap and one per node.
template <class T, class C>
int SwappingInsertionSort(std::vector<T>& values, const C& comparer) {
  int iterations = 0;
  for (size_t n = 0; n < values.size(); ++n) {
    // The strict comparison stops at an equal value, so ties keep their first order.
    for (size_t p = n; p > 0 && comparer.Compare(values[p - 1], values[p]) > 0; --p) {
      std::swap(values[p - 1], values[p]);
      ++iterations;
    }
    ++iterations;
  }
  return iterations;
}

TEST(ZbLinkedListTest, InsertionSortMovesValuesAsItsSwapsWould) {
  TaggedComparer comparer;
  std::mt19937 rng(5);
  struct Case {
    const char* name;
    int n;
    // Keys are drawn from 0 up to one less than this: 1 makes them all equal, and 12 among 200
    // values forces many ties.
    int keys;
    int disorder;  // 0 shuffled, 1 reversed, 2 nearly ordered
  };
  const Case cases[] = {{"one", 1, 4, 0},          {"shuffled with ties", 200, 12, 0},
                        {"reversed", 60, 1000, 1}, {"nearly ordered", 300, 1000, 2},
                        {"all equal", 40, 1, 0},   {"two", 2, 1000, 1}};
  for (const Case& c : cases) {
    std::vector<Tagged> values;
    for (int i = 0; i < c.n; ++i) values.push_back({static_cast<int>(rng() % c.keys), i});
    if (c.disorder == 1) {
      std::sort(values.begin(), values.end(), [](auto& a, auto& b) { return a.key > b.key; });
    } else if (c.disorder == 2) {
      std::sort(values.begin(), values.end(), [](auto& a, auto& b) { return a.key < b.key; });
      for (int i = 0; i + 1 < c.n; i += 7)
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(i) + 1]);
    }
    ZbLinkedList<Tagged> list;
    for (const Tagged& v : values) list.AddLast(v);
    std::vector<const void*> nodes;
    for (auto* n = list.First(); n != nullptr; n = n->Next) nodes.push_back(n);
    // Sorts values in place, so this must come after the list was filled from them; from here on
    // values holds the expected order.
    const int expectedIterations = SwappingInsertionSort(values, comparer);
    list.InsertionSort(comparer);
    EXPECT_EQ(Values(list), values) << c.name << ": the same order, ties in their first order";
    EXPECT_EQ(list.sortIterations(), expectedIterations) << c.name;
    std::vector<const void*> after;
    for (auto* n = list.First(); n != nullptr; n = n->Next) after.push_back(n);
    // Sorting writes other values into the same nodes, so a node pointer kept across a sort may
    // afterwards show a different value.
    EXPECT_EQ(after, nodes) << c.name << ": values move, nodes stay";
  }
}

TEST(ZbLinkedListTest, QuickSortOfALargeListNeedsNoDeepStack) {
  // Ordered and reversed input cost quadratic work (the pivot is the range's last value), so
  // they are sorted at a fifth of the size; one level per element would still need far more
  // than the small stack.
  constexpr int kCount = 100000;
  constexpr int kQuadratic = 20000;
  struct Case {
    const char* what;
    std::vector<int> values;
    long long iterations;  // -1: not checked
  };
  std::vector<int> ordered(kQuadratic);
  std::iota(ordered.begin(), ordered.end(), 0);
  std::vector<int> reversed(ordered.rbegin(), ordered.rend());
  std::vector<int> shuffled(kCount);
  std::iota(shuffled.begin(), shuffled.end(), 0);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  const long long n = kQuadratic;
  const Case cases[] = {
      // Partitions of n, n - 1, ..., 2 values, each costing its length.
      {"ordered", ordered, n * (n + 1) / 2 - 1},
      {"reversed", reversed, -1},
      {"shuffled", shuffled, -1},
  };
  for (const Case& c : cases) {
    ZbLinkedList<int> list;
    for (int v : c.values) list.AddLast(v);
    IntComparer comparer;
    // Only the sort runs on the small stack; the list is filled and read back on the test's own
    // thread.
    OnSmallStack([&] { list.QuickSort(comparer); });
    std::vector<int> sorted = Values(list);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << c.what;
    EXPECT_EQ(sorted.size(), c.values.size()) << c.what;
    EXPECT_GT(list.sortIterations(), 0) << c.what;
    if (c.iterations >= 0) {
      EXPECT_EQ(list.sortIterations(), c.iterations) << c.what;
    }
  }
  // The insertion sort of a nearly ordered large list (neighbours swapped here and there).
  ZbLinkedList<int> nearly;
  std::vector<int> v(kCount);
  std::iota(v.begin(), v.end(), 0);
  int swapped = 0;
  // The swapped pairs lie 97 apart and never overlap, so each leaves exactly one value out of
  // order.
  for (int i = 0; i + 1 < kCount; i += 97, ++swapped) std::swap(v[i], v[i + 1]);
  for (int x : v) nearly.AddLast(x);
  IntComparer comparer;
  nearly.InsertionSort(comparer);
  std::vector<int> sorted = Values(nearly);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  // One count per node plus one for each disturbed pair: 100000 + 1031.
  EXPECT_EQ(nearly.sortIterations(), kCount + swapped);
}

}  // namespace
