#pragma once

#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace ZbPhysics {

template <class T>
class ZbLinkedList;

// One node of a ZbLinkedList. The list owns it; Previous and Next only point at its neighbours.
template <class T>
class ZbLinkedListNode {
 public:
  T Value{};
  ZbLinkedListNode* Previous = nullptr;
  ZbLinkedListNode* Next = nullptr;
};

// A doubly linked list that keeps every node it ever made: removed and cleared nodes go on a
// stack of spare nodes (chained through Previous) and are taken again before a new one is made,
// so a list refilled each step allocates nothing once it has reached its largest size. Sorts
// move values between nodes, never the nodes themselves. Nodes come from blocks of the list's
// own, so neighbours tend to lie together in memory.
template <class T>
class ZbLinkedList {
 public:
  using Node = ZbLinkedListNode<T>;

  ZbLinkedList() = default;
  ZbLinkedList(const ZbLinkedList&) = delete;
  ZbLinkedList& operator=(const ZbLinkedList&) = delete;

  Node* First() const { return firstNode_; }
  Node* Last() const { return lastNode_; }
  int Count() const { return count_; }
  // The top of the spare-node stack.
  Node* Buffer() const { return lastBufferedNode_; }
  // Work of the last sort: partition steps and comparisons (saturating at the largest int).
  int sortIterations() const { return sortIterations_; }
  // Nodes made so far, in use or spare.
  int nodesMade() const { return nodesMade_; }

  // The top spare node, or a new one, holding value; its own links are the caller's to set.
  Node* GetNode(const T& value) {
    Node* node = lastBufferedNode_;
    if (node != nullptr) {
      lastBufferedNode_ = node->Previous;
      if (lastBufferedNode_ != nullptr) lastBufferedNode_->Next = nullptr;
    } else {
      node = MakeNode();
    }
    node->Value = value;
    return node;
  }

  static void AddNodeToEnd(Node*& end, Node* node) {
    node->Previous = end;
    node->Next = nullptr;
    if (end != nullptr) end->Next = node;
    end = node;
  }

  static void AddNodeToStart(Node*& start, Node* node) {
    node->Previous = nullptr;
    node->Next = start;
    if (start != nullptr) start->Previous = node;
    start = node;
  }

  void AddLast(const T& value) {
    Node* node = GetNode(value);
    AddNodeToEnd(lastNode_, node);
    if (node->Previous == nullptr) firstNode_ = node;
    ++count_;
  }

  void AddFirst(const T& value) {
    Node* node = GetNode(value);
    AddNodeToStart(firstNode_, node);
    if (node->Next == nullptr) lastNode_ = node;
    ++count_;
  }

  // Unlinks node from its neighbours; its own links stay as they were.
  Node* RemoveAndDetachNode(Node* node) {
    if (node->Previous != nullptr) node->Previous->Next = node->Next;
    if (node->Next != nullptr) node->Next->Previous = node->Previous;
    if (node == firstNode_) firstNode_ = node->Next;
    if (node == lastNode_) lastNode_ = node->Previous;
    --count_;
    return node;
  }

  // The node becomes the top spare.
  void Remove(Node* node) {
    RemoveAndDetachNode(node);
    AddNodeToEnd(lastBufferedNode_, node);
  }

  // Every node goes on the spare stack, the last one on top. The list's nodes are already
  // chained through Previous in that order, so the whole chain is laid on the stack at once: the
  // same stack as pushing them one by one from the first.
  void Clear() {
    if (firstNode_ != nullptr) {
      firstNode_->Previous = lastBufferedNode_;
      if (lastBufferedNode_ != nullptr) lastBufferedNode_->Next = firstNode_;
      lastNode_->Next = nullptr;
      lastBufferedNode_ = lastNode_;
    }
    firstNode_ = nullptr;
    lastNode_ = nullptr;
    count_ = 0;
  }

