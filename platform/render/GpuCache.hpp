#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace sk {

class Mesh;
class Texture;

// GPU copies of meshes and textures, keyed by their never-reused ids and
// refreshed when their version changes. One vertex and index buffer (and
// vertex array) per mesh, and a bone buffer for a skinned one. Entries not drawn for a while are
// freed, so meshes and textures of unloaded scenes do not pile up. Needs a current GL context;
// everything is freed with it.
class GpuCache {
  public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLuint boneVbo = 0;  // a skinned mesh's bone per vertex (attribute 4)
        GLsizei indexCount = 0;
        size_t vertexCapacity = 0, indexCapacity = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Uploads on first use or after a change; returns the bound-ready arrays.
    const GpuMesh& Get(const Mesh& mesh);
    GLuint Get(const Texture& texture);
    // A 1x1 white texture for untextured materials.
    GLuint White();

    // Counts frames and frees what has not been used for kEvictFrames.
    void EndFrame();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

  private:
    struct GpuTexture {
        GLuint id = 0;
        // A texture that repaints lets its pixels go once uploaded: its copy stays until
        // the texture is gone instead of ageing out, as painting it again could take longer
        // than a frame.
        bool keptWhileAlive = false;
        std::weak_ptr<const void> texture;
        int width = 0, height = 0;
        int levels = 0;  // mipmap levels uploaded, the full image included
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    static constexpr uint64_t kEvictFrames = 600;  // ten seconds at 60 fps

    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Upload(const Texture& texture, GpuTexture& gpu);
    // Up to 8 where the driver filters anisotropically, else 1.
    float MaxAnisotropy();

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    GLuint white_ = 0;
    float maxAnisotropy_ = -1.f;  // not asked yet
    uint64_t frame_ = 1;
};

}  // namespace sk
