/*
 * Cuts SQL text into tokens and rewrites or inspects it token by token. The tokens cover the input
 * without gaps, so whatever a caller does not replace is copied out exactly as it was written.
 * TranslateJetSql makes one pass, looking past blanks to the neighbouring tokens to choose each
 * replacement, while SingleName and WithRowid use the same tokens to classify a statement. Token
 * texts are views into the caller's string, which must outlive them. The grammar is not checked
 * here.
 */
#include "dao/JetSql.h"

#include <cctype>
#include <vector>

#include "vb/Convert.h"

namespace dao::detail {

namespace {

// Text is '...' and JetText is "..."; Name is a name in brackets or backquotes. All three keep
// their quotes. Blank covers comments as well as white space, and numbers and operators are Other.
enum class Kind { Word, Name, Text, JetText, Parameter, Open, Close, Blank, Other };

struct Token {
  Kind kind;
  std::string_view text;
  // Both parentheses of a pair carry the depth outside them: in "a (b)" the tokens a, ( and ) have
  // depth 0 and b has 1.
  int depth;  // parentheses around the token
};

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one word. The cast matters because
// isalpha is undefined for negative values.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool IsWordPart(char c) { return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }

// The end of a quoted part starting at `start` (its closing quote included),
// npos when it is never closed; a doubled closing quote stands for one quote
// and does not end it.
size_t QuotedEnd(std::string_view sql, size_t start, char close) {
  size_t i = start + 1;
  while (i < sql.size()) {
    if (sql[i] == close) {
      // Brackets know no doubling: a name ends at its first "]".
      if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return std::string_view::npos;
}

std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  int depth = 0;
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    size_t end = i + 1;
    Kind kind = Kind::Other;
    if (std::isspace(static_cast<unsigned char>(c))) {
      while (end < sql.size() && std::isspace(static_cast<unsigned char>(sql[end]))) ++end;
      kind = Kind::Blank;
    } else if (c == '-' && sql.substr(i, 2) == "--") {
      end = sql.find('\n', i);
      end = end == std::string_view::npos ? sql.size() : end;
      kind = Kind::Blank;
    } else if (c == '/' && sql.substr(i, 2) == "/*") {
      end = sql.find("*/", i + 2);
      end = end == std::string_view::npos ? sql.size() : end + 2;
      kind = Kind::Blank;
    } else if (c == '[' || c == '`' || c == '\'' || c == '"') {
      end = QuotedEnd(sql, i, c == '[' ? ']' : c);
      kind = c == '\'' ? Kind::Text : c == '"' ? Kind::JetText : Kind::Name;
      if (end == std::string_view::npos) end = sql.size(), kind = Kind::Other;  // left for SQLite to refuse
    } else if (c == '?') {
      while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) ++end;
      kind = end == i + 1 ? Kind::Parameter : Kind::Other;  // ?NNN keeps its own number
    } else if (IsWordStart(c)) {
      while (end < sql.size() && IsWordPart(sql[end])) ++end;
      kind = Kind::Word;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '.')) ++end;
    } else if (c == '(') {
      kind = Kind::Open;
    } else if (c == ')') {
      kind = Kind::Close;
      --depth;
    }
    tokens.push_back({kind, sql.substr(i, end - i), depth});
    if (kind == Kind::Open) ++depth;
    i = end;
  }
  return tokens;
}

// The next token after `i` that is not blank, or nullptr.
const Token* NextSignificant(const std::vector<Token>& tokens, size_t i) {
  for (++i; i < tokens.size(); ++i)
    if (tokens[i].kind != Kind::Blank) return &tokens[i];
  return nullptr;
}

// The index of the token before `i` that is not blank; npos when none.
size_t PreviousSignificant(const std::vector<Token>& tokens, size_t i) {
  while (i-- > 0)
    if (tokens[i].kind != Kind::Blank) return i;
  return std::string_view::npos;
}

