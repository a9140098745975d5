#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace sk {

AudioMixer::AudioMixer(int outputRate) : outputRate_(std::max(outputRate, 1)) {
    voices_.reserve(kMaxVoices + 1);
}

AudioMixer::ChannelId AudioMixer::OpenChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].open) {
            channels_[i] = Channel{.params = {}, .open = true};
            return static_cast<ChannelId>(i + 1);
        }
    channels_.push_back(Channel{.params = {}, .open = true});
    return static_cast<ChannelId>(channels_.size());
}

void AudioMixer::CloseChannel(ChannelId id) {
    Channel* c = Find(id);
    if (!c) return;
    Stop(id);
    c->open = false;
}

void AudioMixer::SetParams(ChannelId id, const ChannelParams& params) {
    if (Channel* c = Find(id)) c->params = params;
}

void AudioMixer::Play(ChannelId id, AudioClipPtr clip) {
    Channel* c = Find(id);
    if (!c || !clip || clip->frames() == 0) return;
    c->paused = false;
    const uint32_t slot = id - 1;
    std::erase_if(voices_, [slot](const Voice& v) { return v.channel == slot && v.main; });
    AddVoice(Voice{.channel = slot, .clip = std::move(clip), .main = true});
}

void AudioMixer::PlayOneShot(ChannelId id, AudioClipPtr clip, float volumeScale) {
    if (!Find(id) || !clip || clip->frames() == 0) return;
    AddVoice(Voice{.channel = id - 1, .clip = std::move(clip), .gain = volumeScale});
}

void AudioMixer::AddVoice(Voice v) {
    if (voices_.size() >= kMaxVoices) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& x) { return !x.main || x.finished; });
        if (oldest == voices_.end()) return;
        voices_.erase(oldest);
    }
    voices_.push_back(std::move(v));
}

void AudioMixer::Stop(ChannelId id) {
    if (!Find(id)) return;
    const uint32_t slot = id - 1;
    std::erase_if(voices_, [slot](const Voice& v) { return v.channel == slot; });
}

void AudioMixer::SetPaused(ChannelId id, bool paused) {
    if (Channel* c = Find(id)) c->paused = paused;
}

bool AudioMixer::IsPlaying(ChannelId id) const {
    const Channel* c = Find(id);
    if (!c || c->paused) return false;
    const uint32_t slot = id - 1;
    return std::any_of(voices_.begin(), voices_.end(),
                       [slot](const Voice& v) { return v.channel == slot && !v.finished; });
}

double AudioMixer::MainTime(ChannelId id) const {
    const Channel* c = Find(id);
    const Voice* v = c ? MainVoice(id - 1) : nullptr;
    if (!v || v->finished) return 0.0;
    return v->position / v->clip->frequency();
}

void AudioMixer::SetMainTime(ChannelId id, double seconds) {
    Voice* v = Find(id) ? MainVoice(id - 1) : nullptr;
    if (!v || v->finished) return;
    const double frames = static_cast<double>(v->clip->frames());
    v->position = std::clamp(seconds * v->clip->frequency(), 0.0, std::nextafter(frames, 0.0));
}

void AudioMixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.f);
    for (Voice& v : voices_) {
        if (v.finished) continue;
        const Channel& c = channels_[v.channel];
        if (!c.paused) Mix(v, c, out);
    }
    for (float& s : out) s = std::clamp(s, -1.f, 1.f);
}

// Linear interpolation between neighbouring frames: pitch changes and rate
// conversion in one step. Good enough for effects; speech and music are made
// at the output rate anyway.
void AudioMixer::Mix(Voice& v, const Channel& c, std::span<float> out) const {
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.frames();
    const double step = std::max(c.params.pitch, 0.f) * clip.frequency() / outputRate_;
    const float gain = c.params.mute ? 0.f : masterVolume * c.params.volume * v.gain;
    const bool loop = v.main && c.params.loop;
    const bool stereo = clip.channels() == 2;
    const size_t frames = out.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(n)) {
            if (!loop) {
                v.finished = true;
                return;
            }
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        if (gain != 0.f) {
            const int64_t i0 = static_cast<int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            // Past the last frame a loop joins its start; a one-off fades to zero.
            const int64_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : -1);
            if (stereo) {
                const float l0 = clip.Sample(i0, 0), r0 = clip.Sample(i0, 1);
                const float l1 = i1 >= 0 ? clip.Sample(i1, 0) : 0.f;
                const float r1 = i1 >= 0 ? clip.Sample(i1, 1) : 0.f;
                out[2 * i] += gain * (l0 + (l1 - l0) * frac);
                out[2 * i + 1] += gain * (r0 + (r1 - r0) * frac);
            } else {
                const float m0 = clip.Sample(i0, 0), m1 = i1 >= 0 ? clip.Sample(i1, 0) : 0.f;
                const float m = gain * (m0 + (m1 - m0) * frac);
                out[2 * i] += m;
                out[2 * i + 1] += m;
            }
        }
        v.position += step;
    }
    // Reached the end exactly at the block's edge: settle it now, not one block
    // later, so isPlaying and time agree with the clip's length.
    if (v.position >= static_cast<double>(n)) {
        if (loop)
            v.position = std::fmod(v.position, static_cast<double>(n));
        else
            v.finished = true;
    }
}

void AudioMixer::ReleaseFinished(std::vector<AudioClipPtr>& released) {
    for (Voice& v : voices_)
        if (v.finished) released.push_back(std::move(v.clip));
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

AudioMixer::Channel* AudioMixer::Find(ChannelId id) {
    if (id == 0 || id > channels_.size() || !channels_[id - 1].open) return nullptr;
    return &channels_[id - 1];
}

const AudioMixer::Channel* AudioMixer::Find(ChannelId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

AudioMixer::Voice* AudioMixer::MainVoice(uint32_t slot) {
    for (Voice& v : voices_)
        if (v.channel == slot && v.main) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::MainVoice(uint32_t slot) const {
    return const_cast<AudioMixer*>(this)->MainVoice(slot);
}

}  // namespace sk
