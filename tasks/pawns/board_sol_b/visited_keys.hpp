// The set of position keys the exhaustive search has already expanded. It only grows and only
// answers "seen before?", so it is a flat open-addressing table of 64-bit keys (linear probing),
// split into 256 shards by the top bits of the hash: growing copies one small shard at a time, so
// memory stays near 8 bytes / load factor (0.4 to 0.8) per key. Insert: amortised O(1).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pawns {

class VisitedKeys {
 public:
  // Adds the key; false when it was already there.
  bool insert(std::uint64_t key) {
    // 0 marks an empty slot, so the key 0 (the empty board, or a wrapped sum) is kept aside.
    if (key == 0) {
      if (has_zero_) return false;
      has_zero_ = true;
      ++size_;
      return true;
    }
    const std::uint64_t hash = mix(key);
    Shard& shard = shards_[hash >> (64 - shard_bits)];
    // Keep the load at or below 4/5.
    if ((shard.size + 1) * 5 > shard.slots.size() * 4) grow(shard);
    const std::size_t mask = shard.slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      if (shard.slots[i] == key) return false;
      if (shard.slots[i] == 0) {
        shard.slots[i] = key;
        ++shard.size;
        ++size_;
        return true;
      }
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr int shard_bits = 8;
  static constexpr std::size_t first_shard_slots = 16;

  struct Shard {
    std::vector<std::uint64_t> slots;  // size is 0 or a power of two
    std::size_t size = 0;
  };

  // Base-3 keys of neighbouring positions differ in few digits; spread them over all 64 bits.
  static std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
  }

  static void grow(Shard& shard) {
    std::vector<std::uint64_t> old;
    old.swap(shard.slots);
    shard.slots.assign(old.empty() ? first_shard_slots : old.size() * 2, 0);
    const std::size_t mask = shard.slots.size() - 1;
    for (const std::uint64_t key : old) {
      if (key == 0) continue;
      std::size_t i = mix(key) & mask;
      while (shard.slots[i] != 0) i = (i + 1) & mask;
      shard.slots[i] = key;
    }
  }

  std::array<Shard, std::size_t{1} << shard_bits> shards_{};
  std::size_t size_ = 0;
  bool has_zero_ = false;
};

}  // namespace pawns
