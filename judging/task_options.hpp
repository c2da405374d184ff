// A task's own options of its validator and checker, read by their mains (validator.hpp,
// checker.hpp) so that no task parses its command line itself: each `--NAME WORD`, given at
// most once, WORD one of the words the task allows (pawns: `--layout three|four`). Standard
// library only, C++17.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace judge {

// `--NAME WORD`, WORD one of `words` ("three|four").
struct TaskOption {
  std::string name;
  std::string words;

  std::string flag() const { return "--" + name; }

  bool allows(std::string_view word) const {
    std::size_t from = 0;
    while (from <= words.size()) {
      std::size_t bar = words.find('|', from);
      if (bar == std::string::npos) bar = words.size();
      if (std::string_view(words).substr(from, bar - from) == word) return true;
      from = bar + 1;
    }
    return false;
  }
};

using TaskOptions = std::vector<TaskOption>;

// " [--layout three|four]" for a usage line.
inline std::string options_usage(const TaskOptions& options) {
  std::string usage;
  for (const auto& option : options) usage += " [" + option.flag() + " " + option.words + "]";
  return usage;
}

// The words given for a task's options, by name.
class TaskArguments {
 public:
  std::optional<std::string> word(const std::string& name) const {
    const auto found = words_.find(name);
    if (found == words_.end()) return std::nullopt;
    return found->second;
  }
  bool has(const std::string& name) const { return words_.count(name) > 0; }
  void set(const std::string& name, const std::string& word) { words_[name] = word; }

 private:
  std::map<std::string, std::string> words_;
};

// The option `arg` names when it is one of `options` not given yet and its word follows
// (`has_word`); else nullptr, and the argument is left to the main's own.
inline const TaskOption* task_option_at(const TaskOptions& options, const TaskArguments& given,
                                        std::string_view arg, bool has_word) {
  if (!has_word) return nullptr;
  for (const auto& option : options)
    if (arg == option.flag() && !given.has(option.name)) return &option;
  return nullptr;
}

// Thrown by a reading that cannot go on without an option the command line left out (a pawns
// test whose numbers fit both layouts): the validator stops as it does for wrong arguments.
class UsageFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace judge
