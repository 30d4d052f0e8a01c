// tankgame-manpage FILE: writes the manual page of tankgame from the option table --help prints.
#include "app/CommandLine.h"
#include "app/ControlBindings.h"
#include "app/Version.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// roff reads a leading '.' or '\'' as a request and '-' as a hyphen.
std::string roff(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // Runs after the loop and looks only at the first character, so text with a line break inside
    // gets no guard on its later lines. The zero-width \& stops roff from seeing a request: .5
    // becomes \&.5 and still prints as .5. The empty test comes first because front() needs at
    // least one character.
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

// The default bindings, from the same table the controls file and --controls use.
void controls(std::ostringstream& text)
{
    const app::ControlBindings defaults;
    text << ".SH CONTROLS\n"
            "The mouse is the finger: click and drag as on a touch screen. The keys and pad buttons "
            "below are the defaults; \\fIcontrols.txt\\fR (see FILES) changes them and "
            "\\fB\\-\\-controls\\fR prints those in force.\n";
    // The cast relies on the actions being numbered from 0 up to kGameActionCount - 1; their
    // numeric order is also the order on the page.
    for (std::size_t i = 0; i < app::kGameActionCount; ++i) {
        const auto action = static_cast<app::GameAction>(i);
        std::string keys;
        for (const std::string& key : defaults.keys(action)) {
            // The parentheses matter: + binds tighter than ?:, so without them the first pass
            // would add an empty string, keys would stay empty and no key would ever be listed.
            // With them, A and B give "A, B".
            keys += (keys.empty() ? "" : ", ") + key;
        }
        std::string pad;
        for (const std::string& button : defaults.padButtons(action)) {
            pad += (pad.empty() ? "" : ", ") + button;
        }
        // .TP takes the next line as the tag and what follows as the indented text, so the
        // bindings must stay on one line. The pad part is left out when the action has no button.
        // The description opens a line of its own, where roff()'s guard for a leading dot counts.
        text << ".TP\n\\fB" << roff(keys) << "\\fR" << (pad.empty() ? "" : " (pad: " + roff(pad) + ")") << "\n"
             << roff(app::ControlBindings::actionDescription(action)) << " (\\fI" << roff(app::ControlBindings::actionName(action))
             << "\\fR)\n";
    }
}

void files(std::ostringstream& text)
{
    // This text is already roff and must not go through roff(), which would turn \fI into \efI and
    // print the font changes as words. Hyphens and backslashes added here have to be escaped by
    // hand.
    text << ".SH FILES\n"
            ".TP\n\\fI$XDG_DATA_HOME/tankgame/configure.dat\\fR\n"
            "the saved game (\\fI~/.local/share/tankgame\\fR when XDG_DATA_HOME is unset; "
            "\\fB\\-\\-data\\-dir\\fR elsewhere). When the folder cannot be made or written, the game "
            "is played without saving.\n"
            ".TP\n\\fI$XDG_DATA_HOME/tankgame/configure.dat.damaged\\-DATE\\fR\n"
            "a saved game that could not be read, kept aside; the game goes on from a new one\n"
            ".TP\n\\fI$XDG_DATA_HOME/tankgame/records.json\\fR\n"
            "the best figures of each level, kept by a game played in a window\n"
            ".TP\n\\fI$XDG_DATA_HOME/tankgame/replays/\\fR\n"
            "the last ten battles played in a window and each level's best run, to watch with "
            "\\fB\\-\\-watch\\fR or check with \\fB\\-\\-replay\\fR\n"
            ".TP\n\\fI$XDG_CONFIG_HOME/tankgame/controls.txt\\fR\n"
            "the key and pad bindings (\\fI~/.config/tankgame\\fR when XDG_CONFIG_HOME is unset; "
            "\\fB\\-\\-config\\-dir\\fR elsewhere), written with the defaults on the first run and again "
            "by the game's Controls screen\n"
            ".TP\n\\fI$XDG_CONFIG_HOME/tankgame/gamecontrollerdb.txt\\fR\n"
            "extra game pad mappings in SDL's format, read when present\n"
            ".TP\n\\fI$XDG_CONFIG_HOME/tankgame/settings.txt\\fR\n"
            "the volumes, window, language and accessibility choices, read by a run with a window only "
            "and written by the game's Options screen (and F11)\n"
            ".TP\n\\fI../share/tankgame\\fR\n"
            "the pictures, sounds, maps and layouts, found beside the installed program "
            "(\\fI/usr/share/tankgame\\fR for \\fI/usr/games/tankgame\\fR); "
            "\\fImanifest.txt\\fR there lists every file with its size and hash\n";
}

std::string page()
{
    std::ostringstream text;
    // .TH has to come before the sections; its 6 is the manual section for games. The NAME line
    // keeps the form "name \- summary", which whatis and apropos index.
    text << ".TH TANKGAME 6 \"" << TANK_RELEASE_DATE << "\" \"tankgame " << app::programVersion() << "\" \"Games\"\n"
         << ".SH NAME\ntankgame \\- " << roff(app::programSummary()) << "\n"
         << ".SH SYNOPSIS\n.B tankgame\n";
    for (const app::OptionHelp& row : app::optionTable()) {
        // Keeps what follows the last space of the name, so "-x, --example" is shown as --example.
        // Without a space rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        text << "[\\fB" << roff(row.name.substr(row.name.rfind(' ') + 1)) << "\\fR";
        if (!row.value.empty()) {
            text << " \\fI" << roff(row.value) << "\\fR";
        }
        text << "]\n";
    }
    text << ".SH DESCRIPTION\n"
            "An arcade shooter: drive the tank, fire up at the aircraft, beat each level's boss. "
            "Three maps of six levels, a garage, skills, a rush mode and daily tasks. "
            "Without \\fB\\-\\-headless\\fR it opens a window; with it, it needs no display and no sound "
            "device and runs as fast as it can.\n"
            ".PP\nEvery option also takes its value after '=', as in \\fB\\-\\-window=1024x600\\fR "
            "or \\fB\\-\\-battle=2,5\\fR.\n"
         << ".SH OPTIONS\n";
    // Second pass over the same table, now with the full name and the help text, so a new row
    // appears in both SYNOPSIS and OPTIONS.
    for (const app::OptionHelp& row : app::optionTable()) {
        text << ".TP\n\\fB" << roff(row.name) << "\\fR";
        if (!row.value.empty()) {
            text << " \\fI" << roff(row.value) << "\\fR";
        }
        text << "\n"
             << roff(row.help) << "\n";
    }
    // Both append to the same stream, so the order of the calls is the order of the sections.
    controls(text);
    files(text);
    text << ".SH ENVIRONMENT\n"
            ".TP\nXDG_DATA_HOME, XDG_CONFIG_HOME\n"
            "where the saved game and the controls go (absolute paths only); without them HOME, "
            "else the home folder of the user's passwd entry\n"
            ".TP\nSDL_GAMECONTROLLERCONFIG\n"
            "game pad mappings in SDL's format, added to SDL's own and \\fIgamecontrollerdb.txt\\fR\n"
            ".TP\nSDL_VIDEODRIVER\n"
            "the video driver SDL uses for the window. Without it and without a display the game "
            "refuses to open a window nobody can see; \\fBdummy\\fR asks for one on purpose.\n"
            ".TP\nLANG, LC_ALL, LC_MESSAGES\n"
            "the interface language when \\fB\\-\\-lang\\fR is not given\n"
         << ".SH EXIT STATUS\n"
            ".TP\n0\nthe run ended normally\n"
            ".TP\n1\nthe game could not start (no asset folder, no window, no home folder), "
            "a file it was asked to write could not be written, or a headless run could not save\n"
            ".TP\n2\na bad command line; the reason is printed on one line\n"
            ".TP\n130, 143\na headless run stopped by SIGINT or SIGTERM, after saving and writing its report\n"
         << ".SH SEE ALSO\n"
            "The controls, the rebinding file and the window in detail: "
            "\\fI/usr/share/doc/tankgame/CONTROLS.md\\fR.\n";
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before the file is opened, because opening it for writing empties whatever it held.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tankgame-manpage FILE\n");
        return 2;
    }
    // Binary mode keeps each line end a bare newline on platforms that would otherwise translate
    // it.
    std::ofstream out(argv[1], std::ios::binary);
    out << page();
    // A failed open leaves the stream in a failed state and the insertion then writes nothing, so
    // a path that cannot be opened also returns 1.
    return out ? 0 : 1;
}
