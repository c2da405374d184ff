// dictionary_gen SEED N M LETTERS LENGTH [crlf]: one dictionary on standard output: N entries
// (1 to 100005) with M translations in all (1 to 100005), spread at random (some entries get
// none, written as 0 or -1). Words are 0 to LENGTH (at most 40) characters drawn from the first
// LETTERS (1 to 63) of a fixed alphabet that mixes small and capital letters and the blank;
// lines longer than 15 characters are cut by the solver. Lines end in "\n", or "\r\n" with
// crlf.
//
// dictionary_gen valid SEED N M POOL LENGTH CHARS [exact]: a dictionary within the contest
// statement: N entries (1 to 100005) with M translations in all (1 to 100005), spread at random
// (some entries get none, written as 0). The translations are drawn from a pool of POOL words (1 to
// 100005), so the larger the pool, the more distinct words; the source words are drawn afresh.
// A word is 0 to LENGTH (at most 15) bytes of CHARS: "letters" (a, b and the blank, so words
// often begin with one another), "ascii" (every printable byte and the blank) or "utf8" (ASCII
// mixed with characters of two, three and four bytes; a word never holds a cut character); with
// exact, every word is LENGTH bytes long, so that telling two words apart takes a look at their
// bytes, not only at their lengths. LF line ends.
//
// dictionary_gen blanks SEED N M POOL LENGTH LAST: a dictionary within the contest statement, as
// valid makes it of letters (N, M and POOL as there; LENGTH 2 to 15), in which half the words
// end in one to three blanks, and whose last word, the test's last line, is LAST: "blank-ended"
// (one or more letters, then one or more blanks) or "all-blanks" (one to LENGTH blanks), so
// blanks at the very end of the input belong to a word.
//
// dictionary_gen random SEED SIZE: a small dictionary within the contest statement, for stress
// tests: up to SIZE + 1 entries and SIZE + 1 translations (SIZE 0 or more, held to the bounds),
// words of up to 15 bytes of letters, of ASCII or of UTF-8, often ending in blanks; its last
// word ends in blanks, is made only of blanks, is empty, or is a word like the others.
//
// SEED is 0 to 2^64 - 1. Same arguments, same bytes; any other arguments are refused with exit
// code 2 and nothing written. O(N + M + POOL).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "judging/arguments.hpp"
#include "judging/random.hpp"

namespace {

constexpr std::int64_t max_entries = 100005, max_translations = 100005;

// M translations spread over N entries: M drawn entries, each given one more.
std::vector<std::int64_t> spread(TestRandom& r, std::int64_t n, std::int64_t m) {
  std::vector<std::int64_t> counts(static_cast<std::size_t>(n), 0);
  for (std::int64_t i = 0; i < m; ++i) ++counts[static_cast<std::size_t>(r.between(0, n - 1))];
  return counts;
}

int legacy(int argc, char** argv) {
  static constexpr std::string_view alphabet =
      "abAB cdCDefghijklmnopqrstuvwxyzEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  judge::GeneratorArguments args(argc, argv,
                                 "SEED N M LETTERS LENGTH [crlf] | valid SEED N M POOL LENGTH "
                                 "letters|ascii|utf8 [exact] | blanks SEED N M POOL LENGTH "
                                 "blank-ended|all-blanks | random SEED SIZE");
  TestRandom r(args.seed("SEED"));
  const std::int64_t n = args.integer("N", 1, max_entries);
  const std::int64_t m = args.integer("M", 1, max_translations);
  const std::int64_t letters =
      args.integer("LETTERS", 1, static_cast<std::int64_t>(alphabet.size()));
  const std::int64_t length = args.integer("LENGTH", 0, 40);
  const std::string end = args.optional_word("crlf") ? "\r\n" : "\n";
  args.end();

  const auto counts = spread(r, n, m);
  const auto word = [&] {
    std::string w(static_cast<std::size_t>(r.between(0, length)), ' ');
    for (char& c : w) c = alphabet[static_cast<std::size_t>(r.between(0, letters - 1))];
    return w;
  };
  std::string out = std::to_string(n) + end;
  for (const std::int64_t k : counts) {
    out += word() + end;
    out += (k == 0 && r.chance(30) ? "-1" : std::to_string(k)) + end;
    for (std::int64_t j = 0; j < k; ++j) out += word() + end;
  }
  std::cout << out;
  return std::cout.flush() ? 0 : 1;
}

