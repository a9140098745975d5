#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/services/FileRead.hpp"
#include "platform/services/JsonFile.hpp"

namespace {

namespace fs = std::filesystem;
using Status = sk::FileRead::Status;

class FileReadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "spotkick-read-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    fs::path dir_;
};

struct BadPath {
    const char* name;
    // Puts something at the path and returns it.
    std::function<fs::path(const fs::path& dir)> make;
    Status status;
    const char* error;  // part of the message
};

// None of these may abort, hang or hand back bytes.
TEST_F(FileReadTest, WhatIsNotAReadableRegularFileIsRefusedWithAReason) {
    const BadPath cases[] = {
        {"missing", [](const fs::path& d) { return d / "none.json"; }, Status::Missing,
         "No such file"},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "teams.json");
             return d / "teams.json";
         },
         Status::NotAFile, "directory"},
        // Opening a FIFO for reading would wait for a writer forever.
        {"fifo",
         [](const fs::path& d) {
             EXPECT_EQ(::mkfifo((d / "fifo.json").c_str(), 0600), 0);
             return d / "fifo.json";
         },
         Status::NotAFile, "not a regular file"},
        {"larger than the bound",
         [](const fs::path& d) {
             std::ofstream(d / "big.json") << std::string(1025, ' ');
             return d / "big.json";
         },
         Status::TooLarge, "larger than 1 KiB"},
        {"a symlink loop",
         [](const fs::path& d) {
             fs::create_symlink(d / "loop", d / "loop");
             return d / "loop";
         },
         Status::Failed, "symbolic links"},
    };
    for (const BadPath& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.make(dir_);
        const sk::FileRead read = sk::FileRead::Of(path, 1024);
        EXPECT_EQ(read.status, c.status);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_NE(read.Describe(path).find(path.filename().string()), std::string::npos);
    }
}

TEST_F(FileReadTest, AFileUpToTheBoundIsReadWhole) {
    for (const size_t size : {size_t{0}, size_t{1}, size_t{1024}}) {
        const std::string text(size, 'x');
        const sk::FileRead read = sk::FileRead::Of(Write("f", text), 1024);
        ASSERT_EQ(read.status, Status::Ok) << read.error;
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), text);
    }
}

TEST_F(FileReadTest, JsonFilesGiveOneLineForEveryFailure) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"valid", R"({"a": [1, 2]})", ""},
        {"empty", "", "is not valid JSON"},
        {"cut short", R"({"a": [1,)", "is not valid JSON"},
        {"bad UTF-8", "\"\xff\"", "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sk::JsonFile file = sk::JsonFile::Read(Write("data.json", c.text));
        EXPECT_EQ(file.ok(), std::string(c.error).empty());
        EXPECT_NE(file.error.find(c.error), std::string::npos) << file.error;
        EXPECT_EQ(file.error.find('\n'), std::string::npos);
        if (file.ok()) EXPECT_EQ(file.root["a"][1], 2);
    }
    const sk::JsonFile directory = sk::JsonFile::Read(dir_);
    EXPECT_NE(directory.error.find("cannot be read (a directory"), std::string::npos)
        << directory.error;
}

}  // namespace
