/*
 * Compiles a lobby's filter text into a list of postfix steps and runs those steps against a
 * room's properties. Parse turns away overlong or non-ASCII text before LobbyFilterParser sees it;
 * the parser then appends each step straight into the filter's program_ while it descends through
 * the grammar. Matches replays the finished program on a fixed stack of booleans and never goes
 * back to the text. The two halves share one promise: a step is appended only after the steps of
 * its operands, so its values are already on the stack when it runs.
 */
#include "multiplayer/network/LobbyFilter.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The cast matters because isalnum is undefined for negative values, which a plain char may hold.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Builds the property name from the digit, so key 7 looks up "C7"; this works only for 0 to 9. The
// result is empty when the key is not listed, when the room lacks it, or when its value is not a
// double.
std::optional<double> ListedNumber(const RoomProperties& properties, const std::vector<std::string>& listed, int key) {
  const char name[3] = {'C', static_cast<char>('0' + key), '\0'};
  bool isListed = false;
  for (const std::string& k : listed) isListed = isListed || k == name;
  if (!isListed) return std::nullopt;
  const auto it = properties.find(name);
  if (it == properties.end()) return std::nullopt;
  if (const double* number = std::get_if<double>(&it->second)) return *number;
  return std::nullopt;
}

}  // namespace

// Recursive descent over the text, writing the filter's steps in postfix order:
//   or := and (OR and)*;  and := not (AND not)*;  not := NOT not | '(' or ')' | operand cmp operand
class LobbyFilterParser {
 public:
  // Keeps a view, so the text must outlive the parser.
  explicit LobbyFilterParser(std::string_view text) : text_(text) {}

  LobbyFilter::Parsed Run() {
    LobbyFilter filter;
    // The parse methods write through this pointer into the local filter, so it is moved out only
    // once parsing has ended.
    steps_ = &filter.program_;
    SkipSpace();
    if (pos_ == text_.size()) return {std::move(filter), {}};
    if (!ParseOr(0)) return {std::nullopt, std::move(error_)};
    SkipSpace();
    // A complete expression may still leave text behind: "C0 > 1200)" stops before the bracket and
    // gives "unexpected text at 9".
    if (pos_ != text_.size()) return {std::nullopt, "unexpected text at " + std::to_string(pos_)};
    return {std::move(filter), {}};
  }

 private:
  using Step = LobbyFilter::Step;
  using Op = LobbyFilter::Op;
  using Cmp = LobbyFilter::Cmp;

  static Step OpStep(Op op) {
    Step step;
    step.op = op;
    return step;
  }
  // Keeps the first reason only, with the cursor's position at that moment, and returns false so
  // that a caller can fail in one statement.
  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message) + " at " + std::to_string(pos_);
    return false;
  }
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  // The keyword at the cursor (a whole word), taken when it is there.
  bool TakeKeyword(std::string_view word) {
    SkipSpace();
    size_t end = pos_;
    while (end < text_.size() && IsWordChar(text_[end])) ++end;
    // Compares the whole run of word characters, so "ORC0" is not taken as OR. On a mismatch only
    // blanks have been skipped and the same word can be tried as something else.
    if (!SameWord(text_.substr(pos_, end - pos_), word)) return false;
    pos_ = end;
    return true;
  }
  bool TakeChar(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Emits Or after both sides, which makes chains group from the left. "C0 < 0 OR C1 = 5 AND C0 <
  // 0" becomes Compare, Compare, Compare, And, Or, because ParseAnd finishes its whole chain
  // before returning here.
  bool ParseOr(int depth) {
    if (!ParseAnd(depth)) return false;
    while (TakeKeyword("OR")) {
      if (!ParseAnd(depth)) return false;
      steps_->push_back(OpStep(Op::Or));
    }
    return true;
  }
  bool ParseAnd(int depth) {
    if (!ParseNot(depth)) return false;
    while (TakeKeyword("AND")) {
      if (!ParseNot(depth)) return false;
      steps_->push_back(OpStep(Op::And));
    }
    return true;
  }
  bool ParseNot(int depth) {
    // Both NOT and an opening parenthesis add a level, so this check bounds the recursion as well
    // as the stack in Matches. Depths 0 to 15 pass: 15 parentheses around a comparison are
    // accepted, a sixteenth is refused.
    if (depth >= LobbyFilter::kMaxDepth) return Fail("nested too deeply");
    if (TakeKeyword("NOT")) {
      if (!ParseNot(depth + 1)) return false;
      steps_->push_back(OpStep(Op::Not));
      return true;
    }
    if (TakeChar('(')) {
      if (!ParseOr(depth + 1)) return false;
      if (!TakeChar(')')) return Fail("expected )");
      return true;
    }
    return ParseComparison();
  }
  // Either side may be a key or a number, so "1200 < C0" is valid. The step is appended only once
  // all three parts have been read.
  bool ParseComparison() {
    Step step;
    if (!ParseOperand(step.left)) return false;
    if (!ParseCmp(step.cmp)) return false;
    if (!ParseOperand(step.right)) return false;
    steps_->push_back(step);
    return true;
  }
  bool ParseCmp(Cmp& cmp) {
    SkipSpace();
    const std::string_view rest = text_.substr(pos_);
    struct Entry {
      std::string_view text;
      Cmp cmp;
    };
    // Two-character operators must come before their one-character beginnings. With "<" first,
    // "<=" would match it and leave "=" to fail as an operand.
    static constexpr std::array<Entry, 7> kOps{{{"<>", Cmp::Ne},
                                                {"!=", Cmp::Ne},
                                                {"<=", Cmp::Le},
                                                {">=", Cmp::Ge},
                                                {"=", Cmp::Eq},
                                                {"<", Cmp::Lt},
                                                {">", Cmp::Gt}}};
    for (const Entry& e : kOps) {
      if (rest.starts_with(e.text)) {
        pos_ += e.text.size();
        cmp = e.cmp;
        return true;
      }
    }
    return Fail("expected a comparison");
  }
  bool ParseOperand(LobbyFilter::Operand& operand) {
    SkipSpace();
    if (pos_ >= text_.size()) return Fail("expected a key or a number");
    const char c = text_[pos_];
    if (c == 'C' || c == 'c') {
      size_t end = pos_;
      while (end < text_.size() && IsWordChar(text_[end])) ++end;
      const std::string_view word = text_.substr(pos_, end - pos_);
      // Exactly one digit may follow the letter, so "C10" is refused instead of being read as C1.
      if (word.size() != 2 || !IsDigit(word[1])) return Fail("unknown key");
      operand.key = word[1] - '0';
      pos_ = end;
      return true;
    }
    if (IsDigit(c) || c == '-' || c == '.') {
      size_t end = pos_ + (c == '-' ? 1 : 0);
      // Counts digits on both sides of the point, so "-" and "." are refused for having none.
      size_t digits = 0;
      while (end < text_.size() && IsDigit(text_[end])) ++end, ++digits;
      if (end < text_.size() && text_[end] == '.') {
        ++end;
        while (end < text_.size() && IsDigit(text_[end])) ++end, ++digits;
      }
      if (digits == 0 || digits > 18) return Fail("not a number");
      // Refuses "12e3" at the e, so exponents are not part of the grammar. "1.2.3" gets past here
      // as 1.2 and fails later on the text left over.
      if (end < text_.size() && IsWordChar(text_[end])) return Fail("not a number");
      double value = 0;
      const auto [ptr, ec] = std::from_chars(text_.data() + pos_, text_.data() + end, value);
      // The conversion must use exactly the characters scanned above, or the cursor and the value
      // would disagree.
      if (ec != std::errc() || ptr != text_.data() + end || !std::isfinite(value)) return Fail("not a number");
      operand.key = -1;
      operand.number = value;
      pos_ = end;
      return true;
    }
    return Fail("expected a key or a number");
  }

  std::string_view text_;
  size_t pos_ = 0;
  std::vector<Step>* steps_ = nullptr;
  // Empty until the first failure.
  std::string error_;
};

