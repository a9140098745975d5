#include "platform/services/JsonFile.hpp"

#include <string_view>

namespace sk {

JsonFile JsonFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    JsonFile file;
    FileRead read = FileRead::Of(path, maxBytes);
    file.status = read.status;
    switch (read.status) {
        case FileRead::Status::Missing:
        case FileRead::Status::Failed:
        case FileRead::Status::NotAFile:
            file.error = "cannot be read (" + read.error + ")";
            return file;
        case FileRead::Status::TooLarge:
            file.error = "is too large (" + read.error + ")";
            return file;
        case FileRead::Status::Ok:
            break;
    }
    try {
        file.root = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
    } catch (const nlohmann::json::exception& error) {
        // The parser's own message names the place; its "[json.exception...] " tag is noise.
        const std::string_view what = error.what();
        const size_t tag = what.find("] ");
        file.error = "is not valid JSON (" +
                     std::string(tag == what.npos ? what : what.substr(tag + 2)) + ")";
        file.root = nullptr;
    }
    return file;
}

}  // namespace sk
