#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace sk {

// Paths of objects that code looks up by name ("A/B": a child path), declared
// once and kept so that a check can find each of them where it must be.
class NameList {
  public:
    // Records `path` and returns it.
    std::string Declare(std::string path) {
        paths_.push_back(path);
        return path;
    }
    // Records under + "/" + path and returns `path`: for code that looks up below `under`.
    std::string Declare(const std::string& under, std::string path) {
        paths_.push_back(under + "/" + path);
        return path;
    }
    // Declares pathOf(0) .. pathOf(N - 1) below `under` ("": the top) and returns them.
    template <size_t N, typename PathOf>
    std::array<std::string, N> DeclareEach(const std::string& under, PathOf pathOf) {
        std::array<std::string, N> paths;
        for (size_t i = 0; i < N; ++i)
            paths[i] = under.empty() ? Declare(pathOf(i)) : Declare(under, pathOf(i));
        return paths;
    }

    const std::vector<std::string>& paths() const { return paths_; }

  private:
    std::vector<std::string> paths_;
};

}  // namespace sk
