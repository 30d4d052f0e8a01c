/*
 * Makes text fit to print on a terminal: valid UTF-8 passes through, while control codes and
 * broken bytes become visible \xNN escapes. printable() works from the front, taking one byte or
 * one whole sequence at a time.
 */
#include "app/TerminalText.h"

#include <cstdint>

namespace app {

namespace {

// High half first: 0x1b becomes \x1b.
void escape(std::string& out, unsigned char byte)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

// The length of the valid UTF-8 sequence at the start of `text` that is no C1 control, or 0.
std::size_t printableSequence(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs at least one byte; printable() calls it with a first byte of 0x80 or more.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // 0xc0 and 0xc1 could start only overlong forms, and leads above 0xf4 would pass 0x10ffff.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        // Each byte adds six bits: 0xc3 0xa9 gives 3, then 3 << 6 | 0x29 = 0xe9.
        code = (code << 6) | (byte(i) & 0x3fu);
    }
    // Indexed by length, the lowest code that needs that many bytes: 0xe0 0x80 0x80 decodes to 0
    // and fails against 0x800.
    constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = code >= kShortest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    return valid && !(code >= 0x80 && code <= 0x9f) ? length : 0;
}

} // namespace

std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        std::size_t used = 1;
        if (c == '\\') {
            // Doubled, so a backslash in the input cannot pass for an escape.
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            escape(out, c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const std::size_t length = printableSequence(text); length > 0) {
            out.append(text.substr(0, length));
            used = length;
        } else {
            // Just one byte is used up, so valid text right after a broken sequence is kept.
            escape(out, c);
        }
        text.remove_prefix(used);
    }
    return out;
}

} // namespace app
