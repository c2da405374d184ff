/*
 * Turns a problem's metadata into problem.yaml text and back, in the current and the legacy form.
 * The readers collect faults instead of stopping at the first: each adds a message to the caller's
 * problems, keeps a default or empty value and goes on, so the returned struct means something
 * only together with that list. Only text that is not a YAML map ends the reading at once, with a
 * struct of defaults. legacy_yaml links the two forms by deriving a LegacyYaml from a ProblemYaml,
 * which write_legacy_yaml can then print.
 */
#include "tools/package_run/export/yaml.hpp"

#include <yaml-cpp/yaml.h>

#include <optional>
#include <set>
#include <sstream>

#include "driver/package_names.hpp"
#include "tools/package_run/export/time_multiplier.hpp"

namespace {

// problem.yaml's text as a map of keys; nothing, with the reason in `problems`, when it is not
// YAML or not a map.
std::optional<YAML::Node> load_map(const std::string& text, std::vector<std::string>& problems) {
  // Declared outside the try block because it is used after it. Empty text parses to a null node
  // without an exception, so it is the IsMap test that reports it.
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    problems.push_back(std::string("problem.yaml is not YAML: ") + e.what());
    return std::nullopt;
  }
  if (!root.IsMap()) {
    problems.push_back("problem.yaml is not a map of keys");
    return std::nullopt;
  }
  return root;
}

// Writes a number so that it reads as a float: 2 becomes "2.0", while 0.5 and 1e-05 already hold a
// "." or an "e" and stay as they are. The stream keeps six significant digits.
std::string seconds_text(double seconds) {
  std::ostringstream s;
  s << seconds;
  std::string text = s.str();
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// Built on the first call and shared by both readers. Names are compared exactly, so "CC BY" is
// not found.
const std::set<std::string>& licenses() {
  static const std::set<std::string> names{"unknown",  "public domain", "cc0",       "cc by",
                                           "cc by-sa", "educational",   "permission"};
  return names;
}

// A positive number of a map, or why not.
double positive(const YAML::Node& node, const std::string& key, double fallback,
                std::vector<std::string>& problems) {
  // A missing key is no fault: the fallback is returned without a message. A key that is there but
  // unusable gives the fallback and a message.
  if (!node[key]) return fallback;
  try {
    const double value = node[key].as<double>();
    // Zero, negative numbers and NaN fail this test and fall through to the same message as a
    // value that does not convert.
    if (value > 0) return value;
  } catch (const YAML::Exception&) {
  }
  problems.push_back("problem.yaml: " + key + " is not a positive number");
  return fallback;
}

}  // namespace

std::string write_problem_yaml(const ProblemYaml& yaml) {
  YAML::Emitter out;
  out << YAML::BeginMap;
  out << YAML::Key << "problem_format_version" << YAML::Value << "2025-09";
  out << YAML::Key << "name" << YAML::Value << yaml.name;
  out << YAML::Key << "uuid" << YAML::Value << yaml.uuid;
  // Authors and sources are gathered first, because each kind goes under a single key after the
  // loop; license and rights_owner are written as they are met. Other "about" keys are passed
  // over.
  std::vector<std::string> authors, sources;
  for (const auto& [key, text] : yaml.about) {
    if (key == "license") out << YAML::Key << "license" << YAML::Value << text;
    if (key == "rights-owner") out << YAML::Key << "rights_owner" << YAML::Value << text;
    if (key == "author") authors.push_back(text);
    if (key == "source") sources.push_back(text);
  }
  if (!authors.empty())
    out << YAML::Key << "credits" << YAML::Value << YAML::BeginMap << YAML::Key << "authors"
        << YAML::Value << authors << YAML::EndMap;
  // Only the first source is written, as legacy_yaml also does.
  if (!sources.empty())
    out << YAML::Key << "source" << YAML::Value << YAML::BeginMap << YAML::Key << "name"
        << YAML::Value << sources.front() << YAML::EndMap;
  out << YAML::Key << "limits" << YAML::Value << YAML::BeginMap;
  // Given to the emitter as text, so that seconds_text and not the emitter decides how the number
  // looks.
  out << YAML::Key << "time_limit" << YAML::Value << seconds_text(yaml.time_limit);
  if (yaml.memory > 0) out << YAML::Key << "memory" << YAML::Value << yaml.memory;
  out << YAML::EndMap;
  if (!yaml.validator_flags.empty())
    out << YAML::Key << "validator_flags" << YAML::Value << yaml.validator_flags;
  out << YAML::EndMap;
  // The emitter does not end its text with a line end, so one is added.
  return std::string(out.c_str()) + "\n";
}

