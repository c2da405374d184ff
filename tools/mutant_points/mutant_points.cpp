/*
 * Parses a program with libclang and lists the small changes that can be made to its code. The
 * compile database gives the source and arguments; parse then picks the files that may change,
 * records their tokens, and lets Finder walk the syntax tree. The tree says what a piece of code
 * is, while the recorded tokens say where its bytes are, and a mutant is added only where both
 * fit. Last, the mutants are sorted and numbered, since an ordinal depends on the order in the
 * file.
 */
#include "tools/mutant_points/mutant_points.hpp"

#include <clang-c/CXCompilationDatabase.h>
#include <clang-c/Index.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace mutation {

namespace {

// Takes over the string: it is disposed of here, so a CXString must be passed only once. A null C
// string becomes an empty one.
std::string take(CXString s) {
  const char* c = clang_getCString(s);
  std::string text = c ? c : "";
  clang_disposeString(s);
  return text;
}

std::string read_file(const fs::path& path) {
  // Binary mode keeps carriage returns, so offsets into this text match the byte offsets that
  // libclang reports.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Token {
  CXTokenKind kind;
  std::string spelling;
  unsigned line = 0, column = 0;
};

// One mutable file: its text, its tokens by offset and its preprocessor lines.
struct SourceFile {
  std::string relative;
  std::string text;
  // Keyed by the offset of the first byte; comments are left out, so the neighbours of a token are
  // code.
  std::map<unsigned, Token> tokens;
  // Line numbers of directives, continuation lines included; add refuses mutants whose token
  // starts on one of them.
  std::set<unsigned> preprocessor_lines;

  // The token that starts at or after the offset.
  const std::pair<const unsigned, Token>* token_from(unsigned offset) const {
    // An offset inside a token yields the next token, not the one around it.
    const auto it = tokens.lower_bound(offset);
    return it == tokens.end() ? nullptr : &*it;
  }
  // The last token that starts before the offset.
  const std::pair<const unsigned, Token>* token_before(unsigned offset) const {
    auto it = tokens.lower_bound(offset);
    if (it == tokens.begin()) return nullptr;
    // Stepping back is valid because the first token was ruled out just above.
    return &*--it;
  }
};

// Fills the tokens and preprocessor lines from source.text, which must already hold the file's
// whole content.
void tokenize(CXTranslationUnit tu, CXFile file, SourceFile& source) {
  const CXSourceRange range = clang_getRange(
      clang_getLocationForOffset(tu, file, 0),
      clang_getLocationForOffset(tu, file, static_cast<unsigned>(source.text.size())));
  CXToken* tokens = nullptr;
  unsigned count = 0;
  clang_tokenize(tu, range, &tokens, &count);
  unsigned last_line = 0;
  for (unsigned i = 0; i < count; ++i) {
    const CXTokenKind kind = clang_getTokenKind(tokens[i]);
    unsigned line = 0, column = 0, offset = 0;
    clang_getSpellingLocation(clang_getTokenLocation(tu, tokens[i]), nullptr, &line, &column,
                              &offset);
    Token t{kind, take(clang_getTokenSpelling(tu, tokens[i])), line, column};
    // A directive: '#' first on its line; it runs on over lines that end with a backslash.
    if (kind == CXToken_Punctuation && t.spelling == "#" && line != last_line) {
      unsigned l = line;
      std::size_t start = offset;
      for (;;) {
        source.preprocessor_lines.insert(l);
        std::size_t end = source.text.find('\n', start);
        if (end == std::string::npos) break;
        std::size_t last = end;
        // Blanks and a carriage return after a backslash are passed over, so such a line still
        // counts as continued.
        while (last > start && (source.text[last - 1] == '\r' || source.text[last - 1] == ' '))
          --last;
        if (last == start || source.text[last - 1] != '\\') break;
        start = end + 1;
        ++l;
      }
    }
    // A comment does not count as the first thing on a line, so a '#' that follows one still
    // starts a directive.
    if (kind != CXToken_Comment) last_line = line;
    if (kind != CXToken_Comment) source.tokens.emplace(offset, std::move(t));
  }
  clang_disposeTokens(tu, tokens, count);
}

// An ordering comparison gets two changes, one that moves its boundary and one that negates it:
// "<" becomes "<=" and ">=". The other operators get a single counterpart. An operator without an
// entry yields no mutant.
const std::map<std::string, std::vector<std::string>> binary_changes = {
    {"<", {"<=", ">="}}, {"<=", {"<", ">"}}, {">", {">=", "<="}}, {">=", {">", "<"}},
    {"==", {"!="}},      {"!=", {"=="}},     {"&&", {"||"}},      {"||", {"&&"}},
    {"+", {"-"}},        {"-", {"+"}},       {"*", {"/"}},        {"/", {"*"}},
    {"%", {"/"}},        {"<<", {">>"}},     {">>", {"<<"}},      {"&", {"|"}},
    {"|", {"&"}},        {"^", {"|"}},       {"+=", {"-="}},      {"-=", {"+="}},
    {"*=", {"/="}},      {"/=", {"*="}},     {"%=", {"/="}},      {"<<=", {">>="}},
    {">>=", {"<<="}},    {"&=", {"|="}},     {"|=", {"&="}},      {"^=", {"|="}}};

// Shifts, bit operators and compound assignments all fall through to "arithmetic".
std::string kind_of_binary(const std::string& op) {
  static const std::set<std::string> relational = {"<", "<=", ">", ">=", "==", "!="};
  if (relational.count(op)) return "relational";
  if (op == "&&" || op == "||") return "logical";
  return "arithmetic";
}

// The replacements of an integer literal's value, its suffix kept; none when it does not parse.
std::vector<std::string> integer_changes(const std::string& spelling) {
  // Digit separators are dropped first, as from_chars would stop at them: "1'000u" is read as 1000
  // with suffix "u" and gives "1001u" and "999u".
  std::string digits;
  for (char c : spelling)
    if (c != '\'') digits += c;
  std::size_t end = digits.size();
  while (end > 0 && std::string("uUlLzZ").find(digits[end - 1]) != std::string::npos) --end;
  const std::string suffix = digits.substr(end);
  digits.resize(end);
  int base = 10;
  std::size_t start = 0;
  // More than two characters are required, so a bare prefix is not taken for a number.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    start = 2;
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) {
    base = 2;
    start = 2;
  } else if (digits.size() > 1 && digits[0] == '0') {
    base = 8;
    start = 1;
  }
  std::uint64_t value = 0;
  const char* first = digits.data() + start;
  const char* last = digits.data() + digits.size();
  const auto [ptr, error] = std::from_chars(first, last, value, base);
  // The whole text must be used up; a literal such as "1.5" or one beyond 64 bits gives no
  // changes.
  if (error != std::errc() || ptr != last) return {};
  std::vector<std::uint64_t> values;
  if (value == 0) {
    values = {1};
  } else if (value == 1) {
    values = {0, 2};
  } else {
    // The largest value gets no successor, which would wrap round to 0.
    if (value != UINT64_MAX) values.push_back(value + 1);
    values.push_back(value - 1);
  }
  std::vector<std::string> out;
  // Values are written in decimal whatever the base was: "0x10" gives "17" and "15".
  for (auto v : values) out.push_back(std::to_string(v) + suffix);
  return out;
}