LobbyFilter::Parsed LobbyFilter::Parse(std::string_view text) {
  if (text.size() > kMaxLength) {
    return {std::nullopt, "longer than " + std::to_string(kMaxLength) + " characters"};
  }
  for (char c : text) {
    // Without the cast, bytes from 0x80 up could be negative and would be reported as control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && !IsSpace(c)) return {std::nullopt, "control character"};
    if (u >= 0x80) return {std::nullopt, "character outside ASCII"};
  }
  return LobbyFilterParser(text).Run();
}

// For C0 = 1300, "C0 > 1200 AND C0 < 1400" pushes true, pushes true, and And folds them into one
// true.
bool LobbyFilter::Matches(const RoomProperties& properties, const std::vector<std::string>& listed) const {
  // The nesting bound keeps the operand stack small: each level holds at most two values.
  std::array<bool, 2 * kMaxDepth + 4> stack{};
  size_t top = 0;
  for (const Step& step : program_) {
    switch (step.op) {
      case Op::Compare: {
        const auto value = [&](const Operand& o) -> std::optional<double> {
          if (o.key < 0) return o.number;
          return ListedNumber(properties, listed, o.key);
        };
        const std::optional<double> a = value(step.left);
        const std::optional<double> b = value(step.right);
        bool result = false;
        // A missing value leaves the result false for every operator, <> included; a NOT around
        // the comparison then turns it true.
        if (a && b) {
          switch (step.cmp) {
            case Cmp::Eq: result = *a == *b; break;
            case Cmp::Ne: result = *a != *b; break;
            case Cmp::Lt: result = *a < *b; break;
            case Cmp::Le: result = *a <= *b; break;
            case Cmp::Gt: result = *a > *b; break;
            case Cmp::Ge: result = *a >= *b; break;
          }
        }
        // At the deepest nesting, 16 levels can each hold two waiting values and the innermost
        // comparison adds one: 33 of the 36 slots. A program that needed more would reject the
        // room instead of writing past the array.
        if (top == stack.size()) return false;
        stack[top++] = result;
        break;
      }
      case Op::Not:
        if (top < 1) return false;
        stack[top - 1] = !stack[top - 1];
        break;
      case Op::And:
      case Op::Or: {
        if (top < 2) return false;
        // The right operand was pushed last, so it comes off first; the result then overwrites the
        // left one.
        const bool b = stack[--top];
        const bool a = stack[top - 1];
        stack[top - 1] = step.op == Op::And ? (a && b) : (a || b);
        break;
      }
    }
  }
  // An empty program pushes nothing and matches; otherwise the last value left is the answer.
  return top == 0 || stack[top - 1];
}
