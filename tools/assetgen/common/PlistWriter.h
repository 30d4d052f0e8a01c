/*
 * Declares a chainable plist writer that collects the whole document in memory. Values go out in
 * call order, so inside a dict each one needs its key just before it; the entry helpers keep that
 * pairing.
 */
#pragma once

#include <string>
#include <string_view>

namespace assetgen {

// Streams an XML property list with stable formatting.
class PlistWriter {
public:
    PlistWriter();

    PlistWriter& beginDict();
    PlistWriter& endDict();
    PlistWriter& key(std::string_view k);
    PlistWriter& string(std::string_view v);
    PlistWriter& integer(long long v);
    PlistWriter& real(double v);
    PlistWriter& boolean(bool v);

    // Key and value in one call.
    PlistWriter& entry(std::string_view k, std::string_view v) { return key(k).string(v); }
    PlistWriter& entryInt(std::string_view k, long long v) { return key(k).integer(v); }
    PlistWriter& entryReal(std::string_view k, double v) { return key(k).real(v); }

    std::string finish();

    static std::string escape(std::string_view text);

private:
    void indent();

    std::string _out;
    // Number of dicts now open, at two spaces each. The plist element does not count, so the
    // outermost dict starts at column 0.
    int _depth = 0;
};

} // namespace assetgen
