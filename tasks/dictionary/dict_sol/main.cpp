// dict_sol: the inverted dictionary, from standard input to standard output.
#include <iostream>
#include <new>

#include "tasks/dictionary/dict_sol/dict_sol.hpp"

int main(int argc, char** argv) {
  // Unsynchronised streams read and write through their own large buffers.
  std::ios::sync_with_stdio(false);
  const std::string_view name = argc > 0 ? program_file_name(argv[0]) : "dict_sol";
  try {
    return solve_dictionary(std::cin, std::cout, std::cerr, name);
  } catch (const std::bad_alloc&) {
    std::cerr << name << ": out of memory\n";
  } catch (const std::ios_base::failure&) {
    // The stream buffer reports a failed read (standard input is a folder, say) this way.
    std::cerr << name << ": cannot read standard input\n";
  }
  return 1;
}