// Characters of more than one byte, as UTF-8: the smallest printable one of each length and a
// few larger ones (U+00A1, U+00E9, U+00FF, U+03A9, U+07FF, U+0800, U+20AC, U+4E2D, U+FFFD,
// U+10000, U+1F600, U+20000).
constexpr const char* wide_characters[] = {
    "\xc2\xa1",     "\xc3\xa9",         "\xc3\xbf",         "\xce\xa9",
    "\xdf\xbf",     "\xe0\xa0\x80",     "\xe2\x82\xac",     "\xe4\xb8\xad",
    "\xef\xbf\xbd", "\xf0\x90\x80\x80", "\xf0\x9f\x98\x80", "\xf0\xa0\x80\x80"};
constexpr std::int64_t wide_count = sizeof wide_characters / sizeof wide_characters[0];

// A word of exactly `bytes` bytes of the character set.
std::string make_word(TestRandom& r, std::size_t bytes, const std::string& chars) {
  std::string w;
  while (w.size() < bytes) {
    const std::size_t room = bytes - w.size();
    if (chars == "letters") {
      w += "ab "[r.between(0, 2)];
    } else if (chars == "ascii" || r.chance(40)) {
      w += static_cast<char>(r.between(32, 126));
    } else {
      const char* c = wide_characters[static_cast<std::size_t>(r.between(0, wide_count - 1))];
      if (std::strlen(c) <= room)
        w += c;
      else
        w += static_cast<char>(r.between(32, 126));
    }
  }
  return w;
}

// argv[1] is "valid"; the arguments after it are read.
int valid(int argc, char** argv) {
  std::vector<char*> rest(argv, argv + argc);
  rest.erase(rest.begin() + 1);
  judge::GeneratorArguments args(static_cast<int>(rest.size()), rest.data(),
                                 "valid SEED N M POOL LENGTH letters|ascii|utf8 [exact]");
  TestRandom r(args.seed("SEED"));
  const std::int64_t n = args.integer("N", 1, max_entries);
  const std::int64_t m = args.integer("M", 1, max_translations);
  const std::int64_t pool_size = args.integer("POOL", 1, max_translations);
  const std::int64_t length = args.integer("LENGTH", 0, 15);
  const std::string chars = args.word("CHARS", {"letters", "ascii", "utf8"});
  const bool exact = args.optional_word("exact");
  args.end();

  const auto word = [&] {
    return make_word(r, static_cast<std::size_t>(exact ? length : r.between(0, length)), chars);
  };
  std::vector<std::string> pool;
  for (std::int64_t i = 0; i < pool_size; ++i) pool.push_back(word());
  const auto counts = spread(r, n, m);
  std::string out = std::to_string(n) + '\n';
  for (const std::int64_t k : counts) {
    out += word() + '\n';
    out += std::to_string(k) + '\n';
    for (std::int64_t j = 0; j < k; ++j)
      out += pool[static_cast<std::size_t>(r.between(0, pool_size - 1))] + '\n';
  }
  std::cout << out;
  return std::cout.flush() ? 0 : 1;
}

// The arguments after argv[1], the kind's name, read with `usage`.
judge::GeneratorArguments kind_arguments(int argc, char** argv, std::vector<char*>& rest,
                                         const char* usage) {
  rest.assign(argv, argv + argc);
  rest.erase(rest.begin() + 1);
  return judge::GeneratorArguments(static_cast<int>(rest.size()), rest.data(), usage);
}

// A word of up to `length` bytes of `chars` that, with chance `percent`, ends in one to three
// blanks (as many as fit).
std::string word_with_blank_end(TestRandom& r, std::int64_t length, const std::string& chars,
                                int percent) {
  const auto bytes = static_cast<std::size_t>(r.between(0, length));
  if (bytes == 0 || !r.chance(percent)) return make_word(r, bytes, chars);
  const auto blanks = static_cast<std::size_t>(r.between(1, std::min<std::int64_t>(3, length)));
  const std::size_t kept = bytes - std::min(blanks, bytes);
  return make_word(r, kept, chars) + std::string(bytes - kept, ' ');
}

