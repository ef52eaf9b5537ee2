/*
 * Finds string keys in C++ source text without parsing it: Tokens cuts the text into identifiers,
 * literals and single punctuation characters, dropping comments, numbers and character literals.
 * ScanCodeKeys then walks that list, and at a lookup call or key assignment hands the position
 * after it to CollectUntilEnd, which files the literals up to the end of the expression. Results
 * are added to the caller's CodeKeys, so one object can gather several sources.
 */
#include "data/code_key_scanner.h"

#include <cctype>
#include <vector>

namespace {

enum class Kind { Identifier, Literal, Punctuation };

struct Token {
  Kind kind;
  std::string text;
};

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Skips a quoted literal starting at its opening quote; escapes are honoured.
std::size_t SkipQuoted(std::string_view s, std::size_t at, char quote, std::string* body) {
  // An escape drops its backslash and keeps the next character as it is, so \" does not end the
  // literal and \n adds an n. An unclosed literal returns s.size() + 1, which ends the loop in
  // Tokens.
  for (++at; at < s.size() && s[at] != quote; ++at) {
    if (s[at] == '\\' && at + 1 < s.size()) ++at;
    if (body) *body += s[at];
  }
  return at + 1;
}

std::vector<Token> Tokens(std::string_view s) {
  std::vector<Token> tokens;
  for (std::size_t at = 0; at < s.size();) {
    char c = s[at];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (s.substr(at, 2) == "//") {
      // Without a newline this is npos, which also ends the loop.
      at = s.find('\n', at);
    } else if (s.substr(at, 2) == "/*") {
      std::size_t end = s.find("*/", at + 2);
      at = end == std::string_view::npos ? s.size() : end + 2;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (at < s.size() && (IdentifierChar(s[at]) || s[at] == '\'' || s[at] == '.')) ++at;  // 1'000, 0.5f
    } else if (IdentifierChar(c)) {
      std::size_t start = at;
      while (at < s.size() && IdentifierChar(s[at])) ++at;
      std::string_view word = s.substr(start, at - start);
      if (at < s.size() && s[at] == '"' && word.ends_with('R')) {  // raw string R"delim(...)delim"
        std::size_t open = s.find('(', at);
        if (open == std::string_view::npos) break;
        // For R"x(...)x" the closing mark is )x", so brackets and quotes inside the body do not
        // end it.
        std::string close = ")" + std::string(s.substr(at + 1, open - at - 1)) + "\"";
        std::size_t end = s.find(close, open);
        if (end == std::string_view::npos) break;
        tokens.push_back({Kind::Literal, std::string(s.substr(open + 1, end - open - 1))});
        at = end + close.size();
      } else if (at < s.size() && (s[at] == '"' || s[at] == '\'') && (word == "u8" || word == "L" || word == "u" ||
                                                                       word == "U")) {
        continue;  // an encoding prefix: the literal follows
      } else {
        tokens.push_back({Kind::Identifier, std::string(word)});
      }
    } else if (c == '"') {
      std::string body;
      at = SkipQuoted(s, at, '"', &body);
      tokens.push_back({Kind::Literal, std::move(body)});
    } else if (c == '\'') {
      at = SkipQuoted(s, at, '\'', nullptr);
    } else {
      // One character per token, so == arrives as two = tokens; ScanCodeKeys relies on that to
      // tell a comparison from an assignment.
      tokens.push_back({Kind::Punctuation, std::string(1, c)});
      ++at;
    }
  }
  return tokens;
}

bool LooksLikeKey(const std::string& text) {
  if (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text) {
    if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_') {
      return false;
    }
  }
  return true;
}

bool Is(const std::vector<Token>& tokens, std::size_t i, std::string_view punctuation) {
  return i < tokens.size() && tokens[i].kind == Kind::Punctuation && tokens[i].text == punctuation;
}

// Literals from `from` to the end of the argument list or expression: a closing
// bracket below the start, or a ';' or ',' at its level.
void CollectUntilEnd(const std::vector<Token>& tokens, std::size_t from, bool stopAtComma, CodeKeys& found) {
  int depth = 0;
  for (std::size_t i = from; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Kind::Literal) {
      // LooksLikeKey has refused empty text, so back() has a character to read.
      if (LooksLikeKey(t.text)) (t.text.back() == '_' ? found.prefixes : found.keys).insert(t.text);
      continue;
    }
    if (t.kind != Kind::Punctuation) continue;
    if (t.text == "(" || t.text == "[" || t.text == "{") ++depth;
    if (t.text == ")" || t.text == "]" || t.text == "}") {
      // The start lies just inside the call's bracket, so in GetLangValue("CAT_NAME_" +
      // std::to_string(n)) the inner pair takes depth to 1 and back to 0, and the last bracket
      // gives -1.
      if (--depth < 0) return;
    }
    if (depth == 0 && (t.text == ";" || (stopAtComma && t.text == ","))) return;
  }
}

}  // namespace

void ScanCodeKeys(std::string_view source, CodeKeys& found) {
  std::vector<Token> tokens = Tokens(source);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // The '_' keeps short words such as "AD" out of keyLike.
    if (tokens[i].kind == Kind::Literal && LooksLikeKey(tokens[i].text) &&
        tokens[i].text.find('_') != std::string::npos) {
      found.keyLike.insert(tokens[i].text);
    }
    if (tokens[i].kind != Kind::Identifier) continue;
    const std::string& name = tokens[i].text;
    if ((name == "GetLangValue" || name == "SetLangValue") && Is(tokens, i + 1, "(")) {
      // No stop at commas here, because SetLangValue takes its key as the second argument.
      CollectUntilEnd(tokens, i + 2, false, found);
    } else if ((name.ends_with("StringKey") || name.ends_with("TextKey")) && Is(tokens, i + 1, "=") &&
               !Is(tokens, i + 2, "=")) {
      CollectUntilEnd(tokens, i + 2, true, found);
    }
  }
}
