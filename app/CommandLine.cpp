/*
 * Turns the argument list into Options or a one-line error, and writes the usage text.
 * Parser::run() walks the arguments, splits off an inline "=value" and passes each name to
 * option(), whose handlers fetch their values through value() or pair(). Both ways of giving a
 * value share the state in _inline and _next, so a handler need not know which was used. The first
 * error ends the walk and leaves the options half filled, so the error has to be looked at before
 * them. The usage text is built from optionTable(), a list separate from the handlers.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <deque>
#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace app {

namespace {

// The message in Parser::battle() and the help rows spell these limits out as 1-3 and 1-6, so they
// have to change together.
constexpr int kMaps = 3;
constexpr int kLevelsPerMap = 6;
// Bounds the window's sides and the points of --press alike. Whole numbers up to here fit a float
// exactly, so a press loses nothing when it is converted.
constexpr int kMaxWindowSide = 16384;

// The whole text must be one number from min to max. from_chars has to stop exactly at the end, so
// "12x", " 12" and "+12" are refused, as is a number too large for T. For an unsigned T it takes
// no minus sign, so "-1" fails and does not wrap round.
template <typename T>
std::optional<T> parseNumber(const std::string& text, T min, T max)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// "FRAME:back" or "FRAME:X,Y" with a point inside the largest window.
std::optional<ScriptedPress> parsePress(const std::string& text)
{
    // The first colon splits the text: "120:400,240" gives frame 120 and the point "400,240".
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> frame =
        parseNumber<std::uint64_t>(text.substr(0, colon), 0, std::numeric_limits<std::uint64_t>::max());
    const std::string what = text.substr(colon + 1);
    if (!frame) {
        return std::nullopt;
    }
    if (what == "back") {
        return ScriptedPress{*frame, true, 0.0f, 0.0f};
    }
    const std::size_t comma = what.find(',');
    // The test for a comma is needed: npos + 1 wraps to 0, so without it "400" would be read whole
    // as both X and Y.
    const std::optional<int> x = comma == std::string::npos ? std::nullopt : parseNumber(what.substr(0, comma), 0, kMaxWindowSide);
    const std::optional<int> y = comma == std::string::npos ? std::nullopt : parseNumber(what.substr(comma + 1), 0, kMaxWindowSide);
    if (!x || !y) {
        return std::nullopt;
    }
    return ScriptedPress{*frame, false, static_cast<float>(*x), static_cast<float>(*y)};
}

// Walks the argument list; each handler takes its option's values.
class Parser {
public:
    // Only a reference is kept, so the list has to outlive the parser.
    explicit Parser(const std::vector<std::string>& args) : _args(args) {}

    // Takes the arguments from left to right. A second --lang replaces the first, while each
    // --press adds one more.
    ParseResult run();

private:
    // The next value of `option`, or null (and the error set) when there is none.
    const std::string* value(const std::string& option);
    // Returns false so that a handler can set the error and fail in one statement.
    bool fail(std::string message)
    {
        _result.error = std::move(message);
        return false;
    }
    // Runs the handler of one option; false means the error is set.
    bool option(const std::string& name);
    // --battle and --practice: a map and a level, apart or as MAP,LEVEL.
    bool battle(const std::string& name);
    // Two values: "--opt A B", or "--opt=A,B".
    bool pair(const std::string& option, std::string& first, std::string& second);

    const std::vector<std::string>& _args;
    // The first argument not yet taken; value() moves it on as well as run().
    std::size_t _next = 0;
    // The part after '=' in --opt=value, until the option's handler takes it.
    std::optional<std::string> _inline;
    std::deque<std::string> _taken; // inline values once taken; a deque keeps them in place
    ParseResult _result;
};

// An inline part wins, so "--lang=en" leaves the next argument alone. Otherwise the next argument
// is taken whatever it looks like: in "--seed --headless" the seed gets the text "--headless",
// which then fails as a number. The pointer stays good as long as the parser and its list do.
const std::string* Parser::value(const std::string& option)
{
    if (_inline) {
        // The exchange empties _inline, which is how option() later knows that the value was used.
        _taken.push_back(*std::exchange(_inline, std::nullopt));
        return &_taken.back();
    }
    if (_next >= _args.size()) {
        fail(option + " needs a value");
        return nullptr;
    }
    return &_args[_next++];
}

// On false, `first` and `second` are untouched. An error that value() has set is then replaced by
// the fuller message of battle().
bool Parser::pair(const std::string& option, std::string& first, std::string& second)
{
    if (_inline) {
        const std::string both = _inline.value_or(std::string());
        _inline.reset();
        // "--battle=2,5" gives 2 and 5. "--battle=2" fails even if a 5 follows as the next
        // argument, since the two forms do not mix.
        const std::size_t comma = both.find(',');
        if (comma == std::string::npos) {
            return false;
        }
        first = both.substr(0, comma);
        second = both.substr(comma + 1);
        return true;
    }
    const std::string* a = value(option);
    // The second value is asked for only when there was a first.
    const std::string* b = a != nullptr ? value(option) : nullptr;
    if (b == nullptr) {
        return false;
    }
    first = *a;
    second = *b;
    return true;
}

bool Parser::battle(const std::string& name)
{
    std::string mapText;
    std::string levelText;
    if (!pair(name, mapText, levelText)) {
        return fail(name + " needs a map and a level");
    }
    const std::optional<int> map = parseNumber(mapText, 1, kMaps);
    const std::optional<int> level = parseNumber(levelText, 1, kLevelsPerMap);
    if (!map || !level) {
        return fail(name + " needs a map 1-3 and a level 1-6, not '" + mapText + " " + levelText + "'");
    }
    // --battle and --practice fill the same field, so the later one sets the map and level, but
    // the practice flag stays on once given.
    _result.options.battle = BattleChoice{*map, *level};
    return true;
}

// Finds the handler by name, runs it, then checks that no inline value is left over. Handlers
// return true for success, and whatever makes them return false has set the error first.
bool Parser::option(const std::string& name)
{
    Options& o = _result.options;
    // An empty value is refused because an empty string in Options means "not given": "--record="
    // would otherwise be ignored without a word.
    const auto text = [&](std::string& into) {
        const std::string* v = value(name);
        if (v == nullptr) {
            return false;
        }
        if (v->empty()) {
            return fail(name + " needs a non-empty value");
        }
        into = *v;
        return true;
    };
    // Built anew for each argument, as the handlers refer to this call's `name` and `o`; they must
    // not be kept beyond it.
    const std::map<std::string, std::function<bool()>, std::less<>> handlers{
        {"--assets", [&] { return text(o.assetsDir); }},
        {"--data-dir", [&] { return text(o.dataDir); }},
        {"--screenshot", [&] { return text(o.screenshot); }},
        {"--report", [&] { return text(o.report); }},
        {"--record", [&] { return text(o.record); }},
        {"--replay", [&] { return text(o.replay); }},
        {"--watch", [&] { return text(o.watch); }},
        {"--headless", [&] { return o.headless = true; }},
        {"--autoplay", [&] { return o.autoplay = true; }},
        {"--fullscreen", [&] {
             o.fullscreen = true;
             return true;
         }},
        {"--windowed", [&] {
             o.fullscreen = false;
             // Kept apart from the assignment: the setting is false here, but the handler has to
             // report success.
             return true;
         }},
        {"--verify-assets", [&] { return o.verifyAssets = true; }},
        {"--renderer", [&] { return text(o.renderer); }},
        {"--verbose", [&] { return o.verbose = true; }},
        {"--help", [&] { return o.help = true; }},
        {"-h", [&] { return o.help = true; }},
        {"--version", [&] { return o.version = true; }},
        {"--config-dir", [&] { return text(o.configDir); }},
        {"--controls", [&] { return o.controls = true; }},
        {"--scale", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             if (*v != "stretch" && *v != "fit") {
                 return fail("--scale must be stretch or fit, not '" + *v + "'");
             }
             o.fitScale = *v == "fit";
             return true;
         }},
        {"--pilot", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             const std::optional<PilotStyle> style = pilotStyleFromName(*v);
             if (!style) {
                 return fail("--pilot must be skilled or basic, not '" + *v + "'");
             }
             o.pilot = *style;
             return true;
         }},
        {"--lang", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             if (*v != "en" && *v != "zh") {
                 return fail("--lang must be en or zh, not '" + *v + "'");
             }
             // Only en and zh get this far, so whatever is not en is zh.
             o.language = *v == "en" ? eng::LanguageType::English : eng::LanguageType::Chinese;
             return true;
         }},
        {"--seed", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             // The range is all of the type, so 0 is a seed like others and only text that is no
             // number, or one past 64 bits, is refused.
             o.seed = parseNumber<std::uint64_t>(*v, 0, std::numeric_limits<std::uint64_t>::max());
             return o.seed ? true : fail("--seed must be a whole number, not '" + *v + "'");
         }},
        {"--frames", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             // Counts from 1, so "--frames 0" is an error and not a run without frames.
             o.frames = parseNumber<std::uint64_t>(*v, 1, std::numeric_limits<std::uint64_t>::max());
             return o.frames ? true : fail("--frames must be a positive whole number, not '" + *v + "'");
         }},
        {"--battle", [&] { return battle(name); }},
        {"--practice", [&] {
             // Set before the values are read, so it stays on even when battle() fails.
             o.practice = true;
             return battle(name);
         }},
        {"--difficulty", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             o.difficulty = difficultyFromName(*v);
             return o.difficulty ? true : fail("--difficulty must be easy, normal or hard, not '" + *v + "'");
         }},
        {"--press", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             const std::optional<ScriptedPress> press = parsePress(*v);
             if (!press) {
                 return fail("--press must look like 120:back or 120:400,240, not '" + *v + "'");
             }
             // Kept in the order given, which need not be the order of the frames.
             o.presses.push_back(*press);
             return true;
         }},
        {"--window", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             // "1024x600" splits at the first x. As with the comma of a press, a text without it
             // must be caught before x + 1 wraps to 0.
             const std::size_t x = v->find('x');
             const std::optional<int> w =
                 x == std::string::npos ? std::nullopt : parseNumber(v->substr(0, x), 1, kMaxWindowSide);
             const std::optional<int> h =
                 x == std::string::npos ? std::nullopt : parseNumber(v->substr(x + 1), 1, kMaxWindowSide);
             if (!w || !h) {
                 return fail("--window must look like 1024x600, not '" + *v + "'");
             }
             o.windowWidth = *w;
             o.windowHeight = *h;
             return true;
         }},
    };
    // Names must match in full: "--head" is not taken for "--headless". The leading dash only
    // chooses the wording of the error.
    const auto it = handlers.find(name);
    if (it == handlers.end()) {
        return fail(name.starts_with("-") ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'");
    }
    if (!it->second()) {
        return false;
    }
    // A handler that takes no value leaves the "=..." of "--headless=yes" behind.
    return _inline ? fail(name + " takes no value") : true;
}

ParseResult Parser::run()
{
    while (_next < _args.size()) {
        std::string name = _args[_next++];
        // Split at the first "=", so "--assets=a=b" gives the value "a=b". Names with a single
        // dash are not split, so "-h=1" is an unknown option.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            _inline = name.substr(eq + 1);
            name.resize(eq);
        }
        if (!option(name)) {
            return _result;
        }
    }
    const Options& o = _result.options;
    // Counts how many of the three were given. It waits for the end of the walk because they can
    // come in any order, and emptiness is a fair test because text() lets no empty value in.
    if ((!o.record.empty() ? 1 : 0) + (!o.replay.empty() ? 1 : 0) + (!o.watch.empty() ? 1 : 0) > 1) {
        fail("--record, --replay and --watch cannot be used together");
    }
    return _result;
}

} // namespace

// `args` must not include the program's name: it would be refused as an unexpected argument.
ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    return Parser(args).run();
}

// A new option needs a row here and a handler in Parser::option(): without the row it works but is
// not listed, without the handler it is listed but refused. The rows are static, so the span stays
// valid after the return.
std::span<const OptionHelp> optionTable()
{
    // One row per option, in the order --help and the manual list them.
    static constexpr OptionHelp kRows[] = {
        {"--assets", "DIR", "the asset tree (default: ../share/tankgame beside the program)"},
        {"--data-dir", "DIR", "where the saved game lives (default: $XDG_DATA_HOME/tankgame)"},
        {"--lang", "en|zh", "interface language for this run (default: settings.txt, else the locale)"},
        {"--seed", "N", "seed of the random numbers (default: from the clock)"},
        {"--headless", "", "no window and no sound; runs as fast as it can"},
        {"--frames", "N", "stop after N frames (headless default: 600)"},
        {"--battle", "MAP LEVEL", "go straight into a battle (map 1-3, level 1-6; also --battle=MAP,LEVEL)"},
        {"--practice", "MAP LEVEL", "go straight into the boss fight of a level, keeping nothing (also --practice=MAP,LEVEL)"},
        {"--difficulty", "easy|normal|hard", "how hard the battles are (default: settings.txt, else normal)"},
        {"--autoplay", "", "let the computer play (headless without --frames: until won or lost)"},
        {"--pilot", "skilled|basic", "how --autoplay plays: as a skilled player (default), or as the first pilot did"},
        {"--screenshot", "FILE.png", "write the last frame as a PNG"},
        {"--report", "FILE|-", "write a JSON summary of the run when it ends"},
        {"--record", "FILE", "write the seed and every touch with its frame, and the end state's hash"},
        {"--replay", "FILE", "play a recording back headless and check that it ends the same way"},
        {"--watch", "FILE", "play a recording back in a window (Pause pauses, skills 1-3 play at x1/x2/x4, Back leaves)"},
        {"--press", "F:back|F:X,Y", "press Back, or tap at X,Y (origin bottom left), before frame F (repeatable)"},
        {"--window", "WxH", "window size in pixels (default: 800x480)"},
        {"--fullscreen", "", "fill the screen this run (F11 or Alt+Enter switch while playing)"},
        {"--windowed", "", "play in a window this run, whatever settings.txt says"},
        {"--scale", "stretch|fit", "stretch the picture over the window, or keep its shape with bars, for this run"},
        {"--config-dir", "DIR", "where controls.txt and settings.txt live (default: $XDG_CONFIG_HOME/tankgame)"},
        {"--controls", "", "print the active key and pad bindings"},
        {"--renderer", "NAME", "auto (a GPU if there is one, else software), software, opengl, ..."},
        {"--verbose", "", "say on standard error which renderer the window uses"},
        {"--verify-assets", "", "check every asset file against the generator's manifest, not just sizes"},
        {"--version", "", "print the version and stop"},
        {"-h, --help", "", "show this text"},
    };
    return kRows;
}

std::string_view programSummary() { return "a tank on the ground against aircraft and bosses"; }

// Goes over the table twice: first for the usage line, with its items wrapped under the first one,
// then for a row per option with its help in a column of its own.
std::string usageText()
{
    // A terminal's width: long help texts go on under their own column.
    constexpr std::size_t kLineWidth = 80;
    // The name and value, with their indent of two, must leave two spaces before this column to
    // share a line with the help.
    constexpr std::size_t kHelpColumn = 26;
    const std::string lead = "usage: tankgame";
    std::string text = "tankgame: ";
    text += programSummary();
    text += "\n\n";
    text += lead;
    std::size_t column = lead.size();
    for (const OptionHelp& row : optionTable()) {
        // Keeps what follows the last space, so "-h, --help" is shown as "--help". For a name
        // without a space, npos + 1 wraps to 0 and the whole name stays.
        const std::string_view name = row.name.substr(row.name.rfind(' ') + 1);
        // Appended piece by piece: GCC 12 at -O3 sees a false overlap in "literal" + string.
        std::string item = " [";
        item += name;
        item += row.value.empty() ? "" : " ";
        item += row.value;
        item += ']';
        // The break comes before an item that would pass the width, so an item is not split
        // between its name and its value.
        if (column + item.size() > kLineWidth) {
            text += '\n';
            text.append(lead.size(), ' ');
            column = lead.size();
        }
        text += item;
        column += item.size();
    }
    text += "\n\n";
    for (const OptionHelp& row : optionTable()) {
        std::string line = "  ";
        line += row.name;
        line += row.value.empty() ? "" : " ";
        line += row.value;
        // "--difficulty easy|normal|hard" takes 31 characters with its indent, so it gets its own
        // line and the help starts on the next.
        if (line.size() + 2 > kHelpColumn) {
            text += line + '\n';
            line.clear();
        }
        // Pads a short name up to the column, or makes a blank lead after a long one, so the help
        // starts at the same place either way.
        line.resize(kHelpColumn, ' ');
        std::size_t start = 0;
        while (start < row.help.size()) {
            std::size_t end = row.help.find(' ', start);
            end = end == std::string_view::npos ? row.help.size() : end;
            const std::string_view word = row.help.substr(start, end - start);
            // A line no longer than the column has no help word yet. Its first word is put there
            // however long it is; breaking before it would only leave an empty line.
            if (line.size() > kHelpColumn && line.size() + 1 + word.size() > kLineWidth) {
                text += line + '\n';
                line.assign(kHelpColumn, ' ');
            }
            line += line.size() > kHelpColumn ? " " : "";
            line += word;
            // Skips the space. After the last word this lands past the end, which stops the loop.
            start = end + 1;
        }
        text += line + '\n';
    }
    return text;
}

} // namespace app
