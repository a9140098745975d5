#pragma once

#include <filesystem>

namespace sk {

// Where the game's data files (teams.json, settings.json, commentary.json, ui/) and its
// installed fonts are. An installed game keeps them beside its executable, in
// `<prefix>/share/spotkick/`, so it runs from any working directory; a game run from its build
// tree falls back to the source tree's assets/ that the build was configured with.
class AssetDirectory {
  public:
    // The assets folder: `<exe dir>/../share/spotkick/assets` when it holds teams.json, else the
    // build tree's. Looked up once per run.
    static const std::filesystem::path& Assets();
    // The fonts installed with the game (`<prefix>/share/spotkick/fonts`), or an empty path for
    // a game run from its build tree (which uses the system's fonts).
    static const std::filesystem::path& Fonts();
};

}  // namespace sk
