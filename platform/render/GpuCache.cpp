#include "platform/render/GpuCache.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/Mesh.hpp"
#include "platform/render/MipChain.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

GpuCache::~GpuCache() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        if (m.boneVbo) glDeleteBuffers(1, &m.boneVbo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    if (white_) glDeleteTextures(1, &white_);
}

const GpuCache::GpuMesh& GpuCache::Get(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    if (gpu.version != mesh.version()) {
        Upload(mesh, gpu);
        mesh.ReleaseGeometry();  // a mesh made on use: the GPU copy is enough until evicted
    }
    gpu.lastUsed = frame_;
    return gpu;
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const bool fresh = gpu.vao == 0;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    // A mesh rewritten every frame (the net) keeps its buffers and only refills them.
    if (v.size() <= gpu.vertexCapacity && !fresh) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, v.size() * sizeof(Vertex), v.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(Vertex), v.data(),
                     gpu.version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
        gpu.vertexCapacity = v.size();
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    if (i.size() <= gpu.indexCapacity && !fresh) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, i.size() * sizeof(uint32_t), i.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, i.size() * sizeof(uint32_t), i.data(),
                     GL_STATIC_DRAW);
        gpu.indexCapacity = i.size();
    }
    if (fresh) {
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    }
    const auto& bones = mesh.bones();
    if (!bones.empty()) {
        if (!gpu.boneVbo) glGenBuffers(1, &gpu.boneVbo);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.boneVbo);
        glBufferData(GL_ARRAY_BUFFER, bones.size(), bones.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(4);
        glVertexAttribIPointer(4, 1, GL_UNSIGNED_BYTE, 1, nullptr);
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(i.size());
    gpu.version = mesh.version();
}

GLuint GpuCache::Get(const Texture& texture) {
    GpuTexture& gpu = textures_[texture.id()];
    if (gpu.version != texture.version()) {
        Upload(texture, gpu);
        if (texture.repaints()) {
            gpu.keptWhileAlive = true;
            gpu.texture = texture.lifetime();
            texture.ReleasePixels();
        }
    }
    gpu.lastUsed = frame_;
    return gpu.id;
}

void GpuCache::Upload(const Texture& texture, GpuTexture& gpu) {
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The chain down to 1x1 (or the texture's last level), made here: see HalvePixels.
    int levels = 1;
    if (texture.mipmaps)
        for (int w = texture.width(), h = texture.height();
             (w > 1 || h > 1) && levels <= texture.maxMipLevel; ++levels)
            w = std::max(1, w / 2), h = std::max(1, h / 2);
    const bool sameShape =
        gpu.width == texture.width() && gpu.height == texture.height() && gpu.levels == levels;
    const bool alpha = texture.format() == Texture::Format::Alpha8;
    const bool rgb565 = !alpha && texture.rgb565InDriver;
    const GLenum format = alpha ? GL_RED : rgb565 ? GL_RGB : GL_RGBA;
    const GLenum type = rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE;
    const GLint internal = alpha ? GL_R8 : rgb565 ? GL_RGB565 : GL_RGBA8;
    std::vector<uint16_t> packed;  // a level as 5-6-5, when so kept
    const auto put = [&](int level, int w, int h, const uint8_t* pixels) {
        const void* data = pixels;
        if (rgb565) {
            packed.resize(static_cast<size_t>(w) * h);
            for (size_t i = 0; i < packed.size(); ++i) {
                const uint8_t* p = pixels + 4 * i;
                const auto bits = [](uint8_t v, int max) { return (v * max + 127) / 255; };
                packed[i] = static_cast<uint16_t>(bits(p[0], 31) << 11 | bits(p[1], 63) << 5 |
                                                  bits(p[2], 31));
            }
            data = packed.data();
        }
        if (sameShape)
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, format, type, data);
        else
            glTexImage2D(GL_TEXTURE_2D, level, internal, w, h, 0, format, type, data);
    };
    put(0, texture.width(), texture.height(), texture.pixels().data());
    MipLevel level{texture.width(), texture.height(), {}};
    std::span<const uint8_t> from = texture.pixels();
    for (int i = 1; i < levels; ++i) {
        level = HalvePixels(from, level.width, level.height, texture.bytesPerPixel());
        put(i, level.width, level.height, level.pixels.data());
        from = level.pixels;
    }
    gpu.width = texture.width();
    gpu.height = texture.height();
    gpu.levels = levels;
    // An alpha texture samples as white with its coverage, as an RGBA one would.
    if (alpha) {
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    const bool linear = texture.filter == Texture::Filter::Linear;
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    if (texture.mipmaps) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        !linear             ? GL_NEAREST_MIPMAP_NEAREST
                        : texture.trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                            : GL_LINEAR_MIPMAP_NEAREST);
        // Pitch lines seen at a grazing angle blur away with plain mipmaps.
        if (linear && texture.anisotropic && MaxAnisotropy() > 1.f)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, MaxAnisotropy());
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    gpu.version = texture.version();
}

float GpuCache::MaxAnisotropy() {
    if (maxAnisotropy_ < 0.f) {
        maxAnisotropy_ = 1.f;
        if (epoxy_gl_version() >= 46 ||
            epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic") ||
            epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy_);
            maxAnisotropy_ = std::min(maxAnisotropy_, 8.f);
        }
    }
    return maxAnisotropy_;
}

GLuint GpuCache::White() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return white_;
}

void GpuCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;  // a sweep now and then is enough
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            if (it->second.boneVbo) glDeleteBuffers(1, &it->second.boneVbo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        const GpuTexture& t = it->second;
        if (t.keptWhileAlive ? t.texture.expired() : frame_ - t.lastUsed > kEvictFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sk
