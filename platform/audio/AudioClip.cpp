#include "platform/audio/AudioClip.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "platform/services/FileRead.hpp"

namespace sk {
namespace {
// A spoken line is a few hundred kilobytes; nothing the game plays is near this.
constexpr size_t kMaxWavBytes = 64u << 20;

template <typename T>
void WholeFrames(std::vector<T>& samples, int channels) {
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      floats_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)) {
    assert(channels == channels_ && "a clip is mono or stereo");
    WholeFrames(floats_, channels_);
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)),
      pcm_(std::move(samples)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)) {
    assert(channels == channels_ && "a clip is mono or stereo");
    WholeFrames(pcm_, channels_);
}

int16_t AudioClip::Pcm16(float sample) {
    const float scaled = std::nearbyint(std::clamp(sample, -1.f, 1.f) * 32768.f);
    return static_cast<int16_t>(std::min(scaled, 32767.f));
}

std::vector<int16_t> AudioClip::ToPcm16(std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), Pcm16);
    return pcm;
}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> muLaw, int channels, int frequency)
    : name_(std::move(name)),
      muLaw_(std::move(muLaw)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)) {
    WholeFrames(muLaw_, channels_);
}

namespace {
constexpr int kMuLawBias = 0x84;   // added before the exponent is read, so small values fit
constexpr int kMuLawClip = 32635;  // largest magnitude coded: with the bias, 15 bits
}  // namespace

uint8_t AudioClip::MuLaw(int16_t sample) {
    int magnitude = sample;
    const int sign = magnitude < 0 ? 0x80 : 0;
    magnitude = std::min(std::abs(magnitude), kMuLawClip) + kMuLawBias;
    const int exponent = std::bit_width(static_cast<unsigned>(magnitude)) - 8;  // 0 to 7
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | exponent << 4 | mantissa));
}

int16_t AudioClip::FromMuLaw(uint8_t code) {
    const int u = ~code & 0xFF;
    const int exponent = (u >> 4) & 7, mantissa = u & 0x0F;
    const int magnitude = (((mantissa << 3) + kMuLawBias) << exponent) - kMuLawBias;
    return static_cast<int16_t>(u & 0x80 ? -magnitude : magnitude);
}

float AudioClip::MuLawFloat(uint8_t code) {
    static const auto table = [] {
        std::array<float, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<size_t>(c)] =
                static_cast<float>(FromMuLaw(static_cast<uint8_t>(c))) * (1.f / 32768.f);
        return t;
    }();
    return table[code];
}

std::shared_ptr<const AudioClip> AudioClip::Companded(std::string name,
                                                      std::span<const int16_t> samples,
                                                      int channels, int frequency) {
    std::vector<uint8_t> codes(samples.size());
    std::transform(samples.begin(), samples.end(), codes.begin(), MuLaw);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(codes), channels, frequency));
}

std::shared_ptr<const AudioClip> AudioClip::Companded() const {
    if (!pcm_.empty()) return Companded(name_, pcm_, channels_, frequency_);
    std::vector<int16_t> pcm;
    for (float x : samples()) pcm.push_back(Pcm16(x));
    return Companded(name_, pcm, channels_, frequency_);
}

void AudioClip::EndLoadingThread() {
    SDL_TLSCleanup();
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec wav{};
    Uint8* raw = nullptr;
    Uint32 rawBytes = 0;
    // Through the checked read: a FIFO or a damaged disk in the cache must not hang or abort.
    const FileRead file = FileRead::Of(path, kMaxWavBytes);
    if (!file.ok() || file.bytes.empty()) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    if (!in || !SDL_LoadWAV_RW(in, 1, &wav, &raw, &rawBytes)) return nullptr;
    const int channels = std::min<int>(wav.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels,
                          wav.freq) < 0) {
        SDL_FreeWAV(raw);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(rawBytes) * static_cast<size_t>(cvt.len_mult));
    std::copy(raw, raw + rawBytes, buffer.begin());
    SDL_FreeWAV(raw);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(rawBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : rawBytes;
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    SDL_memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                             wav.freq);
}

}  // namespace sk
