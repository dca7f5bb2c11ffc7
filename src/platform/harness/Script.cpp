/*
 * Turns script text into a list of commands, one for each line that holds more than blanks and a
 * comment. Script::Load reads a file and passes its text to Script::Parse, which strips comments,
 * splits the line into words and gives them to a fresh LineParser. The first word chooses the
 * method that checks the rest and fills the command. The first bad line throws a ScriptError with
 * its number, so a caller gets a whole script or none.
 */
#include "platform/harness/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// Splits at whitespace of any kind, so the carriage return of a CRLF line vanishes here and a
// blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Parses one line and is then done with, as the command is built up in a member. It needs at least
// one word, since Parse reads words_[0] at once. Fields that a verb does not set keep the defaults
// of ScriptCommand.
class LineParser {
 public:
  LineParser(int line, std::vector<std::string> words) : line_(line), words_(std::move(words)) {}

  ScriptCommand Parse() {
    command_.line = line_;
    const std::string& verb = words_[0];
    if (verb == "wait") return Wait();
    if (verb == "frames") return Frames();
    if (verb == "key" || verb == "keydown" || verb == "keyup") return KeyCommand(verb);
    if (verb == "click") return Click();
    if (verb == "touch") return TouchCommand();
    if (verb == "drag") return Drag();
    if (verb == "prefs") return Prefs();
    if (verb == "ads") return Ads();
    if (verb == "quit") return Simple(Kind::Quit);
    // Fail does not return, so this path needs no return value.
    Fail("unknown command '" + verb +
         "' (expected wait, frames, key, keydown, keyup, click, touch, drag, prefs, ads or quit)");
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(line_, message); }

  // Counts the words after the verb, so touch with 4 arguments needs 5 words. It must run before a
  // method reads words_[1] and beyond, which are indexed without a bounds check.
  void Arity(size_t args, const char* usage) const {
    if (words_.size() != args + 1) Fail(std::string("usage: ") + usage);
  }

