#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sk {

// A sound in memory: interleaved PCM, one or two channels, at its own sample
// rate (the mixer resamples), read as floats in [-1, 1]. Made from floats it
// keeps them; made from 16-bit samples (synthesized sounds, WAV files) it
// keeps those, half the memory: a match holds tens of seconds of crowd, music
// and speech. A companded clip keeps 8-bit mu-law (G.711) codes, half that
// again. Clips are immutable once made and shared by reference between
// sources, tables and the mixer thread.
class AudioClip {
  public:
    static constexpr int kDefaultRate = 44100;  // Hz

    // samples: interleaved frames (L R L R ... for stereo).
    AudioClip(std::string name, std::vector<float> samples, int channels = 1,
              int frequency = kDefaultRate);
    AudioClip(std::string name, std::vector<int16_t> samples, int channels = 1,
              int frequency = kDefaultRate);
    AudioClip(std::string name, std::span<const int16_t> samples, int channels = 1,
              int frequency = kDefaultRate)
        : AudioClip(std::move(name), std::vector<int16_t>(samples.begin(), samples.end()), channels,
                    frequency) {}

    // 16-bit PCM of float samples: clamped to [-1, 1], rounded to the nearest step.
    static int16_t Pcm16(float sample);
    static std::vector<int16_t> ToPcm16(std::span<const float> samples);

    // Kept as 8-bit mu-law: its error follows the signal's level, about 38 dB under it
    // (3 % at most), unheard in a crowd's noise or a voice, not meant for pure tones or music.
    static std::shared_ptr<const AudioClip> Companded(std::string name,
                                                      std::span<const int16_t> samples,
                                                      int channels = 1,
                                                      int frequency = kDefaultRate);
    // This clip's samples, companded.
    std::shared_ptr<const AudioClip> Companded() const;
    // The mu-law code of a 16-bit sample, and the sample a code stands for.
    static uint8_t MuLaw(int16_t sample);
    static int16_t FromMuLaw(uint8_t code);

    // Any WAV file SDL reads (PCM 8/16/32-bit, float, IMA/MS ADPCM), kept as 16-bit; more
    // than two channels are mixed down to stereo. Null when the file is missing or
    // unreadable: a missing speech file must not stop the game.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);
    // SDL keeps state (its error text) for each thread that calls it and frees
    // it only for threads it started itself: a thread of ours that loaded WAV
    // files calls this as its last step, or that state leaks.
    static void EndLoadingThread();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames, i.e. samples per channel.
    int64_t frames() const { return static_cast<int64_t>(count()) / channels_; }
    // Seconds at the clip's own rate.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
    // Sample i of the interleaved frames, in [-1, 1].
    float At(size_t i) const {
        if (!pcm_.empty()) return static_cast<float>(pcm_[i]) * (1.f / 32768.f);
        return muLaw_.empty() ? floats_[i] : MuLawFloat(muLaw_[i]);
    }
    float Sample(int64_t frame, int channel) const {
        return At(static_cast<size_t>(frame * channels_ + channel));
    }
    // Every sample in order, as floats (a view: valid while the clip is).
    class Samples;
    Samples samples() const;
    // The memory the samples take.
    size_t bytes() const {
        return floats_.size() * sizeof(float) + pcm_.size() * sizeof(int16_t) + muLaw_.size();
    }

  private:
    AudioClip(std::string name, std::vector<uint8_t> muLaw, int channels, int frequency);
    size_t count() const { return floats_.size() + pcm_.size() + muLaw_.size(); }
    static float MuLawFloat(uint8_t code);

    std::string name_;
    std::vector<float> floats_;  // only one of the three is filled
    std::vector<int16_t> pcm_;
    std::vector<uint8_t> muLaw_;
    int channels_;
    int frequency_;
};

class AudioClip::Samples {
  public:
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = float;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = float;
        Iterator() = default;
        Iterator(const AudioClip* clip, size_t i) : clip_(clip), i_(i) {}
        float operator*() const { return clip_->At(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++i_;
            return was;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

      private:
        const AudioClip* clip_ = nullptr;
        size_t i_ = 0;
    };

    explicit Samples(const AudioClip& clip) : clip_(&clip) {}
    size_t size() const { return clip_->count(); }
    bool empty() const { return size() == 0; }
    float operator[](size_t i) const { return clip_->At(i); }
    Iterator begin() const { return {clip_, 0}; }
    Iterator end() const { return {clip_, size()}; }

  private:
    const AudioClip* clip_;
};

inline AudioClip::Samples AudioClip::samples() const {
    return Samples(*this);
}

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sk
