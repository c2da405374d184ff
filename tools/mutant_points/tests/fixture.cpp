// a < b in a comment is never mutated, nor 1 + 2 here
#include <string>
#define LIMIT (3 < 4)

bool less(int a, int b) { return a < b; }

int f(int x) {
  const char* text = "x + 1 == 2";
  int y = x + 1;
  if (y >= 10 && x != 0) y -= 2;
  y++;
  return -y + (text[0] == 'x' ? 0 : 1);
}

bool yes() { return true; }

std::string join(const std::string& a, const std::string& b) { return a < b ? a + b : b; }

int main() {
  return f(0) == 0 && less(1, 2) && LIMIT ? 0 : 1;
}
