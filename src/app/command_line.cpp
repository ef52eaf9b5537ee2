/*
 * Turns the arguments into a CommandLine in one pass, then checks the options against each other,
 * and holds the usage text. ParseCommandLine matches each argument to a branch that sets a flag or
 * takes the following argument as its value; the first bad one ends the parse with a message.
 * Rules about pairs of options wait until the pass is over, so the order of the arguments doesn't
 * matter to them. LanguageCodes feeds both the --lang message and HelpText, so the two list the
 * same codes.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>

#include "data/table_languages.h"

namespace {

// The whole text must be one number from min to max, both included. "12x" stops before the text's
// end and is refused, as are an empty text, a leading space or plus sign, and a number too large
// for T.
template <class T>
std::optional<T> Number(std::string_view text, T min, T max) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// The string table's language codes, in the settings' order.
std::string LanguageCodes() {
  std::string codes;
  for (const TableLanguage& language : TableLanguage::kAll) {
    codes += (codes.empty() ? "" : ", ") + std::string(language.code);
  }
  return codes;
}

}  // namespace

CommandLineResult ParseCommandLine(std::span<const std::string_view> args) {
  CommandLineResult result;
  CommandLine& o = result.options;
  // Returns a copy of result, so the options parsed before the error go back with it.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  std::string_view autoplayOnly, windowOnly;  // the first flag given that needs --autoplay, or a window
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Noted by name because song and endless have defaults that can't show whether their flag was
    // given. An option's value never gets here, since value() steps over it.
    if (autoplayOnly.empty() && (arg == "--song" || arg == "--mode" || arg == "--seed")) autoplayOnly = arg;
    if (windowOnly.empty() && (arg == "--windowed" || arg == "--fullscreen")) windowOnly = arg;
    // Moves i on to the value, so the loop's next step starts after it. The next argument is taken
    // as it stands, leading dashes included: in "--song --autoplay" the song's value is
    // "--autoplay", which Number refuses. Null when the arguments have run out.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      // The parse goes on, so a bad argument after --help still sets the error.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--import") {
      auto v = value();
      if (!v || v->empty()) return fail("--import needs a MIDI file or a score");
      // Adds to the list, while other options that take a value keep the last one given.
      o.imports.emplace_back(*v);
    } else if (arg == "--userdata-dir" || arg == "--data-dir" || arg == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return fail(std::string(arg) + " needs a path");
      if (arg == "--userdata-dir") o.userDataDir = std::filesystem::path(*v);
      if (arg == "--data-dir") o.dataDir = std::filesystem::path(*v);
      if (arg == "--screenshot") o.screenshot = std::filesystem::path(*v);
    } else if (arg == "--lang") {
      auto v = value();
      if (!v || !TableLanguage::Find(*v)) return fail("--lang needs one of " + LanguageCodes());
      o.language = std::string(*v);
    } else if (arg == "--frames") {
      auto v = value();
      auto n = v ? Number<std::int64_t>(*v, 1, 1'000'000'000) : std::nullopt;
      if (!n) return fail("--frames needs a count from 1");
      o.frames = n;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--song") {
      auto v = value();
      auto n = v ? Number<int>(*v, 1, 5000) : std::nullopt;
      if (!n) return fail("--song needs a song number from 1");
      o.song = *n;
    } else if (arg == "--mode") {
      auto v = value();
      if (!v || (*v != "normal" && *v != "endless")) return fail("--mode needs normal or endless");
      // Assigned both ways, so a later "--mode normal" undoes an earlier "--mode endless".
      o.endless = *v == "endless";
    } else if (arg == "--seed" || arg == "--monkey") {
      auto v = value();
      // from_chars takes a minus sign only for signed types, so "-1" is refused instead of
      // wrapping round to 4294967295. Zero is a valid seed, so an empty optional, not 0, means
      // none was given.
      auto n = v ? Number<std::uint32_t>(*v, 0, std::numeric_limits<std::uint32_t>::max()) : std::nullopt;
      if (!n) return fail(std::string(arg) + " needs a number from 0 to 4294967295");
      (arg == "--seed" ? o.seed : o.monkey) = n;
    } else if (arg == "--clock") {
      auto v = value();
      auto time = v ? engine::ParseDateText(*v) : std::nullopt;
      if (!time) return fail("--clock needs a local time that exists, like \"2024-03-01 23:30:00\"");
      o.clock = time;
    } else if (arg == "--jewels") {
      auto v = value();
      auto n = v ? Number<int>(*v, 0, 1000000) : std::nullopt;
      if (!n) return fail("--jewels needs a number from 0 to 1000000");
      o.jewels = n;
    } else if (arg == "--windowed") {
      auto v = value();
      // For "540x960" x is 3, giving "540" and "960". "540x" leaves an empty height and
      // "540x960x2" the height "960x2"; Number refuses both.
      std::size_t x = v ? v->find('x') : std::string_view::npos;
      auto w = x != std::string_view::npos ? Number<int>(v->substr(0, x), 90, 16384) : std::nullopt;
      // npos + 1 wraps to 0, so without the test a text with no x would be read whole as the
      // height.
      auto h = x != std::string_view::npos ? Number<int>(v->substr(x + 1), 160, 16384) : std::nullopt;
      if (!w || !h) return fail("--windowed needs a size like 540x960 (at least 90x160)");
      o.windowWidth = w;
      o.windowHeight = h;
    } else {
      return fail("unknown argument " + std::string(arg) + " (see --help)");
    }
  }
  // Width and height are only set together, so the width alone stands for --windowed.
  if (o.fullscreen && o.windowWidth) return fail("choose --windowed or --fullscreen, not both");
  if (o.monkey && o.autoplay) return fail("choose --monkey or --autoplay, not both");
  // "--song 3 --seed 5" without --autoplay is reported as --song, the first one given.
  if (!autoplayOnly.empty() && !o.autoplay) return fail(std::string(autoplayOnly) + " goes with --autoplay");
  if (!windowOnly.empty() && o.headless) return fail(std::string(windowOnly) + " needs a window: leave out --headless");
  // Both are optionals, so even "--jewels 0" counts as given and is refused without --monkey.
  if (o.clock && !o.monkey) return fail("--clock goes with --monkey");
  if (o.jewels && !o.monkey) return fail("--jewels goes with --monkey");
  return result;
}

// Written by hand apart from the language codes: a new option needs a line here as well as a
// branch in ParseCommandLine, and a changed default has to be changed here too.
std::string HelpText() {
  return "usage: lumo [options]\n"
         "  --userdata-dir DIR   keep progress and settings in DIR (default ~/.local/share/lumo/lumo)\n"
         "  --data-dir DIR       read the game's data from DIR\n"
         "  --windowed WxH       open a window of that size, fitted to the screen (default: the last one)\n"
         "  --fullscreen         fill the screen (neither goes with --headless)\n"
         "  --lang CODE          start in the language of CODE: " + LanguageCodes() + "\n"
         "  --headless           run without a window or sound\n"
         "  --frames N           quit after N frames\n"
         "  --screenshot FILE    write the last frame to FILE as PNG\n"
         "  --import FILE        add a MIDI file or a score to your own songs at the lobby (may be repeated)\n"
         "  --autoplay           a perfect player plays a round; prints its summary as JSON\n"
         "  --song N             with --autoplay: the song to play (default 1)\n"
         "  --mode normal|endless  with --autoplay: the mode (default normal; endless runs for --frames,\n"
         "                       10 minutes of play unless given)\n"
         "  --seed N             with --autoplay: fix the lanes and bonus tiles\n"
         "  --monkey SEED        a random player plays every screen for --frames (default 10 minutes);\n"
         "                       invariants are checked each frame, a summary is printed, and the exit\n"
         "                       code is 1 when one failed\n"
         "  --clock TIME         with --monkey: the local time the run starts at (default 2024-03-01 23:30:00)\n"
         "  --jewels N           with --monkey: jewels the player is given at the start (default none)\n"
         "  --verbose            log everything on stderr, not only warnings and errors\n"
         "  --version            print the version\n"
         "  --help               print this text\n"
         "keys:\n"
         "  D F J K              touch the four lanes (the settings screen rebinds them); on the start\n"
         "                       row D or F press Start, J or K Endless\n"
         "  P or Pause           pause a round; on the pause card, leave it for the resume button\n"
         "  Escape               back: close the top dialog, or ask whether to quit; in a round pause,\n"
         "                       on the pause card resume, on the start row go back to the lobby\n"
         "  F11 or Alt+Enter     switch between a window and fullscreen\n"
         "  Tab or Shift+Tab     move the focus ring round the controls of the top dialog or screen\n"
         "  Enter or Space       press the control in the ring; on a result, Retry\n"
         "  Left/Right           move the ring along, or a slider in it\n"
         "  Up/Down              move the ring a line; with nothing that way scroll the list on screen\n"
         "                       a step (the mouse wheel scrolls the one under the pointer)\n"
         "  Page Up/Page Down    scroll it a screenful\n";
}
