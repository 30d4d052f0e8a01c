#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace assetgen {

class AssetOutput;

// Builds the widget trees of the layout files (JSON under .csb names).
// Positions are in the parent's space, origin bottom-left, y up.
class Layout {
public:
    using Json = nlohmann::ordered_json;

    static Json root();
    static Json panel(const std::string& name, double x, double y, double w, double h);
    static Json image(const std::string& name, const std::string& picture, double x, double y);
    static Json button(const std::string& name, const std::string& normal, const std::string& pressed, double x,
                       double y);
    static Json bar(const std::string& name, const std::string& picture, double x, double y);
    static Json bmText(const std::string& name, const std::string& font, const std::string& text, double x,
                       double y);
    static Json text(const std::string& name, const std::string& text, double fontSize, double x, double y);
    static Json listView(const std::string& name, double x, double y, double w, double h, double margin);

    // Appends `child` and returns it as stored, so grandchildren can be added.
    static Json& add(Json& parent, Json child);

    static void write(AssetOutput& out, const std::string& relPath, const Json& root);
};

} // namespace assetgen
