/*
 * Turns the JSON text of one screen file into a ScreenDoc, or into one error message. ReadScreen
 * parses the text and collects the file's own styles, then Reader walks the element tree: Merge
 * lays an element over its styles, Repeat multiplies it, and One checks it and fills an
 * ElementDoc, going back to Elements for children. Fields does the typed reads. A fault anywhere
 * throws Refusal, which ReadScreen catches, so a half-read screen is never returned.
 */
#include "platform/ui/ScreenReader.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/ScreenFields.hpp"

namespace sk {
namespace {

using json = nlohmann::json;
namespace fields = screen_fields;

// Thrown inside the reader, caught once at the top: one message per file.
struct Refusal {
    // Where in the file, as element names joined by '/'; empty when the fault concerns the file as
    // a whole.
    std::string path;
    std::string what;
};

// Being noreturn, it lets Bad, and so Enum, end without a return value.
[[noreturn]] void Fail(const std::string& path, std::string what) {
    throw Refusal{path, std::move(what)};
}

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A list of pairs rather than a map: Enum prints the names in the order written here when it
// refuses a value.
template <typename E>
using Names = std::vector<std::pair<std::string_view, E>>;

const Names<ElementDoc::Type> kTypes = {{"group", ElementDoc::Type::Group},
                                        {"image", ElementDoc::Type::Image},
                                        {"label", ElementDoc::Type::Label},
                                        {"button", ElementDoc::Type::Button},
                                        {"slider", ElementDoc::Type::Slider}};
const Names<Image::Type> kImageTypes = {{"simple", Image::Type::Simple},
                                        {"sliced", Image::Type::Sliced},
                                        {"filled", Image::Type::Filled}};
const Names<Image::FillMethod> kFillMethods = {{"horizontal", Image::FillMethod::Horizontal},
                                               {"vertical", Image::FillMethod::Vertical},
                                               {"radial360", Image::FillMethod::Radial360}};
const Names<TextAnchor> kAligns = {
    {"upperLeft", TextAnchor::UpperLeft},       {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},     {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},       {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight}};
const Names<Text::Effect> kEffects = {{"none", Text::Effect::None},
                                      {"shadow", Text::Effect::Shadow},
                                      {"outline", Text::Effect::Outline}};
const Names<Slider::Direction> kDirections = {{"leftToRight", Slider::Direction::LeftToRight},
                                              {"rightToLeft", Slider::Direction::RightToLeft},
                                              {"bottomToTop", Slider::Direction::BottomToTop},
                                              {"topToBottom", Slider::Direction::TopToBottom}};

// Typed reads of one field of an element object, refusing a bad value.
class Fields {
  public:
    // Keeps a reference to the object, which must outlive this reader. The typed reads index a
    // const json, which is undefined for an absent key, so call Has first unless the key is known
    // to be there.
    Fields(const json& e, std::string path) : e_(e), path_(std::move(path)) {}

    bool Has(const char* key) const { return e_.contains(key); }
    const std::string& path() const { return path_; }

    [[noreturn]] void Bad(const char* key, const std::string& expected) const {
        Fail(path_, "bad value for " + Quoted(key) + ": expected " + expected);
    }
    bool Bool(const char* key) const {
        if (!e_[key].is_boolean()) Bad(key, "true or false");
        return e_[key].get<bool>();
    }
    // Both bounds are allowed values, and they are printed in the message through Format.
    float Number(const char* key, float lo, float hi) const {
        const json& v = e_[key];
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
            Bad(key, "a number from " + Format(lo) + " to " + Format(hi));
        return v.get<float>();
    }
    // A number written as 3.0 is refused, as the parser stores it as floating point. The range is
    // tested as long long before narrowing: 4294967297 would otherwise become 1 in an int.
    int Int(const char* key, int lo, int hi) const {
        const json& v = e_[key];
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
            Bad(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v.get<int>();
    }
    std::string String(const char* key) const {
        if (!e_[key].is_string()) Bad(key, "a string");
        return e_[key].get<std::string>();
    }
    // Exactly two numbers, with no limit on their range; Fraction2 adds the limit for anchors and
    // pivots.
    Vector2 Vec2(const char* key) const {
        const json& v = e_[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Bad(key, "[x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    Vector2 Fraction2(const char* key) const {
        const Vector2 v = Vec2(key);
        if (v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f)
            Bad(key, "[x, y] fractions from 0 to 1");
        return v;
    }
    // true, false, or the insets [left, bottom, right, top] (inward) of a stretch.
    bool Stretch(const char* key, Vector4& insets) const {
        // A boolean leaves insets untouched, so true keeps the caller's zeros and fills the
        // parent. Four numbers imply true: [10, 0, 10, 0] stretches with 10 units free at left and
        // right.
        const json& v = e_[key];
        if (v.is_boolean()) return v.get<bool>();
        if (!v.is_array() || v.size() != 4 ||
            !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); }))
            Bad(key, "true or the insets [left, bottom, right, top]");
        insets = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        return true;
    }
    template <typename E>
    E Enum(const char* key, const Names<E>& names) const {
        // The list serves only the refusal, for example "one of none, shadow, outline". Matching
        // is exact, including case, and a value that is not a string ends in the same message.
        std::string list;
        for (const auto& [name, value] : names)
            list += (list.empty() ? "" : ", ") + std::string(name);
        if (e_[key].is_string()) {
            const std::string s = e_[key].get<std::string>();
            for (const auto& [name, value] : names)
                if (name == s) return value;
        }
        Bad(key, "one of " + list);
    }
    Color Colour(const char* key, const UiTheme& theme) const {
        std::string why;
        // ParseColor gives its own reason, so this calls Fail directly instead of Bad, which would
        // put "expected" before it.
        const auto c = ParseColor(e_[key], &theme.palette, why);
        if (!c) Fail(path_, "bad value for " + Quoted(key) + ": " + why);
        return *c;
    }

