// The dictionary's ordering as first written: an exchange sort that makes all m(m - 1)/2
// comparisons, with the word order spelled out byte by byte. Quadratic; kept as the reference
// that the fast sort is checked against and measured beside.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "tasks/dictionary/dict_sol/dictionary.hpp"

// -1, 0 or 1: bytes compared as unsigned values; a word is smaller than every longer word
// that begins with it.
inline int literal_word_compare(const Word& a, const Word& b) {
  for (std::size_t i = 0; i < a.length() && i < b.length(); ++i) {
    const unsigned char x = a.byte(i), y = b.byte(i);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.length() == b.length()) return 0;
  return a.length() < b.length() ? -1 : 1;
}

inline void literal_exchange_sort(std::vector<Translation>& t) {
  const std::size_t m = t.size();
  for (std::size_t i = 0; i + 1 < m; ++i)
    for (std::size_t j = i + 1; j < m; ++j) {
      const int c = literal_word_compare(t[i].word, t[j].word);
      if (c > 0 || (c == 0 && t[i].origin > t[j].origin)) std::swap(t[i], t[j]);
    }
}
