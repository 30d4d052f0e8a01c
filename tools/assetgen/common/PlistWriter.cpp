/*
 * Builds a plist as one growing string: the constructor writes the XML header, each call appends
 * one line, and finish closes the document and returns the text. The calls chain because they
 * return the writer. The text must be valid through the caller's order of calls, as nothing here
 * checks that a key precedes its value or that dicts are balanced.
 */
#include "common/PlistWriter.h"

#include <cstdio>

namespace assetgen {

PlistWriter::PlistWriter()
{
    _out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
}

// Works one input character at a time, so the & of an inserted entity is not escaped again: a<b&c
// becomes a&lt;b&amp;c. Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string PlistWriter::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

void PlistWriter::indent() { _out.append(static_cast<std::size_t>(_depth) * 2, ' '); }

PlistWriter& PlistWriter::beginDict()
{
    indent();
    _out += "<dict>\n";
    ++_depth;
    return *this;
}

PlistWriter& PlistWriter::endDict()
{
    // The depth drops before indenting so the closing tag lines up with its opening one. A dict
    // must be open here: a negative depth would turn into a huge space count in indent.
    --_depth;
    indent();
    _out += "</dict>\n";
    return *this;
}

PlistWriter& PlistWriter::key(std::string_view k)
{
    indent();
    _out += "<key>" + escape(k) + "</key>\n";
    return *this;
}

PlistWriter& PlistWriter::string(std::string_view v)
{
    indent();
    _out += "<string>" + escape(v) + "</string>\n";
    return *this;
}

PlistWriter& PlistWriter::integer(long long v)
{
    indent();
    _out += "<integer>" + std::to_string(v) + "</integer>\n";
    return *this;
}

PlistWriter& PlistWriter::real(double v)
{
    char buffer[64];
    // Six significant digits: 0.25 stays 0.25, while 1234567 becomes 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    indent();
    _out += std::string("<real>") + buffer + "</real>\n";
    return *this;
}

PlistWriter& PlistWriter::boolean(bool v)
{
    indent();
    _out += v ? "<true/>\n" : "<false/>\n";
    return *this;
}

// Call it once and last, since each call appends another closing tag.
std::string PlistWriter::finish()
{
    _out += "</plist>\n";
    return _out;
}

} // namespace assetgen