ProblemYaml read_problem_yaml(const std::string& text, std::vector<std::string>& problems,
                              bool domjudge) {
  static const std::set<std::string> top{"problem_format_version",
                                         "name",
                                         "uuid",
                                         "type",
                                         "limits",
                                         "credits",
                                         "source",
                                         "license",
                                         "rights_owner",
                                         "keywords",
                                         "languages",
                                         "allow_file_writing",
                                         "constants",
                                         "version",
                                         "embargo_until"};
  static const std::set<std::string> limit_keys{"time_limit",
                                                "time_multipliers",
                                                "time_resolution",
                                                "memory",
                                                "output",
                                                "code",
                                                "compilation_time",
                                                "compilation_memory",
                                                "validation_time",
                                                "validation_memory",
                                                "validation_output",
                                                "validation_passes"};
  // Until a key is read, its field holds the struct's default, which is also what the early
  // returns below hand back.
  ProblemYaml yaml;
  const auto loaded = load_map(text, problems);
  if (!loaded) return yaml;
  // Read through a const reference: yaml-cpp's const operator[] only looks a key up and adds
  // nothing to the map, and a missing key gives a node that tests false.
  const YAML::Node& root = *loaded;
  // Gives "" both for a missing key and for a map or list, but adds a message only for the latter.
  // Whether a missing key is a fault is left to each use below.
  const auto scalar = [&](const YAML::Node& node, const std::string& key) -> std::string {
    if (node[key] && node[key].IsScalar()) return node[key].Scalar();
    if (node[key]) problems.push_back("problem.yaml: " + key + " is not a plain value");
    return "";
  };
  // Unknown keys are reported but do not stop the reading. validator_flags counts as known only
  // with domjudge, the same condition under which it is read below.
  for (const auto& entry : root)
    if (!top.count(entry.first.Scalar()) &&
        !(domjudge && entry.first.Scalar() == "validator_flags"))
      problems.push_back("problem.yaml: unknown key " + entry.first.Scalar());
  if (domjudge) yaml.validator_flags = scalar(root, "validator_flags");
  // The version is required here: a missing one reads as "" and is reported too.
  if (scalar(root, "problem_format_version") != "2025-09")
    problems.push_back("problem.yaml: problem_format_version is not 2025-09");
  // The name may be a map from language to text, of which the English entry is taken;
  // as<std::string>("") gives "" instead of throwing when that entry is not plain text. A map
  // without "en" goes to scalar, which reports it, and the empty name is then reported as well.
  if (root["name"] && root["name"].IsMap() && root["name"]["en"])
    yaml.name = root["name"]["en"].as<std::string>("");
  else
    yaml.name = scalar(root, "name");
  if (yaml.name.empty()) problems.push_back("problem.yaml: no name");
  yaml.uuid = scalar(root, "uuid");
  // Checked even when the key is missing, unlike in read_legacy_yaml, where the UUID is optional.
  if (!package_names::is_uuid(yaml.uuid))
    problems.push_back("problem.yaml: uuid '" + yaml.uuid +
                       "' is not a UUID (8-4-4-4-12 hexadecimal digits)");
  // The license is optional: without the key nothing is checked, and the value itself is not kept
  // in ProblemYaml.
  if (root["license"] && !licenses().count(scalar(root, "license")))
    problems.push_back("problem.yaml: license '" + scalar(root, "license") + "' is not one the " +
                       "format knows");
  if (const auto limits = root["limits"]) {
    if (!limits.IsMap()) {
      problems.push_back("problem.yaml: limits is not a map");
      // The lookups below need a map. limits is read last, so returning here loses none of the
      // other fields.
      return yaml;
    }
    for (const auto& entry : limits)
      if (!limit_keys.count(entry.first.Scalar()))
        problems.push_back("problem.yaml: unknown key limits." + entry.first.Scalar());
    yaml.time_limit = positive(limits, "time_limit", yaml.time_limit, problems);
    // The fallback 0 stands for "not stated". The cast drops any fraction, so 256.9 becomes 256.
    yaml.memory = static_cast<int>(positive(limits, "memory", 0, problems));
    if (const auto factors = limits["time_multipliers"]; factors && factors.IsMap()) {
      // The fallbacks 2 and 1.5 repeat the defaults of ProblemYaml, which apply when
      // time_multipliers is missing; change them in both places, or the two cases will differ.
      yaml.ac_to_time_limit = positive(factors, "ac_to_time_limit", 2, problems);
      yaml.time_limit_to_tle = positive(factors, "time_limit_to_tle", 1.5, problems);
    }
  }
  return yaml;
}

