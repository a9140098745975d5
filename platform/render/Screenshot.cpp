#include "platform/render/Screenshot.hpp"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace sk {

std::unique_ptr<Texture> CaptureFrame(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The window's alpha channel means nothing on screen; keep the picture opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return std::make_unique<Texture>(width, height, std::move(pixels));
}

bool WritePng(const Texture& image, const std::string& path) {
    const std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // PNG rows run top to bottom; the texture's row 0 is the bottom one.
    const size_t stride = static_cast<size_t>(image.width()) * 4;
    std::vector<uint8_t> flipped(image.pixels().size());
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.pixels().data() + (image.height() - 1 - y) * stride, stride,
                    flipped.data() + y * stride);
    // Encoded in memory and written with checked writes: the encoder's own file writing
    // ignores a full disk.
    std::vector<uint8_t> png;
    const auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(out)->insert(
            static_cast<std::vector<uint8_t>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width(), image.height(), 4, flipped.data(),
                                static_cast<int>(stride)))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < png.size()) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool written = ::close(fd) == 0 && done == png.size();
    if (!written) ::unlink(path.c_str());
    return written;
}

}  // namespace sk
