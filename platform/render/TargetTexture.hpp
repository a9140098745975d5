#pragma once

#include <epoxy/gl.h>

namespace sk {

// Gives the bound GL_TEXTURE_2D one level of width x height texels to draw into, sampled with
// `filter` (GL_NEAREST or GL_LINEAR) and clamped at its edges: a target read at its border
// must not blend in the opposite side, as the default repeat would.
inline void AllocateTargetTexture(GLint internalFormat, GLsizei width, GLsizei height,
                                  GLenum format, GLenum type, GLint filter) {
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace sk
