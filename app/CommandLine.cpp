/*
 * Turns the command line's words into an Options record and builds the help text. ParseOptions
 * looks each argument up in one table, learns there how many value words to take, and hands name
 * and value to Apply, which checks the value and stores it. The first bad argument ends the parse
 * with its error text; checks of options against each other wait until after the loop, since
 * options come in any order. Usage prints the same table after the subcommands' own lines.
 */
#include "app/CommandLine.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

#include "state/TeamsScriptable.hpp"

namespace app {
namespace {
// The end check refuses anything left over, so "10x" fails as a whole, and from_chars itself takes
// no leading space or plus sign. Empty text and a number too large for T come back as an error
// code. Both bounds are allowed values.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T lo, T hi) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

// "1280x720" with both sides from 64 to 16384.
bool ParseSize(std::string_view text, int& w, int& h) {
    // Only the first 'x' splits: "1280x720x2" leaves "720x2" for the height, which ParseNumber
    // refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = ParseNumber<int>(text.substr(0, x), 64, 16384);
    const auto height = ParseNumber<int>(text.substr(x + 1), 64, 16384);
    if (!width || !height) return false;
    // Written only once both sides are good, so a refused size leaves the caller's values as they
    // were.
    w = *width;
    h = *height;
    return true;
}

struct OptionInfo {
    std::string_view name;
    std::string_view value;  // empty for a flag
    std::string_view help;
};
// Each name here needs a branch in Apply: one with a row but no branch would be accepted and
// change nothing. The spaces in the value field matter too, as ValueCount reads "A B" as two
// arguments to consume.
constexpr OptionInfo kOptions[] = {
    {"--help", "", "show this help and exit"},
    {"--headless", "", "run without a window or OpenGL, 1/60 s per frame, drawing nothing"},
    {"--frames", "N", "stop after N frames"},
    {"--seed", "N", "seed the random numbers (repeatable runs)"},
    {"--data-dir", "DIR", "keep the save file and screenshots in DIR"},
    {"--window", "WxH", "window size in points (default 1280x720)"},
    {"--fullscreen", "", "start in full screen (F11 toggles it)"},
    {"--screenshot", "FILE", "render offscreen, write the last frame to FILE as PNG"},
    {"--screen-tour", "DIR", "in the window, write a PNG of each new kind of screen into DIR"},
    {"--scene", "N", "start in scene N (0 main menu, 1 hub, 2 match, 3 training)"},
    {"--teams", "A B", "the match's teams by number, 0 to 35, the player's first"},
    {"--bot", "",
     "a bot plays the player's side, printing every kick, the result and a hash (in training, "
     "every shot and hit)"},
    {"--autoplay", "N", "a bot plays N whole tournaments from the main menu, one line per event"},
    {"--team", "T", "with --autoplay: choose team T (0 to 35, open), else a random open team"},
    {"--skip", "", "with --autoplay: skip the knock-out matches instead of playing them"},
    {"--quality", "LEVEL",
     "low, medium or high: how much the 3D view draws (default: the level chosen in the settings, "
     "else one measured at the first start; screenshots: high)"},
    {"--frame-times", "",
     "in the window, print at exit how long its frames took: median, slowest 5% and longest"},
};

// How many values an option takes: one per word of its value's name.
size_t ValueCount(const OptionInfo& o) {
    if (o.value.empty()) return 0;
    return 1 + static_cast<size_t>(std::count(o.value.begin(), o.value.end(), ' '));
}

// Sets the option from its value; returns an error text, empty on success.
std::string Apply(std::string_view name, std::string_view value, Options& o) {
    auto bad = [&] {
        return "bad value for " + std::string(name) + ": '" + std::string(value) + "'";
    };
    if (name == "--help") {
        // Parsing goes on after this, so a bad argument further along still gives an error.
        o.help = true;
    } else if (name == "--headless") {
        o.headless = true;
    } else if (name == "--fullscreen") {
        o.fullscreen = true;
    } else if (name == "--frames") {
        const auto n = ParseNumber<int>(value, 0, std::numeric_limits<int>::max());
        if (!n) return bad();
        o.frames = *n;
    } else if (name == "--seed") {
        const auto n = ParseNumber<uint64_t>(value, 0, std::numeric_limits<uint64_t>::max());
        if (!n) return bad();
        o.seed = *n;
    } else if (name == "--data-dir") {
        if (value.empty()) return bad();
        o.dataDir = value;
    } else if (name == "--window") {
        if (!ParseSize(value, o.windowWidth, o.windowHeight)) return bad();
    } else if (name == "--screenshot") {
        if (value.empty()) return bad();
        o.screenshot = value;
    } else if (name == "--screen-tour") {
        if (value.empty()) return bad();
        o.screenTour = value;
    } else if (name == "--scene") {
        const auto n = ParseNumber<int>(value, 0, 3);
        if (!n) return bad();
        o.scene = *n;
    } else if (name == "--teams") {
        // ParseOptions joins the two words with a space, so "3 5" splits at index 1 into 3 and 5.
        // Without a space, find gives npos and npos + 1 wraps to 0: both substr calls stay in
        // range, and the npos test below refuses the value.
        const size_t space = value.find(' ');
        const auto a = ParseNumber<int>(value.substr(0, space), 0, kTeamCount - 1);
        const auto b = ParseNumber<int>(value.substr(space + 1), 0, kTeamCount - 1);
        if (space == std::string_view::npos || !a || !b) return bad();
        if (*a == *b) return "--teams needs two different teams: a team cannot play itself";
        o.teams = std::array<int, 2>{*a, *b};
    } else if (name == "--bot") {
        o.bot = true;
    } else if (name == "--autoplay") {
        const auto n = ParseNumber<int>(value, 1, std::numeric_limits<int>::max());
        if (!n) return bad();
        o.autoplay = *n;
    } else if (name == "--team") {
        const auto n = ParseNumber<int>(value, 0, kTeamCount - 1);
        if (!n) return bad();
        o.team = *n;
    } else if (name == "--skip") {
        o.skip = true;
    } else if (name == "--frame-times") {
        o.frameTimes = true;
    } else if (name == "--quality") {
        o.quality = sk::ParseQualityLevel(value);
        if (!o.quality) return bad() + " (low, medium or high)";
    }
    return {};
}
}  // namespace

ParseResult ParseOptions(std::span<const std::string> args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "-h") arg = "--help";
        std::string_view name = arg, value;
        bool inlineValue = false;
        // Splits at the first '=' only, so the value may hold more of them: "--data-dir=a=b" gives
        // "a=b".
        if (const size_t eq = arg.find('=');
            eq != std::string_view::npos && arg.starts_with("--")) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        const OptionInfo* info = nullptr;
        for (const OptionInfo& o : kOptions)
            if (o.name == name) info = &o;
        if (!info) {
            result.error = "unknown option '" + std::string(arg) + "'";
            return result;
        }
        const size_t count = ValueCount(*info);
        if (count == 0 && inlineValue) {
            result.error = std::string(name) + " takes no value";
            return result;
        }
        const std::string needs = std::string(name) + " needs " + std::string(info->value);
        // The '=' form carries a single argument, so an option with two values must have them as
        // separate words.
        if (count > 1 && inlineValue) {
            result.error = needs;
            return result;
        }
        // Declared outside the block that fills it because value becomes a view into it, which
        // must stay valid until Apply has parsed or copied the text.
        std::string joined;
        if (count > 0 && !inlineValue) {
            // The last value word sits at i + count. For "--teams 3" alone that is index 2 of 2
            // arguments, so the option is refused before anything is read past the end.
            if (i + count >= args.size()) {
                result.error = needs;
                return result;
            }
            // Moves i over the value words, so the loop does not look them up as options, even
            // when one starts with "--".
            for (size_t k = 0; k < count; ++k) joined += (k ? " " : "") + args[++i];
            value = joined;
        }
        if (std::string error = Apply(name, value, result.options); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    const Options& o = result.options;
    // Each check overwrites the error of the one before, so of several conflicts the last is
    // reported.
    if ((o.team || o.skip) && !o.autoplay) result.error = "--team and --skip go with --autoplay";
    if (!o.screenTour.empty() && (o.headless || !o.screenshot.empty()))
        result.error = "--screen-tour draws in the window: no --headless or --screenshot with it";
    if (o.frameTimes && (o.headless || !o.screenshot.empty()))
        result.error = "--frame-times times the window: no --headless or --screenshot with it";
    // An explicit "--scene 0" passes, being equal to the default.
    if (o.autoplay && (o.bot || o.scene != 0))
        result.error = "--autoplay starts from the main menu: no --bot or --scene with it";
    return result;
}

const Subcommand* FindSubcommand(std::string_view name) {
    // Iterates by reference, so the pointer returned is into the table itself and not to a copy.
    for (const Subcommand& s : Subcommands())
        if (s.name == name) return &s;
    return nullptr;
}

std::string Usage() {
    std::string text = "usage: spotkick [options]\n";
    for (const Subcommand& s : Subcommands())
        text += "       spotkick " + std::string(s.usage) + "\n";
    text += "\noptions:\n";
    for (const OptionInfo& o : kOptions) {
        std::string left = "  " + std::string(o.name);
        if (!o.value.empty()) left += " " + std::string(o.value);
        // Pads to 22 columns, or to two spaces past a longer left side: 21 characters become 23,
        // so the help text never touches the name.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(o.help) + "\n";
    }
    text +=
        "\nkeys: Esc closes the panel on top or goes back, and pauses a match (again: resumes)\n"
        "      F1 shows a match's controls; Left, Down, Right or 1, 2, 3 choose the keeper's side\n"
        "      F11 full screen, F12 screenshot into the data directory\n";
    text +=
        "exit status: 0 done, 1 could not run, 2 bad command line, 3 a save failed (--bot, "
        "--autoplay)\n";
    return text;
}

}  // namespace app
