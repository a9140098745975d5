#pragma once

#include <epoxy/gl.h>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"

namespace sk {

// One linked GLSL program with its uniform locations looked up once.
// Needs a current GL context for its whole life.
class ShaderProgram {
  public:
    // `defines` lines ("#define SHADOWS\n") go right after the version line.
    // Compile and link errors go to stderr with the program's name; the
    // program is then invalid and draws nothing. With a ProgramBinaryCache
    // directory set, a program linked before is loaded from it instead.
    ShaderProgram(std::string_view name, std::string_view vertexSource,
                  std::string_view fragmentSource, std::string_view defines = {});
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    // Loaded from the ProgramBinaryCache, not compiled.
    bool fromCache() const { return fromCache_; }
    void Use() const { glUseProgram(program_); }
    GLint Location(const char* uniform);

    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, const Vector2& v) { glUniform2f(Location(uniform), v.x, v.y); }
    void Set(const char* uniform, const Vector3& v) {
        glUniform3f(Location(uniform), v.x, v.y, v.z);
    }
    void Set(const char* uniform, const Vector4& v) {
        glUniform4f(Location(uniform), v.x, v.y, v.z, v.w);
    }
    void Set(const char* uniform, const Color& c) {
        glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
    }
    void Set(const char* uniform, const glm::mat3& m) {
        glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, &m[0][0]);
    }
    void Set(const char* uniform, const Matrix4& m) {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m[0][0]);
    }
    // A mat4 array uniform from its first element.
    void Set(const char* uniform, std::span<const Matrix4> m) {
        glUniformMatrix4fv(Location(uniform), static_cast<GLsizei>(m.size()), GL_FALSE,
                           &m[0][0][0]);
    }

  private:
    GLuint program_ = 0;
    bool fromCache_ = false;
    // Keyed by the literal's address: every caller passes string literals.
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace sk