LegacyYaml legacy_yaml(const ProblemYaml& yaml) {
  // Fields not set here or in the loop keep the defaults of LegacyYaml, among them time_multiplier
  // 5, time_safety_margin 2 and no validator_flags. The current form's time limit has no field to
  // go to.
  LegacyYaml legacy{.name = yaml.name, .uuid = yaml.uuid, .memory = yaml.memory};
  for (const auto& [key, text] : yaml.about) {
    if (key == "license") legacy.license = text;
    if (key == "rights-owner") legacy.rights_owner = text;
    // Authors "A" and "B" become "A, B": the separator is added only once something is there. For
    // source the first non-empty text wins, while a repeated license or rights-owner replaces the
    // one before.
    if (key == "author") legacy.author += (legacy.author.empty() ? "" : ", ") + text;
    if (key == "source" && legacy.source.empty()) legacy.source = text;
  }
  return legacy;
}

std::string write_legacy_yaml(const LegacyYaml& yaml) {
  YAML::Emitter out;
  out << YAML::BeginMap;
  out << YAML::Key << "problem_format_version" << YAML::Value << "legacy";
  out << YAML::Key << "name" << YAML::Value << yaml.name;
  out << YAML::Key << "uuid" << YAML::Value << yaml.uuid;
  // Pairs each optional key with a pointer to its field, so that one loop can write them in this
  // order and skip the empty ones. The pointers refer to the caller's yaml and are used only
  // during this call.
  const std::pair<const char*, const std::string*> strings[] = {
      {"author", &yaml.author},
      {"source", &yaml.source},
      {"license", &yaml.license},
      {"rights_owner", &yaml.rights_owner}};
  for (const auto& [key, value] : strings)
    if (!value->empty()) out << YAML::Key << key << YAML::Value << *value;
  // Written in either case, so the output states its validation instead of leaning on a reader's
  // default.
  out << YAML::Key << "validation" << YAML::Value
      << (yaml.custom_validation ? "custom" : "default");
  if (!yaml.validator_flags.empty())
    out << YAML::Key << "validator_flags" << YAML::Value << yaml.validator_flags;
  out << YAML::Key << "limits" << YAML::Value << YAML::BeginMap;
  // multiplier_text and not seconds_text: six significant digits would turn 19.999999 into "20.0",
  // and the multiplier may lie just under a bound on purpose, so that the judge's rounding up does
  // not pass it.
  out << YAML::Key << "time_multiplier" << YAML::Value << multiplier_text(yaml.time_multiplier);
  out << YAML::Key << "time_safety_margin" << YAML::Value << seconds_text(yaml.time_safety_margin);
  if (yaml.memory > 0) out << YAML::Key << "memory" << YAML::Value << yaml.memory;
  // The first EndMap closes limits, the second the whole document.
  out << YAML::EndMap << YAML::EndMap;
  return std::string(out.c_str()) + "\n";
}