  private:
    static std::string Format(float v) {
        // std::to_string writes six decimals. 0.5 gives "0.500000" and is cut to "0.5"; 100 gives
        // "100.000000", is cut to "100." and then loses the point. The point also keeps the cut
        // from eating the zeros of 100 itself.
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
    const json& e_;
    std::string path_;
};

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end. "{n}-{n}" with 12 becomes
// "12-12".
void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Reads element lists for one file. The theme is held by reference and must outlive the reader;
// the file's own styles are owned. The `out` each method fills is the sibling list the new
// elements join.
class Reader {
  public:
    Reader(const UiTheme& theme, std::map<std::string, json, std::less<>> local)
        : theme_(theme), local_(std::move(local)) {}

    void Elements(const json& list, const std::string& parentPath, std::vector<ElementDoc>& out) {
        if (!list.is_array()) Fail(parentPath, "expected an array of elements");
        // Until the name is known a fault is placed by position, counted from 1: "Panel/#2" is the
        // second child of Panel. The name is tested before the styles are merged in, so a style
        // cannot supply it.
        for (size_t i = 0; i < list.size(); ++i) {
            const json& raw = list[i];
            std::string here = Join(parentPath, "#" + std::to_string(i + 1));
            if (!raw.is_object()) Fail(here, "an element is an object");
            if (!raw.contains("name") || !raw["name"].is_string() ||
                raw["name"].get<std::string>().empty())
                Fail(here, "missing \"name\"");
            here = Join(parentPath, raw["name"].get<std::string>());
            // Merged before "repeat" is looked for, so one that comes from a style counts as well.
            const json e = Merge(raw, here);
            if (e.contains("repeat"))
                Repeat(e, parentPath, here, out);
            else
                One(e, parentPath, out);
        }
    }

  private:
    // The order of the two lookups decides nothing, because ReadScreen refuses a local style whose
    // name the theme has. The pointer leads into one of the maps and holds as long as they are
    // unchanged.
    const json* Style(const std::string& name) const {
        if (auto it = local_.find(name); it != local_.end()) return &it->second;
        if (auto it = theme_.styles.find(name); it != theme_.styles.end()) return &it->second;
        return nullptr;
    }

    // The element's fields over those of its style chain.
    json Merge(const json& raw, const std::string& path) const {
        // The chain runs from the element to its farthest base. If the element takes "big" and
        // "big" takes "base", it is element, big, base.
        std::vector<const json*> chain{&raw};
        std::vector<std::string> seen;
        for (const json* at = &raw; at->contains("style");) {
            const json& s = (*at)["style"];
            if (!s.is_string()) Fail(path, "bad value for \"style\": expected a style name");
            const std::string name = s.get<std::string>();
            // Without this test, a style "a" that takes "b" which takes "a" would keep the loop
            // going for ever.
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                Fail(path, "style " + Quoted(name) + " takes itself");
            seen.push_back(name);
            at = Style(name);
            if (!at) Fail(path, "unknown style " + Quoted(name));
            chain.push_back(at);
        }
        // Applied from the farthest base to the element, so the nearest value wins: fontSize 20 in
        // "base" and 30 in "big" gives 30, unless the element sets its own. Values are replaced
        // whole, so an element's "repeat" does not keep a "step" from a style. "style" is dropped,
        // as it has done its work.
        json out = json::object();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const auto& [key, value] : (*it)->items())
                if (key != "style") out[key] = value;
        return out;
    }