// The statement as a report shows it: its first line, blanks squeezed, at most 40 bytes.
std::string statement_summary(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  std::string out;
  for (char c : line) {
    if (c == '\r' || c == '\t') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // A line of 41 bytes or more keeps 37 and gets three dots. The mark for further lines is added
  // after this cut and so comes on top of the 40.
  if (out.size() > 40) out = out.substr(0, 37) + "...";
  if (line.size() < text.size()) out += " ...";
  return out;
}

// A token as an anchor shows it: a blank inside it (a string literal's) becomes '~', and a
// long one is cut, so the id stays one short word.
std::string anchor_word(const std::string& spelling) {
  std::string out;
  for (const char c : spelling)
    out += c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ? '~' : c;
  // A word of 21 bytes or more keeps its first 18 and gets two dots.
  if (out.size() > 20) out = out.substr(0, 18) + "..";
  return out;
}

bool word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Tokens joined as the code reads them, without blanks: a '~' only where two words would run
// together ("return~a").
void append_token(std::string& out, const std::string& word) {
  // Only the two bytes that meet matter: "return" and "a" need the '~', while "a" and "(" do not.
  if (!out.empty() && !word.empty() && word_byte(out.back()) && word_byte(word.front())) out += '~';
  out += word;
}

// The changed token in braces with up to two tokens on either side, within its statement: a ';',
// a brace or a preprocessor line ends the context, so an edit of the next statement leaves it.
std::string token_anchor(const SourceFile& file, unsigned offset) {
  const auto at = file.tokens.find(offset);
  // Without a token at exactly this offset there is nothing to put in braces.
  if (at == file.tokens.end()) return "?";
  const auto ends_context = [&](std::map<unsigned, Token>::const_iterator it) {
    const std::string& s = it->second.spelling;
    return s == ";" || s == "{" || s == "}" || file.preprocessor_lines.count(it->second.line) > 0;
  };
  // Walks back at most two tokens, testing each before stepping on it. In "if (a < b)" the walk
  // from "<" reaches "(", and with the two tokens after it the anchor is "(a{<}b)".
  auto first = at;
  for (int k = 0; k < 2 && first != file.tokens.begin() && !ends_context(std::prev(first)); ++k)
    --first;
  std::string out;
  for (auto it = first; it != at; ++it) append_token(out, anchor_word(it->second.spelling));
  out += "{" + anchor_word(at->second.spelling) + "}";
  auto it = std::next(at);
  for (int k = 0; k < 2 && it != file.tokens.end() && !ends_context(it); ++k, ++it)
    append_token(out, anchor_word(it->second.spelling));
  return out;
}

// A removed statement's anchor: its first five tokens, then "..." when it has more.
std::string statement_anchor(const SourceFile& file, unsigned begin, unsigned end) {
  std::string out;
  int count = 0;
  for (auto it = file.tokens.lower_bound(begin); it != file.tokens.end() && it->first < end; ++it) {
    // The sixth token is never shown, it only proves that there is more: "a = b + c;" has six
    // tokens and becomes "a=b+c...".
    if (count++ == 5) {
      out += "...";
      break;
    }
    append_token(out, anchor_word(it->second.spelling));
  }
  return out;
}

// A declaration's name in a scope of an id: one word ("operator~bool"), an unnamed one
// "anonymous".
std::string scope_word(const std::string& spelling) {
  // libclang may spell an unnamed declaration as a text in parentheses rather than as an empty
  // one, so both forms are caught.
  if (spelling.empty() || spelling.front() == '(') return "anonymous";
  std::string out;
  for (const char c : spelling) out += c == ' ' || c == '\t' || c == '\n' ? '~' : c;
  return out;
}

bool is_class(CXCursorKind kind) {
  return kind == CXCursor_StructDecl || kind == CXCursor_ClassDecl || kind == CXCursor_UnionDecl ||
         kind == CXCursor_ClassTemplate || kind == CXCursor_ClassTemplatePartialSpecialization;
}

// Lambdas are not listed, so a mutant inside one takes the scope of the declaration around it.
bool is_function(CXCursorKind kind) {
  return kind == CXCursor_FunctionDecl || kind == CXCursor_CXXMethod ||
         kind == CXCursor_Constructor || kind == CXCursor_Destructor ||
         kind == CXCursor_ConversionFunction || kind == CXCursor_FunctionTemplate;
}

// The declaration's name qualified by the classes around it ("Board::solve"), however it is
// defined: inside its class or out of it.
std::string qualified_name(CXCursor c) {
  // The semantic parent is the class even for a method defined outside it. The climb stops at the
  // first parent that is not a class, so namespaces do not appear in the name.
  std::string name = scope_word(take(clang_getCursorSpelling(c)));
  for (CXCursor p = clang_getCursorSemanticParent(c);
       !clang_Cursor_isNull(p) && is_class(clang_getCursorKind(p));
       p = clang_getCursorSemanticParent(p))
    name = scope_word(take(clang_getCursorSpelling(p))) + "::" + name;
  return name;
}

// Walks the syntax tree and collects mutants. The files map must be complete before visit is
// called, because where looks every location up in it. The members constant, scopes and functions
// describe the cursor being visited, and visit restores them on its way out, so add can read them
// at any depth.
struct Finder {
  CXTranslationUnit tu;
  std::map<std::string, SourceFile> files;           // by absolute path
  std::vector<std::pair<unsigned, Mutant>> mutants;  // by the offset of the bytes changed
  std::set<std::string> seen;                        // file, offset and change of each mutant found
  bool constant = false;  // the cursor being visited may be evaluated by the compiler
  // The named declarations around the cursor being visited, innermost last, and how many of
  // them are functions.
  std::vector<std::string> scopes;
  // While this is above 0, a variable is local and opens no scope of its own.
  int functions = 0;

  // A null file means that the location cannot be mutated.
  struct Where {
    SourceFile* file = nullptr;
    unsigned offset = 0;
  };

  // Where the location lies, when it is in a mutable file and not made by a macro.
  Where where(CXSourceLocation location) {
    // Code written in place has the same spelling and expansion location. Code from a macro has
    // two different ones, and a change to the macro's text would alter each of its uses.
    CXFile file = nullptr, expansion_file = nullptr;
    unsigned offset = 0, expansion_offset = 0;
    clang_getSpellingLocation(location, &file, nullptr, nullptr, &offset);
    clang_getExpansionLocation(location, &expansion_file, nullptr, nullptr, &expansion_offset);
    if (!file || offset != expansion_offset || !clang_File_isEqual(file, expansion_file)) return {};
    // The lookup uses the name as libclang gives it, so the map's keys must be those names and not
    // canonical paths.
    const auto found = files.find(take(clang_getFileName(file)));
    if (found == files.end()) return {};
    return {&found->second, offset};
  }

  // The part of a mutant that says which bytes are replaced and by what; offsets are absolute in
  // the file.
  struct Site {
    unsigned begin = 0, end = 0;
    std::vector<std::pair<unsigned, unsigned>> holes;
    std::string form, original;
  };

  // Every mutant is recorded here. The offset must be the start of a token, which supplies the
  // line and column; otherwise, or on a directive's line, the call does nothing.
  void add(SourceFile& file, unsigned offset, std::string kind, std::string old_text,
           std::string new_text, Site site) {
    const Token* first = nullptr;
    if (const auto it = file.tokens.find(offset); it != file.tokens.end()) first = &it->second;
    if (!first || file.preprocessor_lines.count(first->line)) return;
    // An inverted return is anchored on its keyword, a removed statement on its own tokens.
    unsigned marked = offset;
    // For an inverted return the offset is that of the expression, while the anchor should mark
    // the keyword before it. If another token stands there, the expression's first token stays
    // marked.
    if (kind == "return")
      if (const auto* before = file.token_before(offset);
          before && before->second.spelling == "return")
        marked = before->first;
    std::string anchor = kind == "statement" ? statement_anchor(file, site.begin, site.end)
                                             : token_anchor(file, marked);
    // The ordinal keeps its default of 1 here; parse sets it once all mutants are sorted.
    Mutant m{.file = file.relative,
             .line = first->line,
             .column = first->column,
             .kind = std::move(kind),
             .old_text = std::move(old_text),
             .new_text = std::move(new_text),
             .site_begin = site.begin,
             .site_end = site.end,
             .holes = std::move(site.holes),
             .form = std::move(site.form),
             .original = std::move(site.original),
             .constant = constant,
             .scope = scopes.empty() ? "-" : scopes.back(),
             .anchor = std::move(anchor)};
    // The same change at the same place is kept once, however often the walk comes to it.
    if (seen.insert(m.file + ":" + std::to_string(offset) + ":" + m.change()).second)
      mutants.emplace_back(offset, std::move(m));
  }

  // A token mutant: the token at the offset must be of the kind and spelling expected.
  // The site, when not given, is the token alone.
  void add_token(SourceFile& file, unsigned offset, CXTokenKind kind, const std::string& spelling,
                 const std::string& replacement, const std::string& mutant_kind,
                 std::optional<Site> site = std::nullopt) {
    // Comparing the token's kind and spelling guards against a tree position that does not hold
    // the expected text.
    const auto it = file.tokens.find(offset);
    if (it == file.tokens.end() || it->second.kind != kind || it->second.spelling != spelling)
      return;
    const auto length = static_cast<unsigned>(spelling.size());
    if (!site) site = Site{offset, offset + length, {}, replacement, spelling};
    // An empty replacement is shown as "(removed)", so the change in the id does not end in
    // nothing.
    add(file, offset, mutant_kind, spelling, replacement.empty() ? "(removed)" : replacement,
        std::move(*site));
  }

  // Lists the direct children only; the recursion is left to visit. The callback is a plain
  // function pointer and cannot capture, so the vector goes through the data pointer.
  static std::vector<CXCursor> children(CXCursor c) {
    std::vector<CXCursor> out;
    clang_visitChildren(
        c,
        [](CXCursor child, CXCursor, CXClientData data) {
          static_cast<std::vector<CXCursor>*>(data)->push_back(child);
          return CXChildVisit_Continue;
        },
        &out);
    return out;
  }

  // The extent of a cursor as offsets in the file, when it lies wholly in it.
  bool extent(CXCursor c, const SourceFile& file, unsigned& begin, unsigned& end) {
    // Both ends must pass where, so an expression that begins or ends in a macro is refused. The
    // out parameters are set only on success.
    const CXSourceRange r = clang_getCursorExtent(c);
    const Where b = where(clang_getRangeStart(r)), e = where(clang_getRangeEnd(r));
    if (b.file != &file || e.file != &file || e.offset < b.offset) return false;
    begin = b.offset;
    end = e.offset;
    return true;
  }

  void binary(CXCursor c, SourceFile& file, bool overloaded) {
    std::vector<CXCursor> operands;
    if (overloaded) {
      // Only calls with two arguments have the shape of a binary operator; this rules out unary
      // ones.
      if (clang_Cursor_getNumArguments(c) != 2) return;
      operands = {clang_Cursor_getArgument(c, 0), clang_Cursor_getArgument(c, 1)};
    } else {
      // The operands of a built-in operator are its two child cursors, left one first.
      operands = children(c);
      if (operands.size() != 2) return;
    }
    unsigned begin = 0, lhs_end = 0, site_begin = 0, site_end = 0;
    if (!extent(operands[0], file, begin, lhs_end) || !extent(c, file, site_begin, site_end))
      return;
    // The operator is found by text, as the first token after the left operand. If that is not
    // punctuation with an entry in binary_changes, nothing is added.
    const auto* op = file.token_from(lhs_end);
    if (!op || op->second.kind != CXToken_Punctuation) return;
    const std::string& spelling = op->second.spelling;
    const auto changes = binary_changes.find(spelling);
    if (changes == binary_changes.end()) return;
    // Overloaded operators: only comparisons, whose changed forms still exist (stream << and
    // string + have no counterpart).
    if (overloaded && kind_of_binary(spelling) != "relational") return;
    const unsigned op_end = op->first + static_cast<unsigned>(spelling.size());
    // The operator must lie inside the site, or the two holes would have ends before their starts.
    if (site_begin > op->first || op_end > site_end) return;
    // The holes are everything on either side of the operator, and the parentheses keep each side
    // whole whatever the new operator's precedence. For "a < b" at offset 10 they are 10-12 and
    // 13-15, and the filled form reads "(a ) <= ( b)".
    for (const auto& to : changes->second)
      add_token(file, op->first, CXToken_Punctuation, spelling, to, kind_of_binary(spelling),
                Site{site_begin,
                     site_end,
                     {{site_begin, op->first}, {op_end, site_end}},
                     "(" + hole(0) + ") " + to + " (" + hole(1) + ")",
                     "(" + hole(0) + ") " + spelling + " (" + hole(1) + ")"});
  }

  // Looks for the operator at the first token of the expression and, failing that, at the last.
  void unary(CXCursor c, SourceFile& file) {
    unsigned begin = 0, end = 0;
    if (!extent(c, file, begin, end)) return;
    const auto* first = file.token_from(begin);
    const auto* last = file.token_before(end);
    if (!first || !last) return;
    // An empty list means an operator that is not changed, such as a dereference; a list holding
    // one empty string means that the operator is removed.
    const auto changes = [&](const std::string& op) -> std::vector<std::string> {
      if (op == "!" || op == "-" || op == "~") return {""};
      if (op == "++") return {"--"};
      if (op == "--") return {"++"};
      return {};
    };
    const auto* op = first;
    if (changes(first->second.spelling).empty()) op = last;  // postfix
    if (op->second.kind != CXToken_Punctuation) return;
    const std::string& spelling = op->second.spelling;
    const unsigned op_end = op->first + static_cast<unsigned>(spelling.size());
    for (const auto& to : changes(spelling)) {
      if (op == last && to.empty()) continue;  // a postfix operator is ++ or --
      // The operand is the hole: "!done" becomes " (done)" and "i++" becomes "(i)--".
      Site site{begin, end, {}, "", ""};
      if (op == first) {
        site.holes = {{op_end, end}};
        site.form = to + " (" + hole(0) + ")";
        site.original = spelling + " (" + hole(0) + ")";
      } else {
        site.holes = {{begin, op->first}};
        site.form = "(" + hole(0) + ")" + to;
        site.original = "(" + hole(0) + ")" + spelling;
      }
      add_token(file, op->first, CXToken_Punctuation, spelling, to, "unary", site);
    }
  }

  void returned_boolean(CXCursor c, SourceFile& file) {
    const auto kids = children(c);
    // A return without a value has no child and nothing to invert.
    if (kids.size() != 1) return;
    // The canonical type sees through aliases, so a typedef of bool counts as well.
    const CXType type = clang_getCanonicalType(clang_getCursorType(kids[0]));
    if (type.kind != CXType_Bool) return;
    unsigned begin = 0, end = 0;
    if (!extent(kids[0], file, begin, end)) return;
    const std::string expression = file.text.substr(begin, end - begin);
    if (expression == "true" || expression == "false") return;  // a constant mutant already
    // The site is the expression without the keyword, and all of it is one hole, so sites inside
    // it can still be changed on their own.
    add(file, begin, "return", "return", "return!",
        Site{begin, end, {{begin, end}}, "!(" + hole(0) + ")", hole(0)});
  }

  // Offers the removal of each direct statement of a block. Nested blocks get their own call from
  // visit, and a branch written without braces is not a child of a block, so it is not offered by
  // itself.
  void statements(CXCursor block, SourceFile& file, CXCursor parent) {
    const auto kids = children(block);
    const CXCursorKind parent_kind = clang_getCursorKind(parent);
    // Tells a function's outermost block from an inner one; a return that ends an inner block may
    // be removed.
    const bool body = parent_kind == CXCursor_FunctionDecl || parent_kind == CXCursor_CXXMethod ||
                      parent_kind == CXCursor_LambdaExpr ||
                      parent_kind == CXCursor_FunctionTemplate;
    for (std::size_t i = 0; i < kids.size(); ++i) {
      const CXCursorKind kind = clang_getCursorKind(kids[i]);
      // Removing a declaration would take its name from the statements after it, and a label or
      // case carries the target of a jump.
      if (kind == CXCursor_DeclStmt || kind == CXCursor_NullStmt || kind == CXCursor_CaseStmt ||
          kind == CXCursor_DefaultStmt || kind == CXCursor_LabelStmt ||
          (!clang_isStatement(kind) && !clang_isExpression(kind)))
        continue;
      // The last return of a function body: without it a value-returning function falls off
      // its end, which does not compile cleanly.
      if (kind == CXCursor_ReturnStmt && body && i + 1 == kids.size() && !children(kids[i]).empty())
        continue;
      unsigned begin = 0, end = 0;
      if (!extent(kids[i], file, begin, end)) continue;
      std::string text = file.text.substr(begin, end - begin);
      if (text.empty()) continue;
      unsigned length = end - begin;
      // An expression's extent stops before its semicolon, which is added here: "f(x)" of 4 bytes
      // becomes "f(x);" of 5, blanks before the semicolon included. Text that ends in a brace is
      // taken as it stands.
      if (text.back() != '}') {
        const auto* next = file.token_from(end);
        if (next && next->second.spelling == ";") length = next->first + 1 - begin;
      }
      // An empty block takes the statement's place, so the code around it still has a statement
      // there.
      add(file, begin, "statement", statement_summary(file.text.substr(begin, length)), "(removed)",
          Site{begin, begin + length, {{begin, begin + length}}, "{}", hole(0)});
    }
  }

  // Handles one cursor, then its children, with the scope and the constant mark set for them. A
  // cursor outside the mutable files adds nothing but is still descended into, as the root and
  // enclosing declarations may lie elsewhere.
  void visit(CXCursor c, CXCursor parent) {
    const CXCursorKind kind = clang_getCursorKind(c);
    const Where at = where(clang_getCursorLocation(c));
    if (at.file) {
      SourceFile& file = *at.file;
      switch (kind) {
        case CXCursor_BinaryOperator:
        case CXCursor_CompoundAssignOperator:
          binary(c, file, false);
          break;
        case CXCursor_CallExpr: {
          const std::string name = take(clang_getCursorSpelling(c));
          // An overloaded operator shows up as a call whose name starts with "operator". The name
          // alone proves little; binary still asks for two arguments and a comparison token
          // between them.
          if (name.rfind("operator", 0) == 0) binary(c, file, true);
          break;
        }
        case CXCursor_UnaryOperator:
          unary(c, file);
          break;
        case CXCursor_IntegerLiteral: {
          const auto it = file.tokens.find(at.offset);
          // The literal's text comes from the recorded token, so one that came out of a macro is
          // never reached.
          if (it == file.tokens.end() || it->second.kind != CXToken_Literal) break;
          for (const auto& to : integer_changes(it->second.spelling))
            add_token(file, at.offset, CXToken_Literal, it->second.spelling, to, "constant");
          break;
        }
        case CXCursor_CXXBoolLiteralExpr: {
          const auto it = file.tokens.find(at.offset);
          if (it == file.tokens.end()) break;
          const std::string& s = it->second.spelling;
          if (s == "true" || s == "false")
            add_token(file, at.offset, CXToken_Keyword, s, s == "true" ? "false" : "true",
                      "constant");
          break;
        }
        case CXCursor_ReturnStmt:
          returned_boolean(c, file);
          break;
        case CXCursor_CompoundStmt:
          // The parent is passed on because only it tells whether this block is a function's body.
          statements(c, file, parent);
          break;
        default:
          break;
      }
    }
    const bool outer = constant;
    // The mark is inherited: once a declaration is constant, everything inside it is, until the
    // old value is put back below.
    constant = constant || evaluated_by_compiler(c, kind);
    // A function, a class, a member or a variable outside a function names the scope of the
    // mutants inside it.
    const bool named = is_function(kind) || is_class(kind) || kind == CXCursor_FieldDecl ||
                       (kind == CXCursor_VarDecl && functions == 0);
    // A class or function inside a function still opens a scope; a local variable does not.
    if (named) {
      scopes.push_back(qualified_name(c));
      functions += is_function(kind) ? 1 : 0;
    }
    for (const CXCursor& child : children(c)) visit(child, c);
    if (named) {
      scopes.pop_back();
      functions -= is_function(kind) ? 1 : 0;
    }
    constant = outer;
  }

  // Whether code inside the declaration may be evaluated by the compiler.
  bool evaluated_by_compiler(CXCursor c, CXCursorKind kind) {
    // A member, an enumerator, a static assertion and a template parameter count as constant
    // without a look at their text.
    if (kind == CXCursor_FieldDecl || kind == CXCursor_EnumConstantDecl ||
        kind == CXCursor_StaticAssert || kind == CXCursor_NonTypeTemplateParameter)
      return true;
    if (kind != CXCursor_VarDecl && kind != CXCursor_FunctionDecl && kind != CXCursor_CXXMethod &&
        kind != CXCursor_FunctionTemplate && kind != CXCursor_Constructor)
      return false;
    // The declaration's head, up to its body or initializer.
    const Where at = where(clang_getRangeStart(clang_getCursorExtent(c)));
    if (!at.file) return false;
    const std::string& text = at.file->text;
    // The head ends at the first brace, equals sign or semicolon, so a "constexpr" inside the body
    // does not count. Without any of these the head is empty and the answer is no.
    const auto end = text.find_first_of("{=;", at.offset);
    const std::string head = text.substr(at.offset, end == std::string::npos ? 0 : end - at.offset);
    // This is a plain text search, so a longer word that contains one of these counts too.
    for (const char* word : {"constexpr", "consteval", "constinit"})
      if (head.find(word) != std::string::npos) return true;
    return false;
  }
};

struct IndexDeleter {
  void operator()(void* index) const { clang_disposeIndex(index); }
};
struct UnitDeleter {
  void operator()(CXTranslationUnit tu) const { clang_disposeTranslationUnit(tu); }
};

// Works on the text of the paths alone, so both must be canonical already. With folder "/p",
// "/p/a.cpp" gives "a.cpp" and passes, while "/q/a.cpp" gives "../q/a.cpp" and fails.
bool under(const fs::path& path, const fs::path& folder) {
  const auto rel = path.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
}

// args goes to libclang, compile goes unchanged into the resulting Program. Throws
// std::runtime_error when the source does not parse or a file cannot be read.
Program parse(const fs::path& root_in, const fs::path& source_in, std::vector<std::string> args,
              const std::vector<std::string>& compile) {
  const fs::path root = fs::weakly_canonical(root_in);
  const fs::path source = fs::weakly_canonical(source_in);
  // Declared before the translation unit and so destroyed after it, as the unit must not outlive
  // its index.
  std::unique_ptr<void, IndexDeleter> index(clang_createIndex(0, 0));
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, which must stay as they are until the parse is
  // over.
  for (const auto& a : args) argv.push_back(a.c_str());
  CXTranslationUnit raw = nullptr;
  const CXErrorCode error = clang_parseTranslationUnit2(index.get(), source.c_str(), argv.data(),
                                                        static_cast<int>(argv.size()), nullptr, 0,
                                                        CXTranslationUnit_None, &raw);
  if (error != CXError_Success || !raw) throw std::runtime_error("cannot parse " + source.string());
  std::unique_ptr<CXTranslationUnitImpl, UnitDeleter> tu(raw);
  for (unsigned i = 0; i < clang_getNumDiagnostics(raw); ++i) {
    CXDiagnostic d = clang_getDiagnostic(raw, i);
    const auto severity = clang_getDiagnosticSeverity(d);
    const std::string text =
        take(clang_formatDiagnostic(d, clang_defaultDiagnosticDisplayOptions()));
    clang_disposeDiagnostic(d);
    // Warnings are let through. An error stops the run, since libclang can still return a tree
    // with parts left out. The diagnostic is disposed of before the throw.
    if (severity >= CXDiagnostic_Error)
      throw std::runtime_error("the program does not parse: " + text);
  }

  Finder finder{.tu = raw};
  // Carries the list through the callback's data pointer. The CXFile handles belong to the
  // translation unit and are valid only as long as it is.
  struct Inclusions {
    const fs::path* root;
    std::vector<std::pair<std::string, CXFile>> files;
  } inclusions{&root, {}};
  clang_getInclusions(
      raw,
      [](CXFile included, CXSourceLocation*, unsigned, CXClientData data) {
        auto* inc = static_cast<Inclusions*>(data);
        inc->files.emplace_back(take(clang_getFileName(included)), included);
      },
      &inclusions);
  Program program{.compile = compile, .source = source.string()};
  for (const auto& [name, file] : inclusions.files) {
    const fs::path path = fs::weakly_canonical(name);
    // Files outside the root, such as system headers, and those in its "common" and "judging"
    // folders are parsed but never changed.
    if (!under(path, root) || under(path, root / "common") || under(path, root / "judging"))
      continue;
    SourceFile s{.relative = path.lexically_relative(root).string(), .text = read_file(path)};
    tokenize(raw, file, s);
    program.files.push_back(s.relative);
    // The key is libclang's own name for the file, the one where asks for; the canonical path
    // served only to choose it.
    finder.files.emplace(name, std::move(s));
  }
  finder.visit(clang_getTranslationUnitCursor(raw), clang_getTranslationUnitCursor(raw));
  std::sort(program.files.begin(), program.files.end());
  // Stable, so that mutants at one offset, such as "<=" and ">=" for one "<", keep the order in
  // which they were found.
  std::stable_sort(finder.mutants.begin(), finder.mutants.end(), [](const auto& a, const auto& b) {
    return a.second.file != b.second.file ? a.second.file < b.second.file : a.first < b.first;
  });
  // Sites of one anchor in one scope are told apart by their order in the file; the mutants of
  // one site share its ordinal.
  std::map<std::string, std::pair<unsigned, unsigned>> last;  // anchor: its last offset, ordinal
  for (auto& [offset, m] : finder.mutants) {
    // Line ends separate the parts, so that different triples do not run together into one key.
    const std::string key = m.file + '\n' + m.scope + '\n' + m.anchor;
    const auto [it, fresh] = last.try_emplace(key, offset, 1u);
    // The ordinal moves on only when the offset does: mutants of one anchor at offsets 40, 40 and
    // 90 get 1, 1 and 2. This relies on the sorting above.
    if (!fresh && it->second.first != offset) it->second = {offset, it->second.second + 1};
    m.ordinal = it->second.second;
    program.mutants.push_back(std::move(m));
  }
  return program;
}

}  // namespace

