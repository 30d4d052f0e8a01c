/*
 * Turns the argument list into an Options value or a one-line error. A Parser walks the list with
 * a single cursor: run takes an option name, option looks up its handler, and the handler pulls
 * its values through value, which moves the same cursor on. Handlers answer true to continue;
 * false means that an error text has been set, and run stops there. Rules that involve two options
 * are tested after the walk, since options may come in either order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>

namespace app {

namespace {

// Both limits are inclusive and count from 1. The --battle error and the usage text spell the same
// ranges out, so they must change together.
constexpr int kMaps = 3;
constexpr int kLevelsPerMap = 6;
constexpr int kMaxWindowSide = 16384;

// Gives a number only when the whole text is one and lies within min and max, both included. T
// follows from the limits, or is named by the caller for the 64-bit options.
template <typename T>
std::optional<T> parseNumber(const std::string& text, T min, T max)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" is caught by ptr falling
    // short of the end. It skips no spaces and takes no plus sign, and a minus sign is refused for
    // unsigned types. A number too large for T comes back as an error in ec, not as a wrapped
    // value.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Walks the argument list; each handler takes its option's values.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& args) : _args(args) {}

    ParseResult run();

private:
    // The next value of `option`, or null (and the error set) when there is none.
    const std::string* value(const std::string& option);
    // Returning false lets a handler set the error and stop the walk in one statement. A later
    // call replaces the earlier message.
    bool fail(std::string message)
    {
        _result.error = std::move(message);
        return false;
    }
    bool option(const std::string& name);

    // Held by reference, so the list must outlive the parser; the pointers that value hands out
    // point into it as well.
    const std::vector<std::string>& _args;
    // Index of the first argument not yet taken, shared by run and value.
    std::size_t _next = 0;
    ParseResult _result;
};

const std::string* Parser::value(const std::string& option)
{
    if (_next >= _args.size()) {
        fail(option + " needs a value");
        return nullptr;
    }
    // The argument is taken as it stands, even with a leading dash; "--report -" depends on that.
    return &_args[_next++];
}

bool Parser::option(const std::string& name)
{
    Options& o = _result.options;
    // Shared by the options that take free text. An empty value is refused because an empty string
    // in Options means that the option was not given.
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
    // The handlers capture `name` and `o` by reference, so the table is built for this call and
    // must not be kept beyond it. The switches return the value of their assignment, which is
    // true. Giving an option twice leaves the later value in place.
    const std::map<std::string, std::function<bool()>, std::less<>> handlers{
        {"--assets", [&] { return text(o.assetsDir); }},
        {"--data-dir", [&] { return text(o.dataDir); }},
        {"--screenshot", [&] { return text(o.screenshot); }},
        {"--report", [&] { return text(o.report); }},
        {"--record", [&] { return text(o.record); }},
        {"--replay", [&] { return text(o.replay); }},
        {"--headless", [&] { return o.headless = true; }},
        {"--autoplay", [&] { return o.autoplay = true; }},
        {"--fullscreen", [&] { return o.fullscreen = true; }},
        {"--help", [&] { return o.help = true; }},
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
        {"--lang", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             if (*v != "en" && *v != "zh") {
                 return fail("--lang must be en or zh, not '" + *v + "'");
             }
             o.language = *v == "en" ? eng::LanguageType::English : eng::LanguageType::Chinese;
             return true;
         }},
        {"--seed", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             // The optional keeps 0 apart from no seed at all, so "--seed 0" is a real choice.
             o.seed = parseNumber<std::uint64_t>(*v, 0, std::numeric_limits<std::uint64_t>::max());
             return o.seed ? true : fail("--seed must be a whole number, not '" + *v + "'");
         }},
        {"--frames", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             // The lower limit is 1, so "--frames 0" is an error and not a run without frames.
             o.frames = parseNumber<std::uint64_t>(*v, 1, std::numeric_limits<std::uint64_t>::max());
             return o.frames ? true : fail("--frames must be a positive whole number, not '" + *v + "'");
         }},
        {"--battle", [&] {
             const std::string* mapText = value(name);
             // The second value is asked for only when the first was there. For "--battle 2" at
             // the end of the list, value has already set its general message, and the fail below
             // replaces it with one that names both parts.
             const std::string* levelText = mapText != nullptr ? value(name) : nullptr;
             if (levelText == nullptr) {
                 return fail("--battle needs a map and a level");
             }
             const std::optional<int> map = parseNumber(*mapText, 1, kMaps);
             const std::optional<int> level = parseNumber(*levelText, 1, kLevelsPerMap);
             if (!map || !level) {
                 return fail("--battle needs a map 1-3 and a level 1-6, not '" + *mapText + " " + *levelText +
                             "'");
             }
             // Stored only after both numbers have passed, so a half-valid pair leaves no battle
             // set.
             o.battle = BattleChoice{*map, *level};
             return true;
         }},
        {"--window", [&] {
             const std::string* v = value(name);
             if (v == nullptr) {
                 return false;
             }
             // "1024x600" splits at index 4 into "1024" and "600". A second x stays in the height
             // text and makes it fail as a number, and a missing x leaves both sides unset.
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
    const auto it = handlers.find(name);
    if (it == handlers.end()) {
        // A leading dash only selects the wording; both cases end the parse.
        return fail(name.starts_with("-") ? "unknown option '" + name + "'" : "unexpected argument '" + name + "'");
    }
    return it->second();
}

ParseResult Parser::run()
{
    while (_next < _args.size()) {
        // The cursor moves past the name before the handler runs, so value starts at the argument
        // after it.
        const std::string& name = _args[_next++];
        if (!option(name)) {
            // The options read before the error are still in the result, so callers have to look
            // at ok() first.
            return _result;
        }
    }
    if (!_result.options.record.empty() && !_result.options.replay.empty()) {
        fail("--record and --replay cannot be used together");
    }
    return _result;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    // The parser is a temporary, which is fine because run returns the result by value.
    return Parser(args).run();
}

// The text is kept by hand beside the handlers: a new option needs an entry in both, and the
// defaults quoted here, such as 800x480, must agree with Options.
std::string usageText()
{
    return "usage: tankgame [--assets DIR] [--data-dir DIR] [--lang en|zh] [--seed N]\n"
           "                [--headless] [--frames N] [--battle MAP LEVEL] [--autoplay]\n"
           "                [--screenshot FILE.png] [--report FILE|-] [--window WxH] [--fullscreen]\n"
           "                [--record FILE | --replay FILE] [--scale stretch|fit] [--config-dir DIR]\n"
           "                [--controls]\n"
           "\n"
           "  --assets DIR        the asset tree (default: the one the build generated)\n"
           "  --data-dir DIR      where the saved game lives (default: $XDG_DATA_HOME/tankgame)\n"
           "  --lang en|zh        interface language (default: from the locale)\n"
           "  --seed N            seed of the random numbers (default: from the clock)\n"
           "  --headless          no window and no sound; runs as fast as it can\n"
           "  --frames N          stop after N frames (headless default: 600)\n"
           "  --battle MAP LEVEL  go straight into a battle (map 1-3, level 1-6)\n"
           "  --autoplay          let the computer play (headless without --frames: until won or lost)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --report FILE|-     write a JSON summary of the run when it ends\n"
           "  --record FILE       write the seed and every touch with its frame, and the end state's hash\n"
           "  --replay FILE       play a recording back headless and check that it ends the same way\n"
           "  --window WxH        window size in pixels (default: 800x480)\n"
           "  --fullscreen        fill the screen (F11 or Alt+Enter switch while playing)\n"
           "  --scale stretch|fit stretch the picture over the window, or keep its shape with bars\n"
           "  --config-dir DIR    where the controls file lives (default: $XDG_CONFIG_HOME/tankgame)\n"
           "  --controls          print the active key and pad bindings\n"
           "  --help              show this text\n";
}

} // namespace app