    // "repeat": {"count": N, "first": 1, "step": [dx, dy]}: N copies, "{n}" in
    // the name, text and caption replaced by first, first + 1, ...; copy k moved by k steps.
    void Repeat(const json& e, const std::string& parentPath, const std::string& path,
                std::vector<ElementDoc>& out) {
        const json& r = e["repeat"];
        if (!r.is_object())
            Fail(path, "bad value for \"repeat\": expected {\"count\", \"first\", \"step\"}");
        for (const auto& [key, value] : r.items())
            if (key != "count" && key != "first" && key != "step")
                Fail(path, "unknown field \"repeat." + key + "\"");
        const Fields f(r, path);
        if (!f.Has("count")) Fail(path, "\"repeat\" needs a \"count\"");
        // The limits keep first + k well inside an int: at most 1000000 + 999.
        const int count = f.Int("count", 1, 1000);
        const int first = f.Has("first") ? f.Int("first", -1000000, 1000000) : 1;
        const Vector2 step = f.Has("step") ? f.Vec2("step") : Vector2{0.f};
        // Copies with equal names would be refused by One as a second element of that name; this
        // says why sooner. It holds even for a count of 1.
        if (e["name"].get<std::string>().find("{n}") == std::string::npos)
            Fail(path, "a repeated element's name holds \"{n}\"");
        const Vector2 pos = e.contains("pos") ? Fields(e, path).Vec2("pos") : Vector2{0.f};
        // With name "Slot{n}", first 3, count 2, pos [10, 0] and step [50, 0], this gives Slot3 at
        // [10, 0] and Slot4 at [60, 0].
        for (int k = 0; k < count; ++k) {
            json copy = e;
            copy.erase("repeat");
            const std::string n = std::to_string(first + k);
            // Only the element's own fields are searched; "{n}" inside its children stays as
            // written. A text or caption that is not a string is passed on for the typed read in
            // One to refuse.
            for (const char* key : {"name", "text", "caption"})
                if (copy.contains(key) && copy[key].is_string()) {
                    std::string s = copy[key].get<std::string>();
                    ReplaceAll(s, "{n}", n);
                    copy[key] = s;
                }
            const Vector2 p = pos + step * static_cast<float>(k);
            // Set on every copy, even without a "pos" in the file. A repeated element with
            // "stretch" is therefore refused by Layout, which does not take the two together.
            copy["pos"] = {p.x, p.y};
            One(copy, parentPath, out);
        }
    }

    // Expects an element already merged with its styles and freed of "repeat". It joins `out` only
    // when complete, after its children.
    void One(const json& e, const std::string& parentPath, std::vector<ElementDoc>& out) {
        ElementDoc d;
        d.name = e["name"].get<std::string>();
        const std::string path = Join(parentPath, d.name);
        // FindElement splits paths at '/', so a name with one in it could not be reached.
        if (d.name.find('/') != std::string::npos) Fail(path, "a name holds no '/'");
        // Names are unique among siblings so that a path leads to one element. Copies made by
        // Repeat and a button's caption label pass through here too.
        for (const ElementDoc& sibling : out)
            if (sibling.name == d.name) Fail(path, "a second element of this name here");
        const Fields f(e, path);
        if (!f.Has("type")) Fail(path, "missing \"type\"");
        if (!e["type"].is_string()) f.Bad("type", "a string");
        const std::string type = e["type"].get<std::string>();
        const auto t = std::find_if(kTypes.begin(), kTypes.end(),
                                    [&](const auto& p) { return p.first == type; });
        if (t == kTypes.end()) Fail(path, "unknown element type " + Quoted(type));
        d.type = t->second;
        using T = ElementDoc::Type;
        const bool graphic = d.type == T::Image || d.type == T::Label || d.type == T::Button;
        const bool image = d.type == T::Image || d.type == T::Button;
        // The fields are those after merging, so a style's field counts as the element's own: a
        // style with "fontSize" is refused on an image, though the style alone may hold it.
        for (const auto& [key, value] : e.items()) {
            const bool ok = fields::In(fields::kCommon, key) ||
                            (graphic && fields::In(fields::kGraphic, key)) ||
                            (image && fields::In(fields::kImage, key)) ||
                            (d.type == T::Label && fields::In(fields::kLabel, key)) ||
                            (d.type == T::Button && fields::In(fields::kButton, key)) ||
                            (d.type == T::Slider && fields::In(fields::kSlider, key));
            if (!ok)
                Fail(path, "unknown field " + Quoted(key) +
                               (type == "image" ? " for an " : " for a ") + type);
        }
        if (f.Has("active")) d.active = f.Bool("active");
        Layout(f, d);
        if (graphic) {
            if (f.Has("color")) d.color = f.Colour("color", theme_);
            if (f.Has("raycast")) d.raycast = f.Bool("raycast");
            if (f.Has("enabled")) d.graphicEnabled = f.Bool("enabled");
        }
        if (image) ImageFields(f, d);
        if (d.type == T::Label) LabelFields(f, d);
        // No type test is needed here or for "escape": the check above has refused both fields on
        // types that do not take them.
        if (f.Has("interactable")) d.interactable = f.Bool("interactable");
        if (f.Has("escape")) d.escape = f.Bool("escape");
        // Children come before the caption and the slider fields. The caption label is then the
        // last child and draws on top, and SliderFields can look up the fill and handle among the
        // children.
        if (f.Has("children")) Elements(e["children"], path, d.children);
        if (d.type == T::Button && f.Has("caption")) Caption(e, f, d);
        if (d.type == T::Button && f.Has("captionSize") && !f.Has("caption"))
            Fail(path, "\"captionSize\" without a \"caption\"");
        if (d.type == T::Slider) SliderFields(f, d);
        out.push_back(std::move(d));
    }

