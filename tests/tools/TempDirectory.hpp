#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

// A fresh directory under the system's temporary directory, made by mkdtemp so that no other
// test, process or concurrent test run ever gets the same one, and removed with everything in
// it when the object goes. `tag` only makes the name readable ("spotkick-<tag>-XXXXXX").
class TempDirectory {
  public:
    explicit TempDirectory(std::string_view tag = "test") {
        std::string pattern =
            std::filesystem::temp_directory_path() / ("spotkick-" + std::string(tag) + "-XXXXXX");
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Empty when the directory could not be made.
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};
