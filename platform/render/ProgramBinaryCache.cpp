#include "platform/render/ProgramBinaryCache.hpp"

#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/Fnv1a.hpp"
#include "platform/services/AtomicFile.hpp"
#include "platform/services/FileRead.hpp"

namespace sk {
namespace {

// File layout: the magic, then the key, the driver's binary format and the binary, each
// length a 32-bit count in the machine's order (the files never leave it).
constexpr std::string_view kMagic = "SKPROG1\n";
// Far above any program of the game (a few tens of KiB): a larger file is not ours.
constexpr size_t kMaxFileBytes = 16u << 20;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// Reads the file's fields in order; any field past the end leaves it failed.
class Fields {
  public:
    explicit Fields(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool failed() const { return failed_; }
    bool done() const { return at_ == bytes_.size(); }
    uint32_t U32() {
        uint32_t v = 0;
        if (const uint8_t* p = Take(sizeof v)) std::memcpy(&v, p, sizeof v);
        return v;
    }
    std::string_view Bytes(size_t n) {
        const uint8_t* p = Take(n);
        return p ? std::string_view(reinterpret_cast<const char*>(p), n) : std::string_view();
    }

  private:
    const uint8_t* Take(size_t n) {
        if (failed_ || bytes_.size() - at_ < n) {
            failed_ = true;
            return nullptr;
        }
        const uint8_t* p = bytes_.data() + at_;
        at_ += n;
        return p;
    }
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

std::string_view GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

bool DriverHasBinaries() {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

void ProgramBinaryCache::SetDirectory(std::filesystem::path directory) {
    directory_ = std::move(directory);
}

const std::filesystem::path& ProgramBinaryCache::Directory() {
    return directory_;
}

std::string ProgramBinaryCache::Key(std::string_view vertexText, std::string_view fragmentText) {
    std::string key;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        key += GlText(name);
        key += '\n';
    }
    // Sources never hold a NUL: it keeps the two apart.
    key += vertexText;
    key += '\0';
    key += fragmentText;
    return key;
}

std::filesystem::path ProgramBinaryCache::PathFor(std::string_view key) {
    Fnv1a digest;
    digest.Add(key);
    return directory_ / ("program-" + digest.Hex() + ".bin");
}

bool ProgramBinaryCache::Load(GLuint program, std::string_view key) {
    if (directory_.empty() || !DriverHasBinaries()) return false;
    const FileRead file = FileRead::Of(PathFor(key), kMaxFileBytes);
    if (!file.ok()) return false;
    Fields f(file.bytes);
    if (f.Bytes(kMagic.size()) != kMagic) return false;
    const uint32_t keySize = f.U32();
    if (f.Bytes(keySize) != key) return false;
    const GLenum format = f.U32();
    const uint32_t size = f.U32();
    const std::string_view binary = f.Bytes(size);
    if (f.failed() || !f.done() || size == 0) return false;
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(size));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void ProgramBinaryCache::Store(GLuint program, std::string_view key) {
    if (directory_.empty() || !DriverHasBinaries()) return;
    GLint size = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &size);
    if (size <= 0) return;
    std::vector<uint8_t> binary(static_cast<size_t>(size));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, size, &written, &format, binary.data());
    if (written <= 0) return;
    binary.resize(static_cast<size_t>(written));

    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    PutU32(out, static_cast<uint32_t>(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    PutU32(out, format);
    PutU32(out, static_cast<uint32_t>(binary.size()));
    out.insert(out.end(), binary.begin(), binary.end());
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    WriteFileAtomically(PathFor(key), out);
}

}  // namespace sk
