#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// Linked GLSL programs kept on disk in the driver's own binary form, so that a later run
// loads a program instead of compiling it. On Mesa's software renderer the first compile of
// a process alone costs several milliseconds (the compiler's own set-up), all of it before
// the first frame; a loaded program skips the compiler altogether.
//
// One file a program, named by a digest of its key: the driver's vendor, renderer and
// version and the program's full sources. The key is stored in the file and compared whole,
// so two programs whose digests collide never swap binaries. A binary from another driver or
// version, a damaged or a foreign file is refused by the check or by the driver; the program
// is then compiled and its file written again.
class ProgramBinaryCache {
  public:
    // Where the files go; an empty path (the default: tests, tools) keeps nothing.
    static void SetDirectory(std::filesystem::path directory);
    static const std::filesystem::path& Directory();

    // The key of a program of these sources under the current context's driver.
    static std::string Key(std::string_view vertexText, std::string_view fragmentText);
    // The file that holds the program of `key`.
    static std::filesystem::path PathFor(std::string_view key);

    // Links `program` (made, nothing attached) from the stored binary of `key`: false when
    // the cache is off, nothing usable is stored or the driver refuses it.
    static bool Load(GLuint program, std::string_view key);
    // Stores the binary of `program`, linked, under `key`. Failures (a full disk, a driver
    // without binaries) only mean the next run compiles again.
    static void Store(GLuint program, std::string_view key);

  private:
    static inline std::filesystem::path directory_;
};

}  // namespace sk