// The arguments come from the caller, so no compile database is needed and the program's compile
// line stays empty.
Program find_mutants_in_file(const fs::path& root, const fs::path& file,
                             const std::vector<std::string>& args) {
  return parse(root, file, args, {});
}

// Finds how the target is built, then parses its source with the same arguments. Only one source
// is taken per target: the first command that fits ends the search.
Program find_mutants(const fs::path& root, const fs::path& build, const std::string& target) {
  CXCompilationDatabase_Error error = CXCompilationDatabase_NoError;
  CXCompilationDatabase db = clang_CompilationDatabase_fromDirectory(build.c_str(), &error);
  if (error != CXCompilationDatabase_NoError)
    throw std::runtime_error("no compile database in " + build.string());
  CXCompileCommands commands = clang_CompilationDatabase_getAllCompileCommands(db);
  std::vector<std::string> args;
  std::string source;
  // Object files are expected in a folder named after the target with ".dir" added, as CMake lays
  // them out. The leading slash keeps "app" from matching "/myapp.dir/".
  const std::string marker = "/" + target + ".dir/";
  for (unsigned i = 0; i < clang_CompileCommands_getSize(commands) && source.empty(); ++i) {
    CXCompileCommand command = clang_CompileCommands_getCommand(commands, i);
    std::vector<std::string> words;
    for (unsigned j = 0; j < clang_CompileCommand_getNumArgs(command); ++j)
      words.push_back(take(clang_CompileCommand_getArg(command, j)));
    const auto o = std::find(words.begin(), words.end(), "-o");
    // A command without an output file, or whose object lies in another target's folder, is passed
    // over.
    if (o == words.end() || o + 1 == words.end() || o->find(marker) != std::string::npos ||
        (o + 1)->find(marker) == std::string::npos)
      continue;
    fs::path file = take(clang_CompileCommand_getFilename(command));
    // A relative name is meant from the command's own directory, not from where this program runs.
    if (file.is_relative())
      file = fs::path(take(clang_CompileCommand_getDirectory(command))) / file;
    source = file.string();
    // The compiler's own arguments, without the object file, the source and debug information.
    for (std::size_t j = 0; j < words.size(); ++j) {
      if (words[j] == "-o") {
        // Skips the object file's name as well as the option itself.
        ++j;
        continue;
      }
      if (words[j] == "-c" || words[j] == "-g" || words[j].starts_with("--driver-mode") ||
          words[j] == source)
        continue;
      args.push_back(words[j]);
    }
  }
  // Both handles are released before the check below can throw; the commands go first, as they
  // come from the database.
  clang_CompileCommands_dispose(commands);
  clang_CompilationDatabase_dispose(db);
  if (source.empty())
    throw std::runtime_error("the compile database of " + build.string() + " builds no " + target);
  // The first word is the compiler, which this libclang call does not expect among its arguments.
  // The full list still goes along, so that the written program can be compiled.
  const std::vector<std::string> parse_args(args.begin() + 1, args.end());
  return parse(root, source, parse_args, args);
}

}  // namespace mutation
