#pragma once

#include <array>
#include <string_view>

// What the game is made with and under which licences: the Credits page draws it and LICENSE
// says the same (a test holds the two together). Header only, so the asset generator that
// draws the page needs nothing else of the game.
namespace CreditsList {

struct Entry {
    std::string_view name;
    std::string_view package; // the Debian package it comes from
    std::string_view licence;
};

inline constexpr std::string_view kCopyright = "Copyright (c) 2026 the tankgame developers";
inline constexpr std::string_view kGameLicence = "MIT License";

// The faces the pictures' and bitmap fonts' text is drawn with.
inline constexpr std::array<Entry, 2> kFonts = {{
    {"DejaVu Sans", "fonts-dejavu-core",
     "the Bitstream Vera font licence, with the DejaVu changes in the public domain"},
    {"WenQuanYi Zen Hei", "fonts-wqy-zenhei",
     "GPL version 2 with the font embedding exception, and the M+ FONTS licence for the glyphs taken from M+"},
}};

// The libraries the program is linked with.
inline constexpr std::array<Entry, 9> kLibraries = {{
    {"SDL2", "libsdl2-2.0-0", "the zlib licence"},
    {"SDL2_mixer", "libsdl2-mixer-2.0-0", "the zlib licence"},
    {"libpng", "libpng16-16", "the libpng licence"},
    {"libjpeg-turbo", "libjpeg62-turbo", "the IJG licence and the BSD 3-clause licence"},
    {"zlib", "zlib1g", "the zlib licence"},
    {"pugixml", "libpugixml1v5", "the MIT licence"},
    {"JSON for Modern C++", "nlohmann-json3-dev", "the MIT licence"},
    {"fast_float", "libfast-float-dev", "the MIT licence, the Apache 2.0 licence or the Boost licence"},
    {"libX11", "libx11-6", "the MIT/X consortium licence"},
}};

} // namespace CreditsList
