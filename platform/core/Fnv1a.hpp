#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace sk {

// FNV-1a, 64 bits: the same value for the same bytes on every machine and every run, for
// names derived from content and for digests compared between runs.
class Fnv1a {
  public:
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
    }
    // The value's bytes as they lie in memory (one machine's runs compare alike).
    template <class T>
    void AddBytes(const T& value) {
        Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }
    std::uint64_t value() const { return hash_; }
    // 16 lower-case hex digits.
    std::string Hex() const {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash_));
        return out;
    }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace sk