// A dictionary of `counts` entries: sources made by `source`, translations by `translation`, the
// last translation `last`; the last entry has at least one translation.
template <class Source, class Translation>
std::string dictionary(std::vector<std::int64_t> counts, Source source, Translation translation,
                       const std::string& last) {
  if (counts.back() == 0)
    for (auto& k : counts)
      if (k > 0) {
        --k;
        ++counts.back();
        break;
      }
  std::string out = std::to_string(counts.size()) + '\n';
  for (std::size_t i = 0; i < counts.size(); ++i) {
    out += source() + '\n';
    out += std::to_string(counts[i]) + '\n';
    for (std::int64_t j = 0; j < counts[i]; ++j)
      out += (i + 1 == counts.size() && j + 1 == counts[i] ? last : translation()) + '\n';
  }
  return out;
}

// A word of letters that ends in blanks: one or more letters, then one or more blanks, at most
// `length` (2 or more) bytes in all.
std::string blank_ended(TestRandom& r, std::int64_t length) {
  const std::int64_t letters = r.between(1, length - 1);
  std::string w(static_cast<std::size_t>(letters), 'a');
  for (char& c : w) c = "ab"[r.between(0, 1)];
  return w + std::string(static_cast<std::size_t>(r.between(1, length - letters)), ' ');
}

// argv[1] is "blanks".
int blanks(int argc, char** argv) {
  std::vector<char*> rest;
  auto args =
      kind_arguments(argc, argv, rest, "blanks SEED N M POOL LENGTH blank-ended|all-blanks");
  TestRandom r(args.seed("SEED"));
  const std::int64_t n = args.integer("N", 1, max_entries);
  const std::int64_t m = args.integer("M", 1, max_translations);
  const std::int64_t pool_size = args.integer("POOL", 1, max_translations);
  const std::int64_t length = args.integer("LENGTH", 2, 15);
  const std::string last_kind = args.word("LAST", {"blank-ended", "all-blanks"});
  args.end();

  const auto word = [&] { return word_with_blank_end(r, length, "letters", 50); };
  std::vector<std::string> pool;
  for (std::int64_t i = 0; i < pool_size; ++i) pool.push_back(word());
  const auto counts = spread(r, n, m);
  const std::string last = last_kind == "blank-ended"
                               ? blank_ended(r, length)
                               : std::string(static_cast<std::size_t>(r.between(1, length)), ' ');
  std::cout << dictionary(
      counts, word, [&] { return pool[static_cast<std::size_t>(r.between(0, pool_size - 1))]; },
      last);
  return std::cout.flush() ? 0 : 1;
}

// argv[1] is "random".
int random_dictionary(int argc, char** argv) {
  std::vector<char*> rest;
  auto args = kind_arguments(argc, argv, rest, "random SEED SIZE");
  TestRandom r(args.seed("SEED"));
  const std::int64_t size = args.integer("SIZE", 0, INT64_MAX);
  args.end();

  const std::int64_t n = r.between(1, std::min(size, max_entries - 1) + 1);
  const std::int64_t m = r.between(1, std::min(size, max_translations - 1) + 1);
  const std::int64_t pool_size = r.between(1, m);
  const std::int64_t length = r.between(2, 15);
  static const char* const character_sets[] = {"letters", "ascii", "utf8"};
  const std::string chars = character_sets[r.between(0, 2)];
  const auto word = [&] { return word_with_blank_end(r, length, chars, 40); };
  std::vector<std::string> pool;
  for (std::int64_t i = 0; i < pool_size; ++i) pool.push_back(word());
  const auto counts = spread(r, n, m);
  std::string last;
  switch (r.between(0, 3)) {
    case 0:
      last = blank_ended(r, length);
      break;
    case 1:
      last = std::string(static_cast<std::size_t>(r.between(1, length)), ' ');
      break;
    case 2:
      break;  // empty
    default:
      last = word();
  }
  std::cout << dictionary(
      counts, word, [&] { return pool[static_cast<std::size_t>(r.between(0, pool_size - 1))]; },
      last);
  return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view kind = argc > 1 ? argv[1] : "";
  if (kind == "valid") return valid(argc, argv);
  if (kind == "blanks") return blanks(argc, argv);
  if (kind == "random") return random_dictionary(argc, argv);
  return legacy(argc, argv);
}