    static void Layout(const Fields& f, ElementDoc& d) {
        if (f.Has("pivot")) d.pivot = f.Fraction2("pivot");
        // The other layout fields are refused beside "stretch" whatever its value. With true or
        // insets the method ends early; with false the defaults stand.
        if (f.Has("stretch")) {
            for (const char* other : {"anchor", "anchorMin", "anchorMax", "pos", "size"})
                if (f.Has(other)) Fail(f.path(), "\"stretch\" and " + Quoted(other) + " together");
            d.stretch = f.Stretch("stretch", d.insets);
            if (d.stretch) return;
        }
        if (f.Has("anchor")) {
            if (f.Has("anchorMin") || f.Has("anchorMax"))
                Fail(f.path(), "\"anchor\" and \"anchorMin\"/\"anchorMax\" together");
            // One point for both corners, so the element keeps its own size instead of following
            // the parent's.
            d.anchorMin = d.anchorMax = f.Fraction2("anchor");
        }
        // Either may be given alone; the other then stays at its default of 0.5, 0.5.
        if (f.Has("anchorMin")) d.anchorMin = f.Fraction2("anchorMin");
        if (f.Has("anchorMax")) d.anchorMax = f.Fraction2("anchorMax");
        if (f.Has("pos")) d.pos = f.Vec2("pos");
        if (f.Has("size")) d.size = f.Vec2("size");
    }

    void ImageFields(const Fields& f, ElementDoc& d) const {
        if (f.Has("sprite")) {
            d.sprite = f.String("sprite");
            // Checked now so that building cannot meet an unknown name. The table must be in the
            // theme before screens are read, as ScreenLibrary::Load arranges.
            if (!theme_.sprites.contains(d.sprite))
                Fail(f.path(), "unknown sprite " + Quoted(d.sprite));
        }
        if (f.Has("imageType")) d.imageType = f.Enum("imageType", kImageTypes);
        if (f.Has("fillMethod")) d.fillMethod = f.Enum("fillMethod", kFillMethods);
        if (f.Has("fillOrigin")) d.fillOrigin = f.Int("fillOrigin", 0, 3);
        if (f.Has("fillClockwise")) d.fillClockwise = f.Bool("fillClockwise");
        if (f.Has("fillAmount")) d.fillAmount = f.Number("fillAmount", 0.f, 1.f);
        if (f.Has("preserveAspect")) d.preserveAspect = f.Bool("preserveAspect");
    }

    // Style values are already in the merged object, so a field absent here is in no style either
    // and keeps the ElementDoc default, such as a font size of 24.
    void LabelFields(const Fields& f, ElementDoc& d) const {
        if (f.Has("text")) d.text = f.String("text");
        if (f.Has("fontSize")) d.fontSize = f.Int("fontSize", 1, 400);
        if (f.Has("align")) d.align = f.Enum("align", kAligns);
        if (f.Has("bold")) d.bold = f.Bool("bold");
        if (f.Has("wrap")) d.wrap = f.Bool("wrap");
        if (f.Has("effect")) d.effect = f.Enum("effect", kEffects);
        if (f.Has("effectColor")) d.effectColor = f.Colour("effectColor", theme_);
        if (f.Has("effectDistance")) d.effectDistance = f.Vec2("effectDistance");
    }

