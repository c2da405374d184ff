// Output through one fixed block: small pieces are copied into the block and the stream gets
// the block in one write when it fills, so memory stays constant whatever the output size and
// the cost is one copy per byte plus one stream write per block.
#pragma once

#include <array>
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

// A piece of output of at most 32 bytes, stored in a full 32-byte slot so that putting it
// copies a constant number of bytes (two vector moves) whatever its length.
struct Piece {
  static constexpr std::size_t slot_size = 32;
  std::array<char, slot_size> bytes{};
  std::size_t size = 0;
};

// text must fit in a slot (a longer one is cut at the slot's size).
inline Piece piece_of(std::string_view text) {
  assert(text.size() <= Piece::slot_size);
  Piece piece;
  piece.size = text.size() < Piece::slot_size ? text.size() : Piece::slot_size;
  std::memcpy(piece.bytes.data(), text.data(), piece.size);
  return piece;
}

class BlockWriter {
 public:
  static constexpr std::size_t block_size = std::size_t{1} << 20;

  explicit BlockWriter(std::ostream& out) : out_(out), block_(block_size + Piece::slot_size) {}

  // False once a write to the stream has failed; nothing more is written after that.
  bool put(const Piece& piece) {
    if (used_ > block_size && !write_block()) return false;
    // The block keeps a whole slot free past block_size, so the full slot always fits.
    std::memcpy(block_.data() + used_, piece.bytes.data(), Piece::slot_size);
    used_ += piece.size;
    return true;
  }

  // Writes what is left and flushes the stream; false when any write failed.
  bool finish() {
    if (!write_block()) return false;
    errno = 0;
    if (!out_.flush()) {
      error_ = errno;
      return false;
    }
    return true;
  }

  // The system's error number of the failed write, 0 when it is not known.
  int error() const { return error_; }

 private:
  bool write_block() {
    if (!out_) return false;
    errno = 0;
    out_.write(block_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
    if (!out_) {
      error_ = errno;
      return false;
    }
    return true;
  }

  std::ostream& out_;
  std::vector<char> block_;
  std::size_t used_ = 0;
  int error_ = 0;
};
