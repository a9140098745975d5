#include "platform/services/AssetDirectory.hpp"

#include <system_error>

namespace sk {
namespace {

namespace fs = std::filesystem;

// `<prefix>/share/spotkick` when the running executable is `<prefix>/bin/spotkick` and the
// install step put the assets there; empty otherwise.
fs::path InstalledShare() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    const fs::path share = exe.parent_path().parent_path() / "share" / "spotkick";
    return fs::is_regular_file(share / "assets" / "teams.json", ec) ? share : fs::path{};
}

const fs::path& Share() {
    static const fs::path share = InstalledShare();
    return share;
}

}  // namespace

const fs::path& AssetDirectory::Assets() {
    static const fs::path assets =
        Share().empty() ? fs::path(SPOTKICK_ASSET_DIR) : Share() / "assets";
    return assets;
}

const fs::path& AssetDirectory::Fonts() {
    static const fs::path fonts = Share().empty() ? fs::path{} : Share() / "fonts";
    return fonts;
}

}  // namespace sk
