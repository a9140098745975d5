#pragma once

#include <epoxy/gl.h>

namespace sk {

// Makes a vertex array whose only attribute (location 0) is `components` floats a vertex,
// read tightly packed from a new buffer, and leaves both bound for the first upload: the
// shape of the screen-space and ground-laid passes that stream bare positions every frame.
inline void MakePositionArray(GLint components, GLuint& vao, GLuint& vbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

}  // namespace sk
