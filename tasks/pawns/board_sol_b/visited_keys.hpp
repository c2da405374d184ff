// The set of position keys the exhaustive search has already expanded. It only grows and only
// answers "seen before?", so it is a flat open-addressing table (linear probing) split into 256
// shards by the top byte of the mixed key: growing copies one small shard at a time. A shard
// holds at most 4/5 of its slots and grows by half, so it has 1.25 to 1.9 slots per key; the
// shards' sizes are spread over one such step (32 to 47 slots at first), so they do not all grow
// at once and the table as a whole keeps 1.5 to 1.6 slots per key.
// Beside each key it can keep up to 24 bits of a second number, the high part of the position's
// exact key, so that a look-up can tell a key seen for the same position from one seen for
// another position that wrapped to the same key. A slot is 8 bytes (10 beyond 8 high bits): the
// shard's byte of the mixed key is implied by the shard, which frees room for the high part.
// Insert: amortised O(1).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

namespace pawns {

enum class KeyLookup {
  added,          // the key was new and is now held
  held,           // the key was held, with the same high part
  held_by_other,  // the key was held with another high part: two positions share the key
};

class VisitedKeys {
 public:
  static constexpr int max_high_bits = 24;

  // high_bits: how many low bits of each high part are kept and compared (0 to 24).
  explicit VisitedKeys(int high_bits = 0) : high_bits_(high_bits), wide_(high_bits > 8) {
    assert(high_bits >= 0 && high_bits <= max_high_bits);
  }

  // Inlined into the search's loop: the rare paths are out of line.
  [[gnu::always_inline]] KeyLookup insert(std::uint64_t key, std::uint32_t high = 0) {
    assert(high >> high_bits_ == 0);
    const std::uint64_t mixed = mix(key);
    const std::size_t index = static_cast<std::size_t>(mixed >> 56);
    Shard& shard = shards_[index];
    const std::uint64_t low = mixed & low_mask;
    // A word of 0 marks an empty slot, so the one key of the shard whose low part is 0 is kept
    // aside.
    if (low == 0) return insert_zero(index, high);
    if (shard.keys == shard.full) grow(index);
    std::uint64_t* const words = shard.words.get();
    for (std::size_t i = home(low, shard.slots);;) {
      const std::uint64_t word = words[i];
      if (word == 0) {
        words[i] = low | static_cast<std::uint64_t>(high & 0xff) << 56;
        if (wide_) shard.highs[i] = static_cast<std::uint16_t>(high >> 8);
        ++shard.keys;
        ++size_;
        return KeyLookup::added;
      }
      if ((word & low_mask) == low) {
        const std::uint32_t held_high = static_cast<std::uint32_t>(word >> 56) |
                                        (wide_ ? std::uint32_t{shard.highs[i]} << 8 : 0);
        return held_high == high ? KeyLookup::held : KeyLookup::held_by_other;
      }
      if (++i == shard.slots) i = 0;
    }
  }

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint64_t low_mask = (std::uint64_t{1} << 56) - 1;
  static constexpr std::size_t shard_count = 256;

  // What every look-up reads, kept small so that the shards share few cache lines.
  struct Shard {
    std::unique_ptr<std::uint64_t[]> words;  // low 56 bits of the mixed key, 8 of the high part
    std::unique_ptr<std::uint16_t[]> highs;  // the rest of the high part, when wide_
    std::uint32_t slots = 0;
    std::uint32_t keys = 0;  // held in words
    std::uint32_t full = 0;  // keys that make 4/5 of the slots: the next key grows the shard
  };

  // Base-3 keys of neighbouring positions differ in few digits; spread them over all 64 bits.
  // A bijection, so the mixed key stands for the key.
  static std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
  }

  // The first slot to probe: the top 32 of the 56 low bits, scaled to the shard's size.
  static std::size_t home(std::uint64_t low, std::size_t slots) {
    return static_cast<std::size_t>(((low >> 24) * slots) >> 32);
  }

  [[gnu::noinline]] KeyLookup insert_zero(std::size_t index, std::uint32_t high) {
    if (holds_zero_[index])
      return zero_high_[index] == high ? KeyLookup::held : KeyLookup::held_by_other;
    holds_zero_[index] = true;
    zero_high_[index] = high;
    ++size_;
    return KeyLookup::added;
  }

  [[gnu::noinline]] void grow(std::size_t index) {
    Shard& shard = shards_[index];
    const std::size_t old_slots = shard.slots;
    const std::unique_ptr<std::uint64_t[]> old_words = std::move(shard.words);
    const std::unique_ptr<std::uint16_t[]> old_highs = std::move(shard.highs);
    // 32 to 47 slots at first, by shard, then half as many again each time.
    const std::size_t slots = old_slots == 0 ? 32 + index / 16 : old_slots + old_slots / 2;
    if (slots > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("visited keys");
    shard.words.reset(new std::uint64_t[slots]());
    if (wide_) shard.highs.reset(new std::uint16_t[slots]());
    shard.slots = static_cast<std::uint32_t>(slots);
    shard.full = static_cast<std::uint32_t>(slots * 4 / 5);
    for (std::size_t from = 0; from < old_slots; ++from) {
      const std::uint64_t word = old_words[from];
      if (word == 0) continue;
      std::size_t i = home(word & low_mask, slots);
      while (shard.words[i] != 0)
        if (++i == slots) i = 0;
      shard.words[i] = word;
      if (wide_) shard.highs[i] = old_highs[from];
    }
  }

  std::array<Shard, shard_count> shards_{};
  std::size_t size_ = 0;
  std::array<bool, shard_count> holds_zero_{};
  std::array<std::uint32_t, shard_count> zero_high_{};
  int high_bits_;
  bool wide_;
};

}  // namespace pawns