    // A button's "caption": a label child "Label" over the whole face, of style "caption".
    void Caption(const json& e, const Fields& f, ElementDoc& d) {
        // Written as JSON and sent through Merge and One, so the label gets the same styles and
        // checks as one in the file. A style named "caption" must exist in the file or the theme,
        // or the button is refused. The fields given here win over that style's.
        json label = {{"name", "Label"},
                      {"type", "label"},
                      {"style", "caption"},
                      {"stretch", true},
                      {"text", f.String("caption")}};
        // Takes the place of the style's font size. LabelFields checks its range, so a bad value
        // is reported as "fontSize" of the Label child.
        if (e.contains("captionSize")) label["fontSize"] = e["captionSize"];
        const std::string path = Join(f.path(), "Label");
        One(Merge(label, path), f.path(), d.children);
    }

    static void SliderFields(const Fields& f, ElementDoc& d) {
        if (f.Has("direction")) d.direction = f.Enum("direction", kDirections);
        if (f.Has("min")) d.minValue = f.Number("min", -1e9f, 1e9f);
        if (f.Has("max")) d.maxValue = f.Number("max", -1e9f, 1e9f);
        // Tested with defaults filled in: "min": 5 without a "max" is refused, as the default
        // maximum is 1. Equal bounds are accepted.
        if (d.maxValue < d.minValue) Fail(f.path(), "\"max\" below \"min\"");
        // An absent "value" means the minimum, not the 0 of ElementDoc: from 5 to 10 the slider
        // starts at 5. Both bounds must be read first, as they also limit a given value.
        d.value = d.minValue;
        if (f.Has("value")) d.value = f.Number("value", d.minValue, d.maxValue);
        if (f.Has("wholeNumbers")) d.wholeNumbers = f.Bool("wholeNumbers");
        // One loop for both paths; each pair joins a field name to the member it fills. Paths
        // start below the slider, so "Area/Fill" names the child Fill of its child Area.
        for (auto [key, target] : {std::pair{"fill", &d.fill}, std::pair{"handle", &d.handle}}) {
            if (!f.Has(key)) continue;
            *target = f.String(key);
            if (!FindElement(d.children, *target))
                Fail(f.path(), "bad value for " + Quoted(key) + ": no element " + Quoted(*target) +
                                   " below the slider");
        }
    }

    const UiTheme& theme_;
    std::map<std::string, json, std::less<>> local_;
};

}  // namespace

// Goes down one level for each name: for "A/B" it finds A in the list, then B among A's children.
// The names must match in full, and an empty path gives null. The result points into the vectors
// and holds only while they are unchanged.
const ElementDoc* FindElement(const std::vector<ElementDoc>& elements, std::string_view path) {
    const std::vector<ElementDoc>* level = &elements;
    const ElementDoc* found = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto it = std::find_if(level->begin(), level->end(),
                                     [&](const ElementDoc& e) { return e.name == name; });
        if (it == level->end()) return nullptr;
        found = &*it;
        level = &it->children;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

std::optional<ScreenDoc> ReadScreen(std::string_view text, const std::string& file,
                                    const UiTheme& theme, std::string& error) {
    try {
        json doc;
        try {
            doc = ParseUiJson(text);
        } catch (const std::runtime_error& e) {
            // Turned into a Refusal so that a parse fault gets the file name in front like the
            // others; the outer handler catches it.
            Fail("", e.what());
        }
        if (!doc.is_object()) Fail("", "expected an object with \"elements\"");
        for (const auto& [key, value] : doc.items())
            if (key != "elements" && key != "styles") Fail("", "unknown field " + Quoted(key));
        std::map<std::string, json, std::less<>> local;
        if (doc.contains("styles")) {
            if (!doc["styles"].is_object()) Fail("styles", "expected an object");
            // Every style is checked, used or not. The base a style takes is looked up only in
            // Merge, so the order of the styles does not matter.
            for (const auto& [name, style] : doc["styles"].items()) {
                if (theme.styles.contains(name))
                    Fail("styles/" + name, "the theme has a style of this name");
                if (const std::string fault = StyleFault(style); !fault.empty())
                    Fail("styles/" + name, fault);
                local.emplace(name, style);
            }
        }
        if (!doc.contains("elements")) Fail("", "missing \"elements\"");
        ScreenDoc screen;
        screen.file = file;
        Reader(theme, std::move(local)).Elements(doc["elements"], "", screen.elements);
        return screen;
    } catch (const Refusal& r) {
        error = file + ": " + (r.path.empty() ? "" : r.path + ": ") + r.what;
        return std::nullopt;
    }
}

}  // namespace sk
