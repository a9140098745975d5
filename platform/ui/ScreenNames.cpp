#include "platform/ui/ScreenNames.hpp"

#include <algorithm>

namespace sk {
namespace {

// A function-local list: declarations in other files may register before any
// namespace-scope list of this file would be constructed.
std::vector<const ScreenNames*>& Registry() {
    static std::vector<const ScreenNames*> all;
    return all;
}

}  // namespace

ScreenNames::ScreenNames(std::string file) : file_(std::move(file)) {
    Registry().push_back(this);
}

ScreenNames::~ScreenNames() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::string ScreenNames::Declare(std::string path) {
    paths_.push_back(path);
    return path;
}

std::string ScreenNames::Declare(const std::string& under, std::string path) {
    paths_.push_back(under + "/" + path);
    return path;
}

const std::vector<const ScreenNames*>& ScreenNames::All() {
    return Registry();
}

}  // namespace sk
