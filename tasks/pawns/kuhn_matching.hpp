// Kuhn's method for a maximum bipartite matching between opponent pieces and the departure
// points that can take them: one depth-first augmenting-path search per left vertex, trying the
// candidates in increasing order. A search costs O(visited vertices * right/64) word operations;
// an explicit stack keeps a path through thousands of vertices off the call stack.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/lowest_set_bit.hpp"

namespace pawns {

// Gives exactly the matching of the recursive form
//   search(u): if u is visited, fail; mark u; for each candidate v of u in increasing order,
//              if v is free or search(owner[v]) succeeds, give v to u and succeed; else fail
// run with all visited flags cleared before every top-level search. Two things make it fast
// without changing a single step's outcome:
//  - the candidates are bit rows, and the right vertices whose holder is already visited are
//    masked out, so the next candidate that can lead anywhere is found a word at a time (the
//    recursive form tries each of them and fails at once);
//  - after a failed search the flags are kept: the matching is unchanged, and every vertex the
//    search visited can reach only matched vertices whose holders it also visited, so a search
//    entering any of them fails again without changing anything.
class KuhnMatching {
 public:
  // candidates[u]: the right vertices (0 to right_count - 1) that left vertex u may take, in
  // increasing order.
  KuhnMatching(const std::vector<std::vector<int>>& candidates, std::size_t right_count)
      : words_((right_count + 63) / 64),
        rows_(candidates.size() * words_, 0),
        blocked_(words_, 0),
        owner_(right_count, -1),
        partner_(candidates.size(), -1),
        visited_(candidates.size(), 0) {
    for (std::size_t u = 0; u < candidates.size(); ++u)
      for (std::size_t i = 0; i < candidates[u].size(); ++i) {
        const auto v = static_cast<std::size_t>(candidates[u][i]);
        assert(v < right_count && (i == 0 || candidates[u][i - 1] < candidates[u][i]));
        rows_[u * words_ + v / 64] |= std::uint64_t{1} << (v % 64);
      }
  }

  // Searches from u as the recursive form does after clearing the visited flags. Returns
  // whether the matching grew by one.
  bool search_from(int u) {
    if (matching_changed_) {
      std::fill(visited_.begin(), visited_.end(), 0);
      std::fill(blocked_.begin(), blocked_.end(), 0);
    }
    matching_changed_ = augment(u);
    return matching_changed_;
  }

  // owner()[v]: the left vertex that holds right vertex v, or -1.
  const std::vector<int>& owner() const { return owner_; }

 private:
  struct Frame {
    int left;
    int right;  // the candidate being tried, or -1 when the list is exhausted
  };

  void visit(int u) {
    visited_[static_cast<std::size_t>(u)] = 1;
    const int held = partner_[static_cast<std::size_t>(u)];
    if (held != -1)
      blocked_[static_cast<std::size_t>(held) / 64] |= std::uint64_t{1} << (held % 64);
  }

  // The first candidate v >= from of u that is free or held by an unvisited vertex, or -1.
  int next_candidate(int u, int from) const {
    const auto start = static_cast<std::size_t>(from);
    const std::uint64_t* row = rows_.data() + static_cast<std::size_t>(u) * words_;
    for (std::size_t w = start / 64; w < words_; ++w) {
      std::uint64_t bits = row[w] & ~blocked_[w];
      if (w == start / 64) bits &= ~std::uint64_t{0} << (start % 64);
      if (bits != 0)
        return static_cast<int>(w * 64 + static_cast<std::size_t>(lowest_set_bit(bits)));
    }
    return -1;
  }

  bool augment(int start) {
    if (visited_[static_cast<std::size_t>(start)]) return false;
    visit(start);
    stack_.assign(1, Frame{start, next_candidate(start, 0)});
    while (!stack_.empty()) {
      const Frame frame = stack_.back();
      if (frame.right == -1) {  // list exhausted: this level fails, its parent tries on
        stack_.pop_back();
        if (!stack_.empty())
          stack_.back().right = next_candidate(stack_.back().left, stack_.back().right + 1);
        continue;
      }
      const int holder = owner_[static_cast<std::size_t>(frame.right)];
      if (holder == -1) {  // free: every level of the path takes the vertex it is trying
        for (const Frame& f : stack_) {
          owner_[static_cast<std::size_t>(f.right)] = f.left;
          partner_[static_cast<std::size_t>(f.left)] = f.right;
        }
        return true;
      }
      visit(holder);  // unvisited, or the candidate would have been masked out
      stack_.push_back(Frame{holder, next_candidate(holder, 0)});
    }
    return false;
  }

  std::size_t words_;
  std::vector<std::uint64_t> rows_;     // candidate bits, words_ per left vertex
  std::vector<std::uint64_t> blocked_;  // right vertices whose holder is visited
  std::vector<int> owner_;              // right vertex -> left vertex, or -1
  std::vector<int> partner_;            // left vertex -> right vertex, or -1
  std::vector<char> visited_;
  std::vector<Frame> stack_;
  bool matching_changed_ = true;
};

}  // namespace pawns
