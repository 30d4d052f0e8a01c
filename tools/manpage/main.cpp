// tankgame-manpage FILE: writes the manual page of tankgame from the option table --help prints.
#include "app/CommandLine.h"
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
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) {
        out.insert(0, "\\&");
    }
    return out;
}

std::string page()
{
    std::ostringstream text;
    text << ".TH TANKGAME 6 \"\" \"tankgame " << app::programVersion() << "\" \"Games\"\n"
         << ".SH NAME\ntankgame \\- a tank on the ground against aircraft and bosses\n"
         << ".SH SYNOPSIS\n.B tankgame\n";
    for (const app::OptionHelp& row : app::optionTable()) {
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
    for (const app::OptionHelp& row : app::optionTable()) {
        text << ".TP\n\\fB" << roff(row.name) << "\\fR";
        if (!row.value.empty()) {
            text << " \\fI" << roff(row.value) << "\\fR";
        }
        text << "\n" << roff(row.help) << "\n";
    }
    text << ".SH EXIT STATUS\n"
            ".TP\n0\nthe run ended normally\n"
            ".TP\n1\nthe game could not start (no asset folder, no window, a file it could not write)\n"
            ".TP\n2\na bad command line; the reason is printed on one line\n"
            ".TP\n130, 143\na headless run stopped by SIGINT or SIGTERM, after saving and writing its report\n"
         << ".SH FILES\n"
            ".TP\n\\fI$XDG_DATA_HOME/tankgame/configure.dat\\fR\nthe saved game "
            "(\\fI~/.local/share/tankgame\\fR when XDG_DATA_HOME is unset)\n"
            ".TP\n\\fI$XDG_CONFIG_HOME/tankgame/controls.txt\\fR\nthe keys and pad buttons "
            "(\\fI~/.config/tankgame\\fR when XDG_CONFIG_HOME is unset)\n"
            ".TP\n\\fI$XDG_CONFIG_HOME/tankgame/settings.txt\\fR\nthe volumes, window, language and "
            "accessibility choices, read by a run with a window only\n"
            ".TP\n\\fI../share/tankgame\\fR\nthe pictures and sounds, found beside the installed program\n";
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tankgame-manpage FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << page();
    return out ? 0 : 1;
}
