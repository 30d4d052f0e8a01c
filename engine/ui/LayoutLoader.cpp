/*
 * Turns a JSON layout into a tree of widgets. createNodeFromString clears the shared problem list,
 * parses the text, checks its shape and nesting, then has a Builder make the root and, through it,
 * the children depth first. For each object the Builder finds the type in a table, creates the
 * widget, and applies the type's own fields, the common fields and the children, in that order.
 * Trouble with single fields or widgets adds a problem line and the load goes on; a bad document,
 * an unusable root or too deep a nesting gives null and records the layout's name.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/platform/MissingResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"

#include <array>
#include <filesystem>
#include <functional>

namespace eng::ui {

namespace {

// One list shared by successive loads. It is created on first use, and the reference stays valid
// until the program ends.
std::vector<std::string>& problemStore()
{
    static std::vector<std::string> problems;
    return problems;
}

// Holds the state of a single load: where pictures are looked up, the name used in problem lines,
// and whether the depth limit was hit.
class Builder {
public:
    Builder(std::string uiFolder, std::string source) : _uiFolder(std::move(uiFolder)), _source(std::move(source)) {}

    Ptr<Widget> build(const nlohmann::json& object, const std::string& path, int depth = 0);
    bool tooDeep() const { return _tooDeep; }

private:
    using Setup = void (Builder::*)(Widget&, const LayoutFields&);
    // Pairs a type name with its factory and setup method. The setup casts the widget without a
    // check, so the two must agree on the class.
    struct Kind {
        const char* type;
        std::function<Ptr<Widget>()> make;
        Setup setup;
    };

    std::string resolve(const std::string& path) const;
    std::string picture(const LayoutFields& f, const char* key) const;
    void applyCommon(Widget& w, const LayoutFields& f);
    void addChildren(Widget& parent, const LayoutFields& f, const std::string& path, int depth);

    void setupPanel(Widget& w, const LayoutFields& f);
    void setupImageView(Widget& w, const LayoutFields& f);
    void setupButton(Widget& w, const LayoutFields& f);
    void setupLoadingBar(Widget& w, const LayoutFields& f);
    void setupText(Widget& w, const LayoutFields& f);
    void setupTextBMFont(Widget& w, const LayoutFields& f);
    void setupListView(Widget& w, const LayoutFields& f);

    const Kind* findKind(const std::string& type) const;

    std::string _uiFolder;
    std::string _source;
    // Once set it stays set, so one branch that is too deep makes the whole load fail, even though
    // its parents were built.
    bool _tooDeep = false;
};

const Builder::Kind* Builder::findKind(const std::string& type) const
{
    // Built on the first call and kept, so the returned pointers stay valid. Names must match
    // exactly, including case.
    static const std::array<Kind, 7> kKinds{{
        {"Panel", [] { return Ptr<Widget>(Layout::create()); }, &Builder::setupPanel},
        {"ImageView", [] { return Ptr<Widget>(ImageView::create()); }, &Builder::setupImageView},
        {"Button", [] { return Ptr<Widget>(Button::create()); }, &Builder::setupButton},
        {"LoadingBar", [] { return Ptr<Widget>(LoadingBar::create()); }, &Builder::setupLoadingBar},
        {"Text", [] { return Ptr<Widget>(Text::create()); }, &Builder::setupText},
        {"TextBMFont", [] { return Ptr<Widget>(TextBMFont::create()); }, &Builder::setupTextBMFont},
        {"ListView", [] { return Ptr<Widget>(ListView::create()); }, &Builder::setupListView},
    }};
    for (const Kind& kind : kKinds) {
        if (type == kind.type) {
            return &kind;
        }
    }
    return nullptr;
}

std::string Builder::resolve(const std::string& path) const
{
    // The ui/ folder beside the layout first; the search paths decide otherwise.
    if (!_uiFolder.empty() && !path.empty()) {
        // With an error code the file test reports failure as false instead of throwing, and the
        // search paths get their turn.
        std::error_code ec;
        const std::filesystem::path candidate = std::filesystem::path(_uiFolder) / path;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate.string();
        }
    }
    return path;
}

std::string Builder::picture(const LayoutFields& f, const char* key) const
{
    const auto name = f.string(key);
    // An absent, empty or mistyped field gives an empty path, which is passed on without a file
    // lookup.
    return name && !name->empty() ? resolve(*name) : std::string();
}

// Returns null for a widget that is skipped, and its children are then never read. Depth counts
// widgets from the root at 0.
Ptr<Widget> Builder::build(const nlohmann::json& object, const std::string& path, int depth)
{
    std::vector<std::string>& problems = problemStore();
    // Problem lines thus start with the source and the place in the tree, such as "menu:
    // root/buttons/ok".
    const LayoutFields f(object, _source + ": " + path, problems);
    // Depth 64 is still built and 65 is refused.
    if (depth > LayoutLoader::kMaxNesting) {
        f.problem("widgets nested more than " + std::to_string(LayoutLoader::kMaxNesting) + " deep; refused");
        _tooDeep = true;
        return nullptr;
    }
    const auto type = f.string("type");
    const Kind* kind = type ? findKind(*type) : nullptr;
    if (kind == nullptr) {
        // A missing type is reported here as ''. A type that is not a string adds two lines, one
        // from string() and this one.
        f.problem("unknown widget type '" + type.value_or("") + "'; skipped");
        return nullptr;
    }
    // The type's setup runs before the common fields because loading a picture can set the content
    // size, as it does for a LoadingBar; an explicit "size" must come later to win. Children come
    // last, when a list already has its size and margin.
    Ptr<Widget> widget = kind->make();
    (this->*kind->setup)(*widget, f);
    applyCommon(*widget, f);
    addChildren(*widget, f, path, depth);
    return widget;
}

// Each test asks whether the field was read, not whether its value is non-zero, so "visible":
// false and "opacity": 0 are applied. Absent fields leave what the setup or the widget's defaults
// gave.
void Builder::applyCommon(Widget& w, const LayoutFields& f)
{
    if (auto v = f.string("name")) w.setName(*v);
    if (auto v = f.integer("tag")) w.setTag(*v);
    if (auto v = f.vec2("anchor")) w.setAnchorPoint(*v);
    if (auto v = f.vec2("size")) w.setContentSize(Size(v->x, v->y));
    if (auto v = f.vec2("position")) w.setPosition(*v);
    if (auto v = f.vec2("scale")) w.setScale(v->x, v->y);
    if (auto v = f.number("rotation")) w.setRotation(*v);
    if (auto v = f.boolean("visible")) w.setVisible(*v);
    // Clamped before the cast, since a float outside the byte range has no defined conversion. The
    // fraction is dropped: 127.9 gives 127.
    if (auto v = f.number("opacity")) w.setOpacity(static_cast<std::uint8_t>(std::clamp(*v, 0.0f, 255.0f)));
    if (auto v = f.color3("color")) w.setColor(*v);
    if (auto v = f.integer("zOrder")) w.setLocalZOrder(*v);
    if (auto v = f.boolean("touchEnabled")) w.setTouchEnabled(*v);
}

void Builder::addChildren(Widget& parent, const LayoutFields& f, const std::string& path, int depth)
{
    // A ListView stacks just the widgets it has registered as items, so its children are collected
    // and handed over together; a plain addChild would leave them out of the stacking.
    auto* list = dynamic_cast<ListView*>(&parent);
    std::vector<Ptr<Widget>> items;
    for (const nlohmann::json* childObject : f.objects("children")) {
        // Read directly instead of through LayoutFields so that a nameless child adds no problem
        // line; it appears as "?" in the path.
        const std::string name = childObject->contains("name") && childObject->at("name").is_string()
                                     ? childObject->at("name").get<std::string>()
                                     : std::string("?");
        Ptr<Widget> child = build(*childObject, path + "/" + name, depth + 1);
        if (!child) {
            continue;
        }
        if (list) {
            items.push_back(child);
        } else {
            // The child's zOrder was already set by applyCommon during build, and is passed on
            // here.
            parent.addChild(child, child->getLocalZOrder());
        }
    }
    if (list && !items.empty()) {
        // One call for the whole batch places the items once instead of after each insertion.
        list->pushBackCustomItems(items);
    }
}

void Builder::setupPanel(Widget& w, const LayoutFields& f)
{
    auto& panel = static_cast<Layout&>(w);
    if (auto v = f.color4("backgroundColor")) panel.setBackgroundColor(*v);
    panel.setBackgroundImage(picture(f, "backgroundImage"));
    // The panel is still built without a size; the line in the problem list is the only
    // consequence here.
    if (!f.has("size")) {
        f.problem("a Panel needs a size");
    }
}

void Builder::setupImageView(Widget& w, const LayoutFields& f)
{
    auto& view = static_cast<ImageView&>(w);
    view.loadTexture(picture(f, "image"));
    // Giving cap insets is what turns nine-part scaling on; there is no separate field for it.
    if (auto v = f.rect("capInsets")) {
        view.setCapInsets(*v);
        view.setScale9Enabled(true);
    }
}

void Builder::setupButton(Widget& w, const LayoutFields& f)
{
    auto& button = static_cast<Button&>(w);
    // States without a picture in the layout are passed as empty paths.
    button.loadTextures(picture(f, "normal"), picture(f, "pressed"), picture(f, "disabled"));
    if (auto v = f.string("font")) button.setTitleFontName(resolve(*v));
    if (auto v = f.string("text")) button.setTitleText(*v);
    if (auto v = f.boolean("enabled")) button.setEnabled(*v);
    if (auto v = f.boolean("bright")) button.setBright(*v);
}

void Builder::setupLoadingBar(Widget& w, const LayoutFields& f)
{
    auto& bar = static_cast<LoadingBar&>(w);
    bar.loadTexture(picture(f, "image"));
    if (auto v = f.number("percent")) bar.setPercent(*v);
    if (auto v = f.string("direction")) {
        // Left is the bar's initial direction, so "left" needs no call and an unknown word changes
        // nothing.
        if (*v == "right") {
            bar.setDirection(LoadingBar::Direction::Right);
        } else if (*v != "left") {
            f.problem("unknown direction '" + *v + "'; left kept");
        }
    }
}

void Builder::setupText(Widget& w, const LayoutFields& f)
{
    auto& text = static_cast<Text&>(w);
    // The font is set even when the field is absent, because the text is scaled from its font's
    // line height. The default name goes through resolve() too, so a copy in the ui folder is
    // preferred.
    text.setFontName(resolve(f.string("font").value_or(Text::kDefaultFont)));
    if (auto v = f.number("fontSize")) text.setFontSize(*v);
    if (auto v = f.string("text")) text.setString(*v);
    if (auto v = f.color3("textColor")) text.setTextColor(*v);
}

void Builder::setupTextBMFont(Widget& w, const LayoutFields& f)
{
    auto& text = static_cast<TextBMFont&>(w);
    if (auto v = f.string("font")) text.setFntFile(resolve(*v));
    if (auto v = f.string("text")) text.setString(*v);
}

void Builder::setupListView(Widget& w, const LayoutFields& f)
{
    auto& list = static_cast<ListView&>(w);
    // An absent direction passes silently; "horizontal" adds a problem line and the list is built
    // as usual.
    if (auto v = f.string("direction"); v && *v != "vertical") {
        f.problem("only vertical lists exist; '" + *v + "' read as vertical");
    }
    if (auto v = f.number("itemsMargin")) list.setItemsMargin(*v);
    if (!f.has("size")) {
        f.problem("a ListView needs a size");
    }
}

} // namespace

Ptr<Node> LayoutLoader::createNodeFromString(const std::string& json, const std::string& uiFolder,
                                             const std::string& sourceName)
{
    // Cleared before any check, so that the list describes this load alone, even when it fails
    // early.
    problemStore().clear();
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    // The order matters: contains() must succeed before the constant document is indexed, since
    // operator[] on a missing key is undefined there.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        problemStore().push_back(sourceName + ": not a layout (no root object)");
        MissingResources::record(sourceName);
        return nullptr;
    }
    // Two JSON levels (a list and an object) for every widget level, and a few for fields.
    if (!LayoutFields::nestingWithin(doc, 2 * kMaxNesting + 8)) {
        // A widget at depth d lies at JSON depth 2d + 1, so the deepest one allowed, 64, is at
        // 129. The limit of 136 leaves room below it for field values.
        problemStore().push_back(sourceName + ": nested more than " + std::to_string(kMaxNesting) + " deep");
        MissingResources::record(sourceName);
        return nullptr;
    }
    Builder builder(uiFolder, sourceName);
    Ptr<Widget> root = builder.build(doc["root"], "root");
    // A tree that lost a branch to the depth limit is dropped here rather than returned
    // incomplete.
    if (!root || builder.tooDeep()) {
        MissingResources::record(sourceName);
        return nullptr;
    }
    return Ptr<Node>(root);
}

// The reference is to the live list, so the next load replaces its contents.
const std::vector<std::string>& LayoutLoader::getProblems() { return problemStore(); }

} // namespace eng::ui
