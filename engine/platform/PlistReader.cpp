/*
 * Parses XML with pugixml and converts the element tree into Values. topElement finds the node to
 * start from; readNode then picks a conversion by element name and recurses through readDict and
 * readArray. Malformed numbers and unknown elements are tolerated with default values, but nesting
 * beyond kMaxDepth returns nullopt through every level and refuses the whole document.
 */
#include "engine/platform/PlistReader.h"

#include "engine/platform/NumberText.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <limits>

namespace eng {

namespace {

// Deeper nesting than this is treated as damage rather than risking the stack.
constexpr int kMaxDepth = 200;

// The result is a view into `text` and is valid only as long as that text is.
std::string_view trimmed(const char* text)
{
    std::string_view s(text);
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Integers beyond the int range are kept as reals rather than wrapped.
Value readInteger(const char* text)
{
    std::string_view s = trimmed(text);
    // from_chars accepts a leading '-' but not a '+', so the plus is removed first.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Too large even for long long, so the same text is read again as a real.
    if (ec == std::errc::result_out_of_range) {
        double d = 0.0;
        eng::readReal(s.data(), s.data() + s.size(), d);
        return Value(d);
    }
    // Text that does not start with a number gives 0; trailing characters are ignored, so "12abc"
    // gives 12.
    if (ec != std::errc() || ptr == s.data()) {
        return Value(0);
    }
    // For example, 3000000000 fits long long but not a 32-bit int, and is returned as the real
    // 3000000000.0.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return Value(static_cast<double>(v));
    }
    return Value(static_cast<int>(v));
}

Value readReal(const char* text)
{
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    double v = 0.0;
    const auto [ptr, ec] = eng::readReal(s.data(), s.data() + s.size(), v);
    // Text that is no number, or lies outside the range of double, gives 0.0.
    return Value(ec == std::errc() && ptr != s.data() ? v : 0.0);
}

bool isElement(const pugi::xml_node& n) { return n.type() == pugi::node_element; }

// Declared ahead because readDict and readArray call it while it calls them.
std::optional<Value> readNode(const pugi::xml_node& node, int depth);

// Pairs each <key> with the next element that is not a key. Of two keys in a row the second
// replaces the first, and a key at the end with no value is dropped.
std::optional<ValueMap> readDict(const pugi::xml_node& node, int depth)
{
    ValueMap map;
    std::optional<std::string> pendingKey;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (!isElement(child)) {
            continue;
        }
        if (std::strcmp(child.name(), "key") == 0) {
            pendingKey = child.child_value();
            continue;
        }
        // A value without a key is skipped; a later duplicate key wins.
        if (!pendingKey) {
            continue;
        }
        auto value = readNode(child, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        map[*pendingKey] = std::move(*value);
        // Uses up the key, so a second value straight after the first is skipped instead of
        // overwriting it: key "a" followed by 1 and 2 leaves "a" as 1.
        pendingKey.reset();
    }
    return map;
}

std::optional<ValueVector> readArray(const pugi::xml_node& node, int depth)
{
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (!isElement(child)) {
            continue;
        }
        auto value = readNode(child, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        vector.push_back(std::move(*value));
    }
    return vector;
}

std::optional<Value> readNode(const pugi::xml_node& node, int depth)
{
    // The top element has depth 0 and each level adds one, so depth 200 is still read and 201 is
    // refused.
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        auto map = readDict(node, depth);
        return map ? std::optional<Value>(Value(std::move(*map))) : std::nullopt;
    }
    if (std::strcmp(name, "array") == 0) {
        auto vector = readArray(node, depth);
        return vector ? std::optional<Value>(Value(std::move(*vector))) : std::nullopt;
    }
    if (std::strcmp(name, "string") == 0) {
        // Text is kept as written, blanks included, unlike the trimmed dates and data below.
        return Value(std::string(node.child_value()));
    }
    if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        return Value(std::string(trimmed(node.child_value())));
    }
    if (std::strcmp(name, "integer") == 0) {
        return readInteger(node.child_value());
    }
    if (std::strcmp(name, "real") == 0) {
        return readReal(node.child_value());
    }
    if (std::strcmp(name, "true") == 0) {
        return Value(true);
    }
    if (std::strcmp(name, "false") == 0) {
        return Value(false);
    }
    // Unknown elements read as null rather than failing the whole file.
    return Value();
}

// The first element inside <plist>, or the document element itself; null when damaged.
pugi::xml_node topElement(pugi::xml_document& doc, std::string_view xml)
{
    // Whitespace-only strings are content too.
    constexpr unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // parse_ws_pcdata_single keeps blank text only where it is an element's sole child, so
    // <string> </string> keeps its space while indentation between elements is dropped.
    if (!doc.load_buffer(xml.data(), xml.size(), options)) {
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (root && std::strcmp(root.name(), "plist") == 0) {
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (isElement(child)) {
                return child;
            }
        }
        // A <plist> without an element inside gives a null node, which the callers treat like
        // damaged XML.
        return {};
    }
    return root;
}

} // namespace

Value PlistReader::read(std::string_view xml)
{
    // The nodes are handles into `doc`, so it must live in the caller until the conversion is
    // finished.
    pugi::xml_document doc;
    pugi::xml_node top = topElement(doc, xml);
    // Accepts any top element, not just <dict> or <array>. Nesting that is too deep also ends as a
    // null Value.
    return top ? readNode(top, 0).value_or(Value()) : Value();
}

std::optional<ValueMap> PlistReader::readMap(std::string_view xml)
{
    pugi::xml_document doc;
    pugi::xml_node top = topElement(doc, xml);
    // The name is checked here because readDict itself would walk the children of any element.
    if (!top || std::strcmp(top.name(), "dict") != 0) {
        return std::nullopt;
    }
    return readDict(top, 0);
}

std::optional<ValueVector> PlistReader::readVector(std::string_view xml)
{
    pugi::xml_document doc;
    pugi::xml_node top = topElement(doc, xml);
    if (!top || std::strcmp(top.name(), "array") != 0) {
        return std::nullopt;
    }
    return readArray(top, 0);
}

} // namespace eng