// When tokens[i] is the "-" of a literal -1 that follows "<field> =" or
// "<field> <>" for a Yes/No field: the index of its "1"; 0 otherwise.
size_t JetTrueEnd(const std::vector<Token>& tokens, size_t i, const IsYesNoField& isYesNo) {
  // Answering 0 for "no" is unambiguous, since a field, an operator and the minus must stand
  // before the "1". In "bSized = -1" the tokens are bSized, blank, =, blank, - and 1, so the
  // answer is 5.
  if (!isYesNo || tokens[i].text != "-") return 0;
  const Token* one = NextSignificant(tokens, i);
  // A number is one token with its digits and decimals, so -10 and -1.5 do not match.
  if (!one || one->text != "1") return 0;
  size_t op = PreviousSignificant(tokens, i);
  if (op == std::string_view::npos) return 0;
  const auto glued = [&](size_t at, std::string_view text) { return at > 0 && tokens[at - 1].text == text; };
  if (tokens[op].text == "=") {
    // Operators are cut into single characters, so the "=" of <=, >= or != arrives alone and only
    // the token directly before it tells them apart.
    if (glued(op, "<") || glued(op, ">") || glued(op, "!")) return 0;
  } else if (tokens[op].text == ">" && glued(op, "<")) {
    // Moves to the "<", so that the search for the field starts before the whole operator.
    --op;
  } else {
    return 0;
  }
  const size_t field = PreviousSignificant(tokens, op);
  if (field == std::string_view::npos) return 0;
  const Token& name = tokens[field];
  const bool named = (name.kind == Kind::Word && isYesNo(name.text)) ||
                     (name.kind == Kind::Name && isYesNo(name.text.substr(1, name.text.size() - 2)));
  return named ? size_t(one - tokens.data()) : 0;
}

bool Is(const Token& token, std::string_view word) {
  // Requiring a Word keeps a quoted or bracketed [LIKE] from passing for the keyword.
  return token.kind == Kind::Word && vb::EqualsNoCase(token.text, word);
}

// The SQL text literal of `content` (quotes inside doubled).
std::string TextLiteral(std::string_view content) {
  std::string literal = "'";
  for (char c : content) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
}

// The content of a quoted token, its doubled quotes made single.
std::string Unquote(std::string_view quoted) {
  const char quote = quoted.front();
  std::string content;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    content += quoted[i];
    if (quoted[i] == quote) ++i;  // the first of a doubled quote
  }
  return content;
}

// Expects a word that is not empty, and is called only for one followed by "(", so the LEFT of a
// LEFT JOIN keeps its meaning. Left$ gives JetLeft, Mid$ gives Mid.
std::string FunctionName(std::string_view word) {
  std::string_view name = word.back() == '$' ? word.substr(0, word.size() - 1) : word;
  if (vb::EqualsNoCase(name, "Left")) return "JetLeft";
  if (vb::EqualsNoCase(name, "Right")) return "JetRight";
  return std::string(name);
}

// The LIKE pattern of a Jet pattern, with the ESCAPE clause it needs. In
// Jet only * ? and [...] are special: % _ and \ are plain characters there,
// and a one-character list like [*] stands for itself. Other lists and #
// have no LIKE form and pass unchanged.
std::string JetPattern(std::string_view pattern) {
  // For example a*_? becomes 'a%\__' ESCAPE '\': the star turns into %, the plain underscore is
  // escaped and the question mark turns into the last underscore.
  std::string like;
  bool escaped = false;
  const auto literal = [&](char c) {
    if (c == '%' || c == '_' || c == '\\') like += '\\', escaped = true;
    like += c;
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '*') {
      like += '%';
    } else if (c == '?') {
      like += '_';
    } else if (c == '[' && i + 2 < pattern.size() && pattern[i + 2] == ']' && pattern[i + 1] != '!') {
      // Goes through the escaping too: [*] gives a plain * and [%] gives \%.
      literal(pattern[i + 1]);
      i += 2;
    } else {
      literal(c);
    }
  }
  // TextLiteral doubles again the single quotes that Unquote had reduced.
  return TextLiteral(like) + (escaped ? " ESCAPE '\\'" : "");
}

}  // namespace

