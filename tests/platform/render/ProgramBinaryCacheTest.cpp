/*
 * Checks that a linked shader program is written to a directory as a driver binary, loaded from
 * there by the next program of the same sources and defines, and compiled afresh when its file is
 * unusable. The tests build programs one after another against a temporary directory, ask
 * fromCache() how each was obtained, and draw most of them to compare one pixel with the expected
 * grey. The cache directory is static state, so the fixture sets it once a context exists and
 * unsets it before that context goes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "OffscreenGl.hpp"
#include "platform/render/ProgramBinaryCache.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "tests/tools/TempDirectory.hpp"

namespace {

// One triangle over the whole view from the vertex number alone, in a colour scaled by a
// define: programs of the same sources but other defines draw other greys.
constexpr const char* kVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// SCALE has no value here, so this compiles only together with one of the two defines below.
constexpr const char* kFragment = R"(#version 330 core
out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = vec4(uColor.rgb * SCALE, 1.0); }
)";
// With the 0.8 grey that Draws sets, this gives 0.8 * 1.0 = 0.8 and kHalf gives 0.8 * 0.5 = 0.4,
// far enough apart for a tolerance of 0.02 to tell the programs apart.
constexpr const char* kFull = "#define SCALE 1.0\n";
constexpr const char* kHalf = "#define SCALE 0.5\n";

// The error code makes a directory that cannot be opened come back as an empty list instead of an
// exception. The order is unspecified, so callers take element 0 only after asserting that there
// is exactly one file.
std::vector<std::filesystem::path> Files(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored))
        files.push_back(entry.path());
    return files;
}

std::vector<char> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes are in the file before the next program looks for it.
void Write(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ProgramBinaryCacheTest : public OffscreenGl {
  protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        // A skip in the base SetUp only returns from that function; without this check the GL
        // calls below would run with no context.
        if (IsSkipped()) return;
        // Starts at zero so that a driver that rejects the query, leaving the value untouched, is
        // skipped as well.
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats <= 0) GTEST_SKIP() << "the driver keeps no program binaries";
        sk::ProgramBinaryCache::SetDirectory(dir.Path());
        // The vertex shader reads no attributes, but a core profile still refuses to draw without
        // a vertex array bound.
        glGenVertexArrays(1, &vao_);
    }
    // Also runs after a skipped SetUp, when vao_ is still 0 and there may be no context to delete
    // it in. The base comes last because the deletion needs its context.
    void TearDown() override {
        sk::ProgramBinaryCache::SetDirectory({});
        if (vao_) glDeleteVertexArrays(1, &vao_);
        OffscreenGl::TearDown();
    }
    // The red channel `program` draws with a uniform colour of 0.8 grey.
    float Draws(sk::ShaderProgram& program) {
        glViewport(0, 0, kWidth, kHeight);
        // Depth test and blending are switched off so that the shader's colour reaches the pixel
        // unchanged, whatever was drawn before.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        // Clearing to black makes a program that draws nothing read 0 rather than the previous
        // program's grey.
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindVertexArray(vao_);
        program.Use();
        program.Set("uColor", sk::Color{0.8f, 0.8f, 0.8f, 1.f});
        // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), a triangle that contains the
        // whole view, so the middle pixel is always covered.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        return sk::CaptureFrame(kWidth, kHeight)->GetPixel(kWidth / 2, kHeight / 2).r;
    }

    TempDirectory dir{"program-cache"};
    GLuint vao_ = 0;
};

TEST_F(ProgramBinaryCacheTest, AProgramLinkedOnceIsLoadedNextTimeAndDrawsTheSame) {
    sk::ShaderProgram first("test", kVertex, kFragment, kFull);
    ASSERT_TRUE(first.valid());
    EXPECT_FALSE(first.fromCache());
    // Counted while the first program is still alive: the file is written during construction, not
    // on destruction.
    ASSERT_EQ(Files(dir.Path()).size(), 1u);
    EXPECT_NEAR(Draws(first), 0.8f, 0.02f);

    sk::ShaderProgram again("test", kVertex, kFragment, kFull);
    ASSERT_TRUE(again.valid());
    EXPECT_TRUE(again.fromCache());
    EXPECT_NEAR(Draws(again), 0.8f, 0.02f);
    // Loading from the cache adds no second file.
    EXPECT_EQ(Files(dir.Path()).size(), 1u);
}

TEST_F(ProgramBinaryCacheTest, ProgramsOfOtherDefinesKeepTheirOwnBinaries) {
    { sk::ShaderProgram full("test", kVertex, kFragment, kFull); }
    { sk::ShaderProgram half("test", kVertex, kFragment, kHalf); }
    // Both programs share the name "test" and their sources, so two files mean that the defines
    // take part in telling binaries apart.
    EXPECT_EQ(Files(dir.Path()).size(), 2u);
    sk::ShaderProgram full("test", kVertex, kFragment, kFull);
    sk::ShaderProgram half("test", kVertex, kFragment, kHalf);
    ASSERT_TRUE(full.fromCache());
    ASSERT_TRUE(half.fromCache());
    EXPECT_NEAR(Draws(full), 0.8f, 0.02f);
    // Would read 0.8 if the two programs were handed each other's binary.
    EXPECT_NEAR(Draws(half), 0.4f, 0.02f);
}

TEST_F(ProgramBinaryCacheTest, AnUnusableFileIsCompiledPastAndWrittenAgain) {
    // What a crash, a bad disk or another program's file can leave under a program's name.
    struct Case {
        const char* what;
        // Alters a copy of the good file's bytes in place; the second argument is the intact file
        // of the kHalf program.
        void (*spoil)(std::vector<char>& bytes, const std::vector<char>& other);
    };
    const Case cases[] = {
        {"empty", [](std::vector<char>& b, const std::vector<char>&) { b.clear(); }},
        {"cut short",
         [](std::vector<char>& b, const std::vector<char>&) { b.resize(b.size() / 2); }},
        {"one byte of the binary changed",
         [](std::vector<char>& b, const std::vector<char>&) { b[b.size() - 9] ^= 0x5a; }},
        {"a byte of the key changed",
         [](std::vector<char>& b, const std::vector<char>&) { b[20] ^= 0x01; }},
        {"bytes after the end",
         [](std::vector<char>& b, const std::vector<char>&) { b.push_back('x'); }},
        {"another program's file", [](std::vector<char>& b, const std::vector<char>& o) { b = o; }},
        {"not ours at all",
         [](std::vector<char>& b, const std::vector<char>&) { b.assign(4096, '\x7f'); }},
    };
    { sk::ShaderProgram half("test", kVertex, kFragment, kHalf); }
    ASSERT_EQ(Files(dir.Path()).size(), 1u);
    const std::vector<char> other = Read(Files(dir.Path())[0]);
    // Removed once its bytes are read, so that the single file found after the next program is
    // surely the kFull one.
    std::filesystem::remove(Files(dir.Path())[0]);
    { sk::ShaderProgram full("test", kVertex, kFragment, kFull); }
    ASSERT_EQ(Files(dir.Path()).size(), 1u);
    const std::filesystem::path file = Files(dir.Path())[0];
    const std::vector<char> good = Read(file);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the intact bytes, so one kind of damage never carries over into
        // the next.
        std::vector<char> bytes = good;
        c.spoil(bytes, other);
        Write(file, bytes);
        sk::ShaderProgram spoiled("test", kVertex, kFragment, kFull);
        ASSERT_TRUE(spoiled.valid());
        // Valid but not from the cache: the program was compiled from its sources, and the wrong
        // grey below would show a damaged binary in use.
        EXPECT_FALSE(spoiled.fromCache());
        EXPECT_NEAR(Draws(spoiled), 0.8f, 0.02f);
        // Written whole again: the next run loads it.
        sk::ShaderProgram next("test", kVertex, kFragment, kFull);
        EXPECT_TRUE(next.fromCache());
        EXPECT_NEAR(Draws(next), 0.8f, 0.02f);
    }
}

TEST_F(ProgramBinaryCacheTest, WithoutADirectoryNothingIsKept) {
    // Undoes what SetUp set; an empty path turns the cache off, which the last check confirms by
    // finding nothing in the directory.
    sk::ProgramBinaryCache::SetDirectory({});
    sk::ShaderProgram first("test", kVertex, kFragment, kFull);
    sk::ShaderProgram again("test", kVertex, kFragment, kFull);
    EXPECT_TRUE(again.valid());
    EXPECT_FALSE(again.fromCache());
    EXPECT_NEAR(Draws(again), 0.8f, 0.02f);
    EXPECT_TRUE(Files(dir.Path()).empty());
}

}  // namespace
