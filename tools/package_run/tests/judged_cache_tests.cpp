// The cache of judged runs: keys that no two sequences of parts share, entries read back only
// whole and of their own key, --fresh taking nothing from it, and an exported submission's run
// taken under another time limit only where it ends the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver/files.hpp"
#include "tools/package_run/engine/judged_cache.hpp"
#include "tools/package_run/export/check/run.hpp"

namespace fs = std::filesystem;

namespace {

TEST(JudgedCache, KeysTellApartWhatReadsAlike) {
  const auto digest = [](std::string_view a, std::string_view b) {
    return judged::Key("k").add("x", a).add("x", b).digest();
  };
  EXPECT_EQ(digest("ab", "c"), digest("ab", "c"));
  EXPECT_NE(digest("ab", "c"), digest("a", "bc"));
  EXPECT_NE(digest("a\n", "b"), digest("a", "\nb"));
  EXPECT_NE(judged::Key("k").add("x", "1").digest(), judged::Key("j").add("x", "1").digest());
  EXPECT_NE(judged::Key("k").add("x", 0.5).digest(), judged::Key("k").add("x", 0.25).digest());
  EXPECT_EQ(judged::Key("k").digest().size(), 64u);

  // A program's bytes, not its name or time, decide; one that cannot be read is never kept.
  const fs::path dir = fs::temp_directory_path() / ("judged-key-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "a") << "program one";
  std::ofstream(dir / "b") << "program one";
  std::ofstream(dir / "c") << "program two";
  const auto of = [&](const char* name) {
    return judged::Key("k").add_file("program", (dir / name).string());
  };
  EXPECT_EQ(of("a").digest(), of("b").digest());
  EXPECT_NE(of("a").digest(), of("c").digest());
  EXPECT_TRUE(of("a").whole());
  EXPECT_FALSE(of("missing").whole());
  fs::remove_all(dir);
}

TEST(JudgedCache, AnEntryIsReadBackOnlyWholeAndUnderItsOwnKey) {
  const judged::Record record{{"verdict", "OK"}, {"answer", "1 2\n3\n"}, {"reason", ""}};
  const std::string digest = judged::Key("k").digest();
  const std::string text = judged::entry_text(digest, record);
  EXPECT_EQ(judged::parse_entry(text, digest), record);
  EXPECT_FALSE(judged::parse_entry(text, judged::Key("other").digest()));
  // A field's name is one word, or its entry could never be read back.
  EXPECT_THROW(judged::entry_text(digest, {{"wall seconds", "1"}}), std::logic_error);
  // Cut short anywhere, it is not read.
  for (std::size_t size = 0; size < text.size(); ++size)
    EXPECT_FALSE(judged::parse_entry(text.substr(0, size), digest)) << size;
  // A length that says more or less than the value holds, or no number at all.
  const struct {
    std::string from, to;
  } damages[] = {{"answer 6\n", "answer 60\n"},
                 {"answer 6\n", "answer 5\n"},
                 {"answer 6\n", "answer x\n"},
                 {"answer 6\n", "answer 18446744073709551617\n"},
                 {"verdict 2\n", "verdict\n"}};
  for (const auto& d : damages) {
    std::string damaged = text;
    damaged.replace(damaged.find(d.from), d.from.size(), d.to);
    EXPECT_FALSE(judged::parse_entry(damaged, digest)) << d.to;
  }
}

TEST(JudgedCache, KeepsWholeAndFreshTakesNothing) {
  const fs::path build = fs::temp_directory_path() / ("judged-store-" + std::to_string(::getpid()));
  Context ctx{.build = build};
  const judged::Key key = judged::Key("k").add("x", "1");
  EXPECT_FALSE(judged::lookup(ctx, key));
  judged::keep(ctx, key, {{"verdict", "WA"}});
  EXPECT_EQ(judged::lookup(ctx, key), (judged::Record{{"verdict", "WA"}}));
  Context fresh = ctx;
  fresh.fresh = true;
  EXPECT_FALSE(judged::lookup(fresh, key));
  // An entry damaged on disk is not read, and the next keep writes it whole again.
  const std::string digest = key.digest();
  const fs::path entry = build / "judged" / digest.substr(0, 2) / digest.substr(2);
  fs::resize_file(entry, fs::file_size(entry) - 2);
  EXPECT_FALSE(judged::lookup(ctx, key));
  judged::keep(ctx, key, {{"verdict", "OK"}});
  EXPECT_EQ(judged::lookup(ctx, key), (judged::Record{{"verdict", "OK"}}));
  fs::remove_all(build);
}

// A run that ended on its own is taken under any time limit it stays within (the legacy form
// times the accepted runs under a generous cap, and judges under the limit it derives from
// them); a run past the new limit, or one stopped at its own, is measured again.
TEST(JudgedCache, AnExportedRunIsTakenUnderAnotherLimitOnlyWhereItEndsTheSame) {
  const files::ScratchFolder build("judged-limits");
  const Context ctx{.build = build.path()};
  const auto submission = [&](const std::string& name, const std::string& body) {
    const fs::path path = build.path() / name;
    files::write_whole(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
    return export_check::Program{.name = "submissions/accepted/" + name + ".cpp", .binary = path};
  };
  const auto quick = submission("quick", "cat");
  // About a tenth of a second of CPU time, or more on a slow machine.
  const auto busy = submission("busy", "i=0; while [ $i -lt 100000 ]; do i=$((i+1)); done; cat");
  const auto endless = submission("endless", "while :; do :; done");
  const std::string in = "1 2\n", ans = "1 2\n";
  const export_check::CheckedTest test{.name = "secret/01", .in = &in, .ans = &ans};
  const auto judge = [&](const export_check::Program& program, double limit) {
    const long taken = judged::counts().taken;
    std::string failure;
    const auto run = export_check::judge_submission(
        program, test, {.limit = limit, .slow_cap = 2 * limit}, {}, failure, &ctx);
    EXPECT_EQ(failure, "");
    return std::pair{run.verdict, judged::counts().taken > taken};
  };
  using judge::Verdict;
  const struct {
    const export_check::Program* program;
    double limit;
    Verdict verdict;
    bool taken;
  } steps[] = {
      {&quick, 1, Verdict::accepted, false},
      {&quick, 60, Verdict::accepted, true},  // within both limits
      {&quick, 1, Verdict::accepted, true},
      {&busy, 60, Verdict::accepted, false},
      {&busy, 0.01, Verdict::too_slow, false},  // past the new limit: measured again
      {&endless, 0.2, Verdict::too_slow, false},
      {&endless, 0.1, Verdict::too_slow, false},  // a run stopped at a limit ends only there
      {&endless, 0.2, Verdict::too_slow, true},
  };
  for (const auto& s : steps) {
    const auto [verdict, taken] = judge(*s.program, s.limit);
    EXPECT_EQ(verdict, s.verdict) << s.program->name << " under " << s.limit;
    EXPECT_EQ(taken, s.taken) << s.program->name << " under " << s.limit;
  }
}

}  // namespace
