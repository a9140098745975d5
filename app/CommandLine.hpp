#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderQuality.hpp"

namespace app {

// What `spotkick [options]` asks for.
struct Options {
    bool help = false;
    bool headless = false;      // no window, no GL, fixed 1/60 s frames
    std::optional<int> frames;  // stop after this many frames
    std::optional<uint64_t> seed;
    std::string dataDir;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string screenshot;  // render offscreen, write the last frame here
    std::string screenTour;  // write each new kind of screen the window shows into this folder
    int scene = 0;           // the scene to start in
    // The match's two team numbers (the player's first), when a scene starts directly.
    std::optional<std::array<int, 2>> teams;
    bool bot = false;             // a bot plays the user's side of the match and logs every kick
    std::optional<int> autoplay;  // a bot plays this many whole tournaments
    std::optional<int> team;      // the autoplay's team
    bool skip = false;            // the autoplay skips the knock-out matches
    // What the 3D view draws; unset: the preferences file's level, else measured at start.
    std::optional<sk::RenderQuality::Level> quality;
    bool frameTimes = false;  // print the window's frame lengths at exit
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the arguments were understood
};

// Options in any order, values as "--frames 10" or "--frames=10".
// `args` excludes the program name.
ParseResult ParseOptions(std::span<const std::string> args);

// `spotkick NAME args...`: a tool that runs instead of the game. Each one is
// a row of the table in Subcommands.cpp; it gets the arguments after its
// name and returns the process exit code.
struct Subcommand {
    std::string_view name;
    std::string_view usage;  // e.g. "save dump FILE   print the save record as JSON"
    std::function<int(std::span<const std::string> args)> run;
};
const std::vector<Subcommand>& Subcommands();
const Subcommand* FindSubcommand(std::string_view name);

// The --help text: every option and subcommand.
std::string Usage();

// Exit codes.
inline constexpr int kExitOk = 0;
// The game could not run: no team records, no display, a screenshot that could not be written.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
// A bot run (--bot or --autoplay) in which a save failed or was held back: the old save is kept.
inline constexpr int kExitNotSaved = 3;

}  // namespace app