  double Number(const std::string& word, const char* what) const {
    double value = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Syntax is judged before range: "1.5s" stops at the s and is no number, while "1e999" is read
    // to its end and reported as out of range.
    if (end != word.data() + word.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range))
      Fail(std::string(what) + " must be a number, not '" + word + "'");
    if (ec == std::errc::result_out_of_range)
      Fail(std::string(what) + " " + word + " is out of range");
    // from_chars also accepts "inf" and "nan", which get this far without an error.
    if (!std::isfinite(value))
      Fail(std::string(what) + " must be a finite number, not '" + word + "'");
    return value;
  }

  // Screen positions and stored floats are single precision; a wider value would not survive
  // the conversion.
  float SingleNumber(const std::string& word, const char* what) const {
    const double value = Number(word, what);
    if (std::fabs(value) > std::numeric_limits<float>::max())
      Fail(std::string(what) + " " + word +
           " is out of the single-precision range (magnitude at most 3.4e38)");
    return static_cast<float>(value);
  }

  int Integer(const std::string& word, const char* what) const {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "3.0" is refused at the dot. An empty word, as the K of
    // "Play#", has nothing left over and is caught by the error code instead.
    if (end != word.data() + word.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range))
      Fail(std::string(what) + " must be a whole number, not '" + word + "'");
    if (ec == std::errc::result_out_of_range)
      Fail(std::string(what) + " " + word + " is out of the 32-bit integer range (" +
           std::to_string(std::numeric_limits<int>::min()) + " to " +
           std::to_string(std::numeric_limits<int>::max()) + ")");
    return value;
  }

  ScriptCommand Simple(Kind kind) {
    Arity(0, words_[0].c_str());
    command_.kind = kind;
    return command_;
  }

  ScriptCommand Wait() {
    Arity(1, "wait SECONDS");
    command_.kind = Kind::Wait;
    command_.number = Number(words_[1], "SECONDS");
    if (command_.number < 0.0) Fail("SECONDS must not be negative");
    return command_;
  }

  ScriptCommand Frames() {
    Arity(1, "frames N");
    command_.kind = Kind::Frames;
    // Read as an integer, so "2.5" is refused here although wait accepts it.
    command_.number = Integer(words_[1], "N");
    if (command_.number < 0) Fail("N must not be negative");
    return command_;
  }

  ScriptCommand KeyCommand(const std::string& verb) {
    Arity(1, (verb + " NAME").c_str());
    command_.kind = verb == "key" ? Kind::Key : verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
    auto key = KeyFromName(words_[1]);
    if (!key) Fail("unknown key '" + words_[1] + "' (e.g. F5, W, Escape, Left, Space)");
    command_.key = *key;
    return command_;
  }

  // Splits NAME#K at the last '#': "a#b#2" gives the name "a#b" and index 2. Without a '#' the
  // whole word is the name and the index keeps its default.
  void WidgetName(const std::string& word) {
    const auto hash = word.rfind('#');
    command_.name = word.substr(0, hash);
    if (command_.name.empty()) Fail("a widget name is missing");
    if (hash == std::string::npos) return;
    command_.index = Integer(word.substr(hash + 1), "K in NAME#K");
    if (command_.index < 0) Fail("K in NAME#K must not be negative");
  }

  ScriptCommand Click() {
    Arity(1, "click NAME[#K]");
    command_.kind = Kind::Click;
    WidgetName(words_[1]);
    return command_;
  }

  ScriptCommand TouchCommand() {
    Arity(4, "touch down|move|up ID X Y");
    command_.kind = Kind::Touch;
    const std::string& phase = words_[1];
    if (phase == "down")
      command_.touchPhase = ScriptCommand::TouchPhase::Down;
    else if (phase == "move")
      command_.touchPhase = ScriptCommand::TouchPhase::Move;
    else if (phase == "up")
      command_.touchPhase = ScriptCommand::TouchPhase::Up;
    else
      Fail("touch phase must be down, move or up, not '" + phase + "'");
    // The id must be a whole number from 0 up, while the coordinates may be fractional or
    // negative.
    command_.touchId = Integer(words_[2], "ID");
    if (command_.touchId < 0) Fail("ID must not be negative");
    command_.vector = {SingleNumber(words_[3], "X"), SingleNumber(words_[4], "Y")};
    return command_;
  }

  ScriptCommand Drag() {
    Arity(3, "drag NAME DX DY");
    command_.kind = Kind::Drag;
    // Goes through the same split as click, so NAME#K picks a widget here too.
    WidgetName(words_[1]);
    command_.vector = {SingleNumber(words_[2], "DX"), SingleNumber(words_[3], "DY")};
    return command_;
  }

  ScriptCommand Prefs() {
    Arity(3, "prefs int|float KEY VALUE");
    command_.kind = Kind::Prefs;
    // Must come before the flag is set: the flag only tells float from everything else, so a word
    // such as "bool" would otherwise pass as int.
    if (words_[1] != "int" && words_[1] != "float")
      Fail("prefs type must be int or float, not '" + words_[1] + "'");
    command_.prefsFloat = words_[1] == "float";
    command_.name = words_[2];
    command_.number =
        command_.prefsFloat ? SingleNumber(words_[3], "VALUE") : Integer(words_[3], "VALUE");
    return command_;
  }

  ScriptCommand Ads() {
    Arity(1, "ads fill|nofill|earn|skip");
    command_.kind = Kind::Ads;
    const std::string& word = words_[1];
    // Checked here because the word itself is stored as the command's name, so a misspelt one
    // fails at parsing and not in the middle of a run.
    if (word != "fill" && word != "nofill" && word != "earn" && word != "skip")
      Fail("ads takes fill, nofill, earn or skip, not '" + word + "'");
    command_.name = word;
    return command_;
  }

  int line_;
  std::vector<std::string> words_;
  ScriptCommand command_;
};

}  // namespace

Script Script::Parse(const std::string& text) {
  Script script;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so errors give the line as an editor
    // shows it.
    ++number;
    // '#' starts a comment at the start of a line or after a space; inside a word it is the
    // widget index of click NAME#K.
    for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
      // In "click Play#2 # again" the first '#' follows a y and stays, and the second follows a
      // space and cuts the line there. The cast is needed because isspace is undefined for
      // negative char values.
      if (hash == 0 || std::isspace(static_cast<unsigned char>(line[hash - 1]))) {
        line.erase(hash);
        break;
      }
    }
    auto words = Words(line);
    // Keeps LineParser's need for at least one word.
    if (words.empty()) continue;
    script.commands_.push_back(LineParser(number, std::move(words)).Parse());
  }
  return script;
}

Script Script::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ScriptError(0, "cannot read the script file " + path);
  std::ostringstream text;
  // An empty file copies no characters, so Parse gets an empty string and returns a script without
  // commands.
  text << file.rdbuf();
  return Parse(text.str());
}

}  // namespace engine
