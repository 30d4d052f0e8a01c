/*
 * Builds the layout tree as nested JSON objects: the makers return a loose widget, add hangs it on
 * a parent and hands back the stored one to build on, and write wraps the finished root and sends
 * it out as text. Names and picture paths are stored as given, with no check.
 */
#include "ui/Layout.h"

#include "common/AssetOutput.h"

#include <stdexcept>

namespace assetgen {

namespace {
// Also the size of the one reservation add makes per parent, so raising it here is enough to allow
// more children.
constexpr std::size_t kMaxChildren = 64;

Layout::Json base(const char* type, const std::string& name, double x, double y)
{
    return Layout::Json{{"type", type}, {"name", name}, {"position", {x, y}}};
}
} // namespace

Layout::Json Layout::root()
{
    Json r = base("Panel", "root", 0, 0);
    r["size"] = {800, 480};
    r["anchor"] = {0, 0};
    return r;
}

Layout::Json Layout::panel(const std::string& name, double x, double y, double w, double h)
{
    Json p = base("Panel", name, x, y);
    p["size"] = {w, h};
    return p;
}

Layout::Json Layout::image(const std::string& name, const std::string& picture, double x, double y)
{
    Json j = base("ImageView", name, x, y);
    j["image"] = picture;
    return j;
}

Layout::Json Layout::button(const std::string& name, const std::string& normal, const std::string& pressed,
                            double x, double y)
{
    Json j = base("Button", name, x, y);
    j["normal"] = normal;
    j["pressed"] = pressed;
    return j;
}

Layout::Json Layout::bar(const std::string& name, const std::string& picture, double x, double y)
{
    Json j = base("LoadingBar", name, x, y);
    j["image"] = picture;
    j["percent"] = 100;
    return j;
}

Layout::Json Layout::bmText(const std::string& name, const std::string& font, const std::string& text, double x,
                            double y)
{
    Json j = base("TextBMFont", name, x, y);
    j["font"] = font;
    j["text"] = text;
    return j;
}

Layout::Json Layout::text(const std::string& name, const std::string& content, double fontSize, double x, double y)
{
    Json j = base("Text", name, x, y);
    j["text"] = content;
    j["font"] = "common/task.fnt";
    j["fontSize"] = fontSize;
    return j;
}

Layout::Json Layout::listView(const std::string& name, double x, double y, double w, double h, double margin)
{
    Json j = base("ListView", name, x, y);
    j["size"] = {w, h};
    j["direction"] = "vertical";
    j["itemsMargin"] = margin;
    return j;
}

Layout::Json& Layout::add(Json& parent, Json child)
{
    // Looking up a missing key creates a null entry, which marks the first child.
    Json& children = parent["children"];
    if (children.is_null()) {
        // Room for every child up front, so references returned earlier stay valid.
        children = Json::array();
        children.get_ref<Json::array_t&>().reserve(kMaxChildren);
    }
    // Checked before the push: a 65th child could move the list to new memory and leave earlier
    // returned references dangling, so this throws instead.
    if (children.size() >= kMaxChildren) {
        throw std::length_error("layout widget has too many children");
    }
    children.push_back(std::move(child));
    return children.back();
}

void Layout::write(AssetOutput& out, const std::string& relPath, const Json& rootWidget)
{
    // Copies the tree, so changes to the root after this call are not in the file. The ordered
    // JSON type keeps version ahead of root.
    Json doc{{"version", 1}, {"root", rootWidget}};
    out.text(relPath, doc.dump(1) + "\n");
}

} // namespace assetgen
