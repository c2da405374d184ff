// The tasks' formats and the comparison over arbitrary bytes. Besides not crashing: a test that
// the strict reading takes with LF line ends is written back byte for byte by write_test, every
// reading of a test ends in a value or a ReadFault, and a text compared with itself is accepted
// under every comparison and every standard checker but yes-no, while the bytes split at their
// first NUL compare without a fault; an integer the decimal parser reads is its canonical text.
#include <cstdlib>
#include <string>
#include <vector>

#include "judging/compare.hpp"
#include "judging/standard_checkers.hpp"
#include "tasks/dictionary/format.hpp"
#include "tasks/pawns/format.hpp"
#include "tasks/solving/format.hpp"
#include "tasks/triangle/format.hpp"
#include "tests/fuzz/fuzz_bytes.hpp"

namespace {

template <class Read, class Write>
void round_trip(const std::string& text, Read read, Write write) {
  judge::Reader in(text, judge::Role::input, judge::LineEnds::lf);
  try {
    if (write(read(in)) != text) std::abort();
  } catch (const judge::ReadFault&) {
  }
}

// A standard checker's judgement of the output against the answer; faults go to their role.
judge::Judgement standard(const std::string& output, const std::string& answer,
                          const std::vector<std::string>& words) {
  std::string why;
  const auto rule = judge::standard_rule(words, why);
  if (!rule) std::abort();
  const judge::CheckerRules rules = judge::standard_checker_rules(*rule);
  judge::Reader in("1\n", judge::Role::input);
  judge::Reader out(output, judge::Role::output, judge::LineEnds::lf_or_crlf);
  judge::Reader ans(answer, judge::Role::answer, judge::LineEnds::lf_or_crlf);
  judge::Streams streams{in, out, ans, rules.comparison};
  auto check = [&](judge::Streams& s) { return judge::standard_check(s, *rule); };
  return judge::judge_streams(streams, rules, check);
}

template <class Read>
void lax(const std::string& text, Read read) {
  judge::Reader in(text, judge::Role::input, judge::LineEnds::lf_or_crlf);
  try {
    read(in);
  } catch (const judge::ReadFault&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text_of(data, size);
  round_trip(text, triangle_format::read_test, triangle_format::write_test);
  round_trip(text, solving_format::read_test, solving_format::write_test);
  round_trip(text, dictionary_format::read_test, dictionary_format::write_test);
  lax(text, solving_format::read_test_lax);
  lax(text, dictionary_format::read_test_lax);
  for (const auto layout : {pawns::Layout::three, pawns::Layout::four}) {
    round_trip(
        text, [layout](judge::Reader& in) { return pawns::read_test(in, layout); },
        [layout](const pawns::BoardInput& test) { return pawns::write_test(test, layout); });
    lax(text,
        [layout](judge::Reader& in) { return pawns::read_test(in, layout, pawns::Reading::lax); });
  }
  const std::size_t nul = text.find('\0');
  const std::string output = text.substr(0, nul);
  const std::string answer = nul == std::string::npos ? "" : text.substr(nul + 1);
  for (const bool space : {false, true})
    for (const bool letter_case : {false, true}) {
      const judge::Comparison how{letter_case, space};
      // An answer's item longer than the comparison keeps is a fault of the answer.
      if (size <= judge::Reader::default_keep &&
          judge::compare_texts(text, text, how).verdict != judge::accepted)
        std::abort();
      try {
        judge::compare_texts(output, answer, how);
      } catch (const judge::ReadFault&) {
      }
    }
  for (const std::vector<std::string>& rule :
       {std::vector<std::string>{"tokens"}, {"lines"}, {"yes-no"}, {"numbers", "1e-6"}}) {
    standard(output, answer, rule);
    if (rule[0] != "yes-no" && size <= 4096 &&
        standard(text, text, rule).verdict != judge::accepted)
      std::abort();
  }
  const std::string token = output.substr(0, 24);
  const judge::Decimal decimal = judge::read_decimal(token);
  if (decimal.form == judge::DecimalForm::integer &&
      judge::Reader::canonical_decimal(token).form == judge::DecimalForm::integer &&
      std::to_string(decimal.value) != token)
    std::abort();
  return 0;
}