  static void SwapValue(Node* a, Node* b) {
    using std::swap;
    swap(a->Value, b->Value);
  }

  // One partition step over l..h with h's value as pivot: values not after it go to its left.
  // Returns the pivot's node.
  template <class Comparer>
  Node* Partition(Node* l, Node* h, const Comparer& comparer) {
    return PartitionCounted(l, h, comparer).pivot;
  }

  // Sorts the values of l..h. Each partition recurses into its smaller side and loops over the
  // larger one, so the stack stays within log2 of the range's length even where the work is
  // quadratic (an ordered or reversed range).
  template <class Comparer>
  void QuickSort(Node* l, Node* h, const Comparer& comparer) {
    while (h != nullptr && l != h && l != h->Next) {
      Split split = PartitionCounted(l, h, comparer);
      if (split.left <= split.right) {
        QuickSort(l, split.pivot->Previous, comparer);
        l = split.pivot->Next;
      } else {
        QuickSort(split.pivot->Next, h, comparer);
        h = split.pivot->Previous;
      }
    }
  }

  template <class Comparer>
  void QuickSort(const Comparer& comparer) {
    sortIterations_ = 0;
    QuickSort(firstNode_, lastNode_, comparer);
  }

  // Cheap for a nearly ordered list; an empty list keeps the last sort's count. A value out of
  // order is swapped towards the front past every greater one; it is held aside while the
  // greater ones move up one node each, which leaves the nodes as the swaps would.
  template <class Comparer>
  void InsertionSort(const Comparer& comparer) {
    if (firstNode_ == nullptr) return;
    sortIterations_ = 0;
    Node* n = firstNode_;
    while (n != nullptr) {
      Node* next = n->Next;
      Node* p = n->Previous;
      if (p != nullptr && comparer.Compare(p->Value, n->Value) > 0) {
        T moving = std::move(n->Value);
        Node* hole = n;
        do {
          hole->Value = std::move(p->Value);
          hole = p;
          p = p->Previous;
          CountIteration();
        } while (p != nullptr && comparer.Compare(p->Value, moving) > 0);
        hole->Value = std::move(moving);
      }
      CountIteration();
      n = next;
    }
  }

 private:
  struct Split {
    Node* pivot;
    long long left;   // nodes before the pivot in the range
    long long right;  // nodes after it
  };

  template <class Comparer>
  Split PartitionCounted(Node* l, Node* h, const Comparer& comparer) {
    const T pivot = h->Value;
    Node* i = l->Previous;
    long long left = 0;
    long long length = 1;
    CountIteration();
    for (Node* j = l; j != h; j = j->Next) {
      CountIteration();
      ++length;
      if (comparer.Compare(j->Value, pivot) <= 0) {
        i = i == nullptr ? l : i->Next;
        ++left;
        SwapValue(i, j);
      }
    }
    i = i == nullptr ? l : i->Next;
    SwapValue(i, h);
    return {i, left, length - left - 1};
  }

  void CountIteration() {
    if (sortIterations_ < INT_MAX) ++sortIterations_;
  }

  Node* MakeNode() {
    if (blocks_.empty() || usedInBlock_ == blockSize_) {
      blockSize_ = nodesMade_ < 32 ? 32 : nodesMade_;
      blocks_.push_back(std::make_unique<Node[]>(static_cast<size_t>(blockSize_)));
      usedInBlock_ = 0;
    }
    ++nodesMade_;
    return &blocks_.back()[usedInBlock_++];
  }

  Node* firstNode_ = nullptr;
  Node* lastNode_ = nullptr;
  int count_ = 0;
  Node* lastBufferedNode_ = nullptr;
  int sortIterations_ = 0;

  std::vector<std::unique_ptr<Node[]>> blocks_;
  int blockSize_ = 0;
  int usedInBlock_ = 0;
  int nodesMade_ = 0;
};

}  // namespace ZbPhysics