namespace {

// Every key of the legacy form's problem.yaml at its top is one the form knows.
void check_legacy_keys(const YAML::Node& root, std::vector<std::string>& problems) {
  // Differs from the current form's list: author, validation and grading are known here, credits
  // and languages are not, and validator_flags needs no switch.
  static const std::set<std::string> top{"problem_format_version",
                                         "type",
                                         "name",
                                         "uuid",
                                         "author",
                                         "source",
                                         "source_url",
                                         "license",
                                         "rights_owner",
                                         "limits",
                                         "validation",
                                         "validator_flags",
                                         "grading",
                                         "keywords"};
  for (const auto& entry : root)
    if (!top.count(entry.first.Scalar()))
      problems.push_back("problem.yaml: unknown key " + entry.first.Scalar() +
                         " in the legacy form");
}

// The legacy form's limits: the keys the form knows, and the time multiplier, safety margin and
// memory it reads.
void read_legacy_limits(const YAML::Node& limits, LegacyYaml& yaml,
                        std::vector<std::string>& problems) {
  if (!limits.IsMap()) {
    problems.push_back("problem.yaml: limits is not a map");
    // The multiplier, margin and memory then keep the values that yaml came with.
    return;
  }
  static const std::set<std::string> limit_keys{"time_multiplier",
                                                "time_safety_margin",
                                                "memory",
                                                "output",
                                                "code",
                                                "compilation_time",
                                                "compilation_memory",
                                                "validation_time",
                                                "validation_memory",
                                                "validation_output"};
  for (const auto& entry : limits)
    if (!limit_keys.count(entry.first.Scalar()))
      problems.push_back("problem.yaml: unknown key limits." + entry.first.Scalar() +
                         " in the legacy form");
  // The fallback is the field's present value, so a missing or unusable key leaves it unchanged.
  // Memory below falls back to 0, not stated.
  yaml.time_multiplier = positive(limits, "time_multiplier", yaml.time_multiplier, problems);
  yaml.time_safety_margin =
      positive(limits, "time_safety_margin", yaml.time_safety_margin, problems);
  yaml.memory = static_cast<int>(positive(limits, "memory", 0, problems));
}

}  // namespace

LegacyYaml read_legacy_yaml(const std::string& text, std::vector<std::string>& problems) {
  LegacyYaml yaml;
  const auto loaded = load_map(text, problems);
  if (!loaded) return yaml;
  const YAML::Node& root = *loaded;
  const auto scalar = [&](const std::string& key) -> std::string {
    if (root[key] && root[key].IsScalar()) return root[key].Scalar();
    if (root[key]) problems.push_back("problem.yaml: " + key + " is not a plain string");
    return "";
  };
  check_legacy_keys(root, problems);
  // The version is optional here: only one that is present and says something else is reported.
  // The type below is treated the same way.
  if (root["problem_format_version"] && scalar("problem_format_version") != "legacy")
    problems.push_back("problem.yaml: problem_format_version is not legacy");
  if (root["type"] && scalar("type") != "pass-fail")
    problems.push_back("problem.yaml: type is not pass-fail");
  yaml.name = scalar("name");
  if (yaml.name.empty()) problems.push_back("problem.yaml: no name");
  yaml.uuid = scalar("uuid");
  if (root["uuid"] && !package_names::is_uuid(yaml.uuid))
    problems.push_back("problem.yaml: uuid '" + yaml.uuid + "' is not a UUID");
  yaml.author = scalar("author");
  yaml.source = scalar("source");
  // A missing license counts as "unknown", which is in the set of known names and so passes the
  // check below.
  yaml.license = root["license"] ? scalar("license") : "unknown";
  if (!licenses().count(yaml.license))
    problems.push_back("problem.yaml: license '" + yaml.license + "' is not one the format knows");
  yaml.rights_owner = scalar("rights_owner");
  // Comes after author, source and rights_owner are read, since any one of the three is enough.
  // "cc by" with only an author passes; with none of them it is reported. "unknown" and "public
  // domain" need no owner.
  if (yaml.license != "unknown" && yaml.license != "public domain" && yaml.rights_owner.empty() &&
      yaml.author.empty() && yaml.source.empty())
    problems.push_back("problem.yaml: license " + yaml.license + " wants a rights_owner");
  const std::string validation = root["validation"] ? scalar("validation") : "default";
  if (validation != "default" && validation != "custom")
    problems.push_back("problem.yaml: validation '" + validation + "' is not default or custom");
  // A value that is neither word has been reported above and leaves this false, as "default" does.
  yaml.custom_validation = validation == "custom";
  yaml.validator_flags = scalar("validator_flags");
  if (const auto limits = root["limits"]) read_legacy_limits(limits, yaml, problems);
  return yaml;
}