JetTranslation TranslateJetSql(std::string_view jet, int firstParameter, const IsYesNoField& isYesNo) {
  const std::vector<Token> tokens = Tokenize(jet);
  JetTranslation out;
  bool afterLike = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const bool isText = token.kind == Kind::Text || token.kind == Kind::JetText;
    // A 'text' that does not follow LIKE is already valid and falls through to be copied
    // unchanged.
    if (isText && (afterLike || token.kind == Kind::JetText)) {
      const std::string content = Unquote(token.text);
      out.sql += afterLike ? JetPattern(content) : TextLiteral(content);
    } else if (const size_t end = JetTrueEnd(tokens, i, isYesNo)) {
      out.sql += "TRUE";
      // Resumes after the "1", dropping the minus and any blanks between the two.
      i = end;
    } else if (token.kind == Kind::Parameter) {
      // With firstParameter 4, two parameters become ?4 and ?5 and the count ends at 2. Recordset
      // criteria rely on this, binding the row's values to the numbers below.
      out.sql += "?" + std::to_string(firstParameter + out.parameters++);
    } else if (token.kind == Kind::Word) {
      const Token* next = NextSignificant(tokens, i);
      out.sql += next && next->kind == Kind::Open ? FunctionName(token.text) : std::string(token.text);
    } else {
      out.sql += token.text;
    }
    // Blanks leave the flag alone, so spaces or a comment may stand between LIKE and its pattern;
    // any other token clears it.
    if (token.kind != Kind::Blank) afterLike = Is(token, "LIKE");
  }
  return out;
}

std::optional<std::string> SingleName(std::string_view source) {
  std::vector<Token> tokens = Tokenize(source);
  std::erase_if(tokens, [](const Token& t) { return t.kind == Kind::Blank; });
  // Empty text fails here, and so does "Items;", whose semicolon is a second token.
  if (tokens.size() != 1) return std::nullopt;
  const Token& token = tokens.front();
  if (token.kind == Kind::Word) return std::string(token.text);
  // A backquoted name is a Name token as well, but is not accepted.
  if (token.kind == Kind::Name && token.text.front() == '[' && token.text.back() == ']')
    return std::string(token.text.substr(1, token.text.size() - 2));
  return std::nullopt;
}

std::optional<std::string> WithRowid(std::string_view sql) {
  const std::vector<Token> tokens = Tokenize(sql);
  // The token count stands for "no SELECT found yet".
  size_t insertAfter = tokens.size();
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    // Skipping nested tokens lets a subquery group or count without disqualifying the outer
    // statement.
    if (token.kind == Kind::Blank || token.depth != 0) continue;
    if (insertAfter == tokens.size()) {
      if (!Is(token, "SELECT")) return std::nullopt;
      insertAfter = i;
      // ALL has to stay directly behind SELECT, so the rowid goes after it.
      if (const Token* next = NextSignificant(tokens, i); next && Is(*next, "ALL")) insertAfter = size_t(next - tokens.data());
      continue;
    }
    for (std::string_view word : {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT", "JOIN"})
      if (Is(token, word)) return std::nullopt;
    // An aggregate's name counts only before "(", so a field called Count is no obstacle.
    const Token* next = NextSignificant(tokens, i);
    if (next && next->kind == Kind::Open)
      for (std::string_view aggregate : {"COUNT", "SUM", "AVG", "MIN", "MAX", "TOTAL", "GROUP_CONCAT"})
        if (Is(token, aggregate)) return std::nullopt;
  }
  if (insertAfter == tokens.size()) return std::nullopt;
  std::string result;
  for (size_t i = 0; i < tokens.size(); ++i) {
    result += tokens[i].text;
    // "SELECT a FROM t" becomes "SELECT rowid, a FROM t". The words alone do not prove that there
    // is a rowid: Recordset::Open falls back to the plain statement when this one cannot be
    // prepared.
    if (i == insertAfter) result += " rowid,";
  }
  return result;
}

}  // namespace dao::detail
