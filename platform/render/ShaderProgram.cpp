#include "platform/render/ShaderProgram.hpp"

#include <cstdio>
#include <string>

#include "platform/render/ProgramBinaryCache.hpp"

namespace sk {
namespace {
// The version line must come first, so the defines go after it.
std::string WithDefines(std::string_view source, std::string_view defines) {
    const size_t eol = source.find('\n') + 1;
    return std::string(source.substr(0, eol)) + std::string(defines) +
           std::string(source.substr(eol));
}

GLuint Compile(std::string_view name, GLenum type, const std::string& text) {
    const GLuint shader = glCreateShader(type);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "spotkick: shader %.*s (%s) does not compile:\n%s\n",
                     static_cast<int>(name.size()), name.data(),
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource, std::string_view defines) {
    const std::string vertexText = WithDefines(vertexSource, defines);
    const std::string fragmentText = WithDefines(fragmentSource, defines);
    const bool cached = !ProgramBinaryCache::Directory().empty();
    const std::string key = cached ? ProgramBinaryCache::Key(vertexText, fragmentText) : "";
    program_ = glCreateProgram();
    if (cached && ProgramBinaryCache::Load(program_, key)) {
        fromCache_ = true;
        return;
    }
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexText);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentText);
    if (vs && fs) {
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        if (cached) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok) {
            if (cached) ProgramBinaryCache::Store(program_, key);
        } else {
            char log[2048];
            glGetProgramInfoLog(program_, sizeof log, nullptr, log);
            std::fprintf(stderr, "spotkick: shader %.*s does not link:\n%s\n",
                         static_cast<int>(name.size()), name.data(), log);
        }
        glDetachShader(program_, vs);
        glDetachShader(program_, fs);
        if (!ok) {
            glDeleteProgram(program_);
            program_ = 0;
        }
    } else {
        glDeleteProgram(program_);
        program_ = 0;
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = program_ ? glGetUniformLocation(program_, uniform) : -1;
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace sk
