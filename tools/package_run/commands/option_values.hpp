// The checks of the values package_run's options take: each names what it wants and the value
// it got, and CLI11 puts the option's name before the message.
#pragma once

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

// A positive, finite number such as "2" or "0.5"; CLI11 names the option before the message.
inline const CLI::Validator positive_number(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      errno = 0;
      const double value = std::strtod(text.c_str(), &end);
      if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0)
        return "must be a positive number, not '" + text + "'";
      return "";
    },
    "POSITIVE");

// A number of programs to run at a time.
inline const CLI::Validator job_count(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      errno = 0;
      const long value = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end != '\0' || errno != 0 || value < 1 || value > 64)
        return "must be a whole number from 1 to 64, not '" + text + "'";
      return "";
    },
    "1..64");

// A folder's name, never an option the user meant as one ("--out --check" names no folder).
inline const CLI::Validator folder_name(
    [](std::string& text) -> std::string {
      if (text.empty()) return "must name a folder";
      if (text.starts_with("-")) return "needs a folder, not the option '" + text + "'";
      return "";
    },
    "DIR");
