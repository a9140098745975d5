#include "platform/audio/SoundRecipes.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/Crowd.hpp"
#include "platform/audio/Synth.hpp"

namespace sk {
namespace {

using Signal = Synth::Signal;
using Stereo = Synth::Stereo;
using Wave = Synth::Wave;
using Filter = Synth::FilterType;
using Intensity = SoundRecipes::Intensity;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// The last step of every one-off sound: no click at the end, a set peak.
AudioClipPtr Finish(const char* name, Signal s, float peak) {
    Synth::FadeOut(s, 0.03f);
    Synth::Normalize(s, peak);
    return Synth::ToClip(name, s);
}

AudioClipPtr Finish(const char* name, Stereo s, float peak) {
    Synth::FadeOut(s.left, 0.03f);
    Synth::FadeOut(s.right, 0.03f);
    Synth::Normalize(s, peak);
    return Synth::ToClip(name, s);
}

// A crowd's sound is noise through and through, nothing of it above 10 kHz: kept compact, a
// quarter of the memory of 16 bits (a match holds a minute and a half of it).
AudioClipPtr FinishCrowd(const char* name, Stereo s, float peak) {
    Synth::FadeOut(s.left, 0.03f);
    Synth::FadeOut(s.right, 0.03f);
    Synth::Normalize(s, peak);
    return Synth::ToCompactClip(name, s);
}

float MidiHz(int note) {
    return 440.f * std::pow(2.f, static_cast<float>(note - 69) / 12.f);
}

int Index(Intensity i) {
    return static_cast<int>(i);
}

void Add(Stereo& dst, const Stereo& src, float gain = 1.f, size_t offset = 0) {
    Synth::MixInto(dst.left, src.left, gain, offset);
    Synth::MixInto(dst.right, src.right, gain, offset);
}

// A fan's two-finger whistle: a pure high tone that swoops up, holds with a
// wobble and drops away.
Signal FanWhistle(Synth& syn) {
    const float seconds = syn.Uniform(0.6f, 1.1f);
    const float f = syn.Uniform(1900.f, 2500.f);
    Signal hz = Synth::Curve(
        seconds,
        {{0.f, 0.85f * f}, {0.12f, 1.05f * f}, {seconds - 0.15f, 1.f * f}, {seconds, 0.8f * f}});
    const Signal wobble = syn.SmoothRandom(seconds, 7.f, -0.01f, 0.01f);
    for (size_t i = 0; i < hz.size(); ++i) hz[i] *= 1.f + wobble[i];
    Signal s = Synth::Tone(Wave::Sine, hz);
    Signal breath = syn.WhiteNoise(seconds);
    Synth::Filter(breath, Filter::BandPass, f, 4.f);
    Synth::MixInto(s, breath, 0.15f);
    Synth::Multiply(s, Synth::Envelope({0.04f, 0.05f, 0.9f, 0.12f}, seconds));
    return s;
}

// Whistles scattered over the first `span` seconds, panned around the stands, added into
// `into` at `gain` (each straight in: a take-long buffer of them would be megabytes).
void AddFanWhistles(Synth& syn, Stereo& into, float gain, int count, float start, float span) {
    for (int i = 0; i < count; ++i) {
        // Drawn in this order (the seed's sound depends on it): where, how loud, which side.
        const size_t at = Synth::Frames(start + syn.Uniform(0.f, span));
        const float level = syn.Uniform(0.5f, 1.f);
        const float pan = syn.Uniform(-0.8f, 0.8f);
        Synth::MixPanned(into, FanWhistle(syn), pan, gain * level, at);
    }
}

// One blast of a pea whistle: a tone near 3 kHz warbled 30 times a second by
// the pea spinning in the chamber, with breath noise around it.
Signal WhistleBlast(Synth& syn, float seconds) {
    const float f = syn.Uniform(2950.f, 3150.f);
    const float warble = syn.Uniform(28.f, 36.f);
    const Signal rise = Synth::Curve(seconds, {{0.f, 0.93f}, {0.04f, 1.f}});
    const Signal jitter = syn.SmoothRandom(seconds, 15.f, -1.f, 1.f);
    Signal hz(rise.size()), hz2(rise.size()), am(rise.size());
    for (size_t i = 0; i < hz.size(); ++i) {
        const float phase = kTwoPi * warble * Synth::Seconds(i);
        hz[i] = f * rise[i] * (1.f + 0.045f * std::sin(phase) + 0.004f * jitter[i]);
        hz2[i] = 2.f * hz[i];
        am[i] = 0.75f + 0.25f * std::sin(phase + 0.5f);
    }
    Signal s = Synth::Tone(Wave::Sine, hz);
    Synth::MixInto(s, Synth::Tone(Wave::Sine, hz2), 0.18f);
    Synth::Multiply(s, am);
    Signal breath = syn.WhiteNoise(seconds);
    Synth::Filter(breath, Filter::BandPass, f, 3.f);
    Synth::MixInto(s, breath, 0.12f);
    Synth::Multiply(s, Synth::Envelope({0.015f, 0.05f, 0.85f, 0.06f}, seconds));
    return s;
}

// A boot on a pumped-up ball: a low thump falling in pitch, the shell's
// short ring and the slap of leather.
Signal Thump(Synth& syn, float seconds, float bodyHz) {
    Signal s = Synth::Tone(Wave::Sine, seconds, bodyHz, bodyHz * 0.3f);
    Synth::Multiply(s, Synth::Decay(seconds, 0.07f));
    Signal ring = Synth::Tone(Wave::Sine, seconds, syn.Uniform(380.f, 420.f));
    Synth::Multiply(ring, Synth::Decay(seconds, 0.03f));
    Synth::MixInto(s, ring, 0.35f);
    Signal slap = syn.WhiteNoise(0.05f);
    Synth::Multiply(slap, Synth::Decay(0.05f, 0.01f));
    Synth::Filter(slap, Filter::BandPass, 1800.f, 0.8f);
    Synth::MixInto(s, slap, 2.5f);
    return s;
}

// ---- menu music instruments
Signal Kick(float velocity) {
    Signal s = Synth::Tone(Wave::Sine, 0.35f, 140.f, 45.f);
    Synth::Multiply(s, Synth::Decay(0.35f, 0.09f));
    Synth::Gain(s, velocity);
    return s;
}

Signal Snare(Synth& syn, float velocity) {
    Signal s = syn.WhiteNoise(0.2f);
    Synth::Filter(s, Filter::BandPass, 2000.f, 0.8f);
    Synth::Multiply(s, Synth::Decay(0.2f, 0.045f));
    Signal body = Synth::Tone(Wave::Sine, 0.2f, 190.f, 170.f);
    Synth::Multiply(body, Synth::Decay(0.2f, 0.03f));
    Synth::MixInto(s, body, 0.5f);
    Synth::Gain(s, velocity);
    return s;
}

Signal HiHat(Synth& syn, float velocity) {
    Signal s = syn.WhiteNoise(0.06f);
    Synth::Filter(s, Filter::HighPass, 7000.f, 0.7f);
    Synth::Multiply(s, Synth::Decay(0.06f, 0.012f));
    Synth::Gain(s, velocity);
    return s;
}

// A soft plucked note: triangle with a touch of square, quickly decaying.
Signal Pluck(int note, float seconds) {
    Signal s = Synth::Tone(Wave::Triangle, seconds, MidiHz(note));
    Synth::MixInto(s, Synth::Tone(Wave::Square, seconds, MidiHz(note)), 0.25f);
    Synth::LowPass1(s, 3500.f);
    Synth::Multiply(s, Synth::Decay(seconds, 0.12f));
    return s;
}

Signal Bass(int note, float seconds) {
    Signal s = Synth::Tone(Wave::Triangle, seconds, MidiHz(note));
    Synth::MixInto(s, Synth::Tone(Wave::Sine, seconds, MidiHz(note)), 0.6f);
    Synth::Filter(s, Filter::LowPass, 700.f, 0.7f);
    Synth::Multiply(s, Synth::Envelope({0.005f, 0.15f, 0.5f, 0.08f}, seconds));
    return s;
}

// Two slightly detuned saws, darkened: a warm chord pad.
Stereo PadNote(int note, float seconds) {
    const float hz = MidiHz(note);
    Signal a = Synth::Tone(Wave::Saw, seconds, hz * 0.9965f);
    Signal b = Synth::Tone(Wave::Saw, seconds, hz * 1.0035f);
    const Signal env = Synth::Envelope({0.25f, 0.3f, 0.7f, 0.4f}, seconds);
    Stereo s;
    for (Signal* side : {&a, &b}) {
        Synth::Filter(*side, Filter::LowPass, 1400.f, 0.7f);
        Synth::Multiply(*side, env);
    }
    Synth::MixPanned(s, a, -0.4f);
    Synth::MixPanned(s, b, 0.4f);
    return s;
}

Signal Bell(int note, float seconds) {
    Signal s = Synth::Tone(Wave::Sine, seconds, MidiHz(note));
    Synth::MixInto(s, Synth::Tone(Wave::Sine, seconds, 2.f * MidiHz(note)), 0.2f);
    Synth::Multiply(s, Synth::Envelope({0.02f, 0.3f, 0.6f, 0.3f}, seconds));
    return s;
}

}  // namespace

// ---------------------------------------------------------------- crowds

AudioClipPtr SoundRecipes::CrowdCheer(Intensity intensity, uint64_t seed) {
    static constexpr std::array<float, 3> kSeconds{2.6f, 3.6f, 5.f}, kRise{1.08f, 1.15f, 1.25f},
        kPeak{0.5f, 0.7f, 0.92f};
    static constexpr std::array<int, 3> kVoices{18, 30, 42}, kWhistles{0, 2, 5};
    const int k = Index(intensity);
    const float len = kSeconds[k], rise = kRise[k];
    Synth syn(seed);
    // "Yeh-aaah!": everyone erupts at once, pitch and mouths opening as it builds.
    Crowd::Shout sh;
    sh.seconds = len;
    sh.voices = kVoices[k];
    sh.lowHz = 200.f;
    sh.highHz = 330.f;
    sh.pitch = {{0.f, 0.85f}, {0.35f, rise}, {0.6f * len, rise * 1.02f}, {len, rise * 0.9f}};
    sh.loudness = {{0.f, 0.f},           {0.12f, 0.7f},      {0.4f, 1.f},
                   {0.45f * len, 0.85f}, {0.8f * len, 0.2f}, {len - 0.4f, 0.f}};
    sh.from = Crowd::kEh;
    sh.to = Crowd::kAh;
    sh.vowelPath = {{0.f, 0.f}, {0.35f, 1.f}};
    sh.onsetSpread = 0.25f;
    sh.breath = 0.4f;
    sh.distanceHz = 6000.f;
    sh.roar = 0.45f;
    Stereo s = Crowd::Voices(syn, sh);
    Crowd::Clapping clap{
        .seconds = len,
        .clappers = 10 + 10 * k,
        .rateHz = 4.5f,
        .loudness = {{0.f, 0.f}, {0.4f, 1.f}, {0.7f * len, 0.5f}, {len - 0.3f, 0.f}}};
    Add(s, Crowd::Applause(syn, clap), 0.35f);
    AddFanWhistles(syn, s, 0.12f, kWhistles[k], 0.3f, 0.4f * len);
    return FinishCrowd("crowd cheer", std::move(s), kPeak[k]);
}

AudioClipPtr SoundRecipes::CrowdGroan(Intensity intensity, uint64_t seed) {
    static constexpr std::array<float, 3> kSeconds{2.2f, 3.f, 3.8f}, kPeak{0.45f, 0.62f, 0.85f};
    static constexpr std::array<int, 3> kVoices{18, 28, 40};
    const int k = Index(intensity);
    const float len = kSeconds[k];
    Synth syn(seed);
    // "Ooh-ohhh...": a high shocked "ooh" that sinks and fades as hope goes.
    Crowd::Shout sh;
    sh.seconds = len;
    sh.voices = kVoices[k];
    sh.lowHz = 160.f;
    sh.highHz = 260.f;
    sh.pitch = {{0.f, 1.15f}, {0.3f, 1.3f}, {0.7f * len, 0.95f}, {len, 0.8f}};
    sh.loudness = {{0.f, 0.f}, {0.1f, 0.8f}, {0.3f, 1.f}, {0.5f * len, 0.6f}, {len - 0.4f, 0.f}};
    sh.from = Crowd::kOo;
    sh.to = Crowd::kOh;
    sh.vowelPath = {{0.f, 0.f}, {0.35f, 1.f}, {0.7f * len, 0.4f}};
    sh.onsetSpread = 0.15f;
    sh.roar = 0.5f;
    Stereo s = Crowd::Voices(syn, sh);
    return FinishCrowd("crowd groan", std::move(s), kPeak[k]);
}

AudioClipPtr SoundRecipes::CrowdMurmur(Intensity intensity, uint64_t seed) {
    static constexpr std::array<float, 3> kTension{0.25f, 0.45f, 0.7f}, kPeak{0.3f, 0.38f, 0.45f};
    constexpr float len = 4.f;
    const int k = Index(intensity);
    Synth syn(seed);
    // Thousands talking under their breath...
    Crowd::Shout talk;
    talk.seconds = len;
    talk.voices = 24;
    talk.lowHz = 100.f;
    talk.highHz = 150.f;
    talk.babble = 1.f;
    talk.loudness = {{0.f, 0.f}, {0.4f, 1.f}, {len - 0.5f, 1.f}, {len - 0.1f, 0.f}};
    talk.from = Crowd::kOo;
    talk.to = Crowd::kAh;
    talk.vowelPath = {{0.f, 0.5f}};
    talk.roar = 0.5f;
    talk.distanceHz = 2500.f;
    talk.reverb = 0.35f;
    Stereo s = Crowd::Voices(syn, talk);
    // ...and a held "ooo" of anticipation swelling toward the kick.
    Crowd::Shout hold;
    hold.seconds = len;
    hold.voices = 12 + 6 * k;
    hold.lowHz = 150.f;
    hold.highHz = 230.f;
    hold.pitch = {{0.f, 0.95f}, {len, 1.1f}};
    hold.loudness = {{0.f, 0.f}, {0.5f * len, 0.3f}, {len - 0.4f, 1.f}, {len - 0.05f, 0.f}};
    hold.from = hold.to = Crowd::kOo;
    hold.onsetSpread = 1.f;
    hold.roar = 0.3f;
    hold.distanceHz = 3000.f;
    Add(s, Crowd::Voices(syn, hold), kTension[k]);
    return FinishCrowd("crowd murmur", std::move(s), kPeak[k]);
}

AudioClipPtr SoundRecipes::CrowdAmbience(uint64_t seed) {
    constexpr float kLoop = 16.f, kFade = 1.5f, len = kLoop + kFade;
    Synth syn(seed);
    Crowd::Shout talk;
    talk.seconds = len;
    talk.voices = 30;
    talk.lowHz = 100.f;
    talk.highHz = 160.f;
    talk.babble = 1.f;
    talk.from = Crowd::kOo;
    talk.to = Crowd::kAh;
    talk.vowelPath = {{0.f, 0.5f}};
    talk.roar = 0.6f;
    talk.distanceHz = 2200.f;
    talk.reverb = 0.4f;
    Stereo s = Crowd::Voices(syn, talk);
    // Now and then a shout, a whistle or a ripple of claps somewhere in the stands.
    for (int i = 0; i < 4; ++i) {
        Crowd::Shout hey;
        hey.seconds = 0.9f;
        hey.voices = 3;
        hey.loudness = {{0.f, 0.f}, {0.05f, 1.f}, {0.35f, 0.6f}, {0.6f, 0.f}};
        hey.from = Crowd::kEh;
        hey.vowelPath = {{0.f, 0.f}, {0.15f, 1.f}};
        hey.roar = 0.2f;
        hey.distanceHz = 2500.f;
        hey.reverb = 0.5f;
        Add(s, Crowd::Voices(syn, hey), 0.4f, Synth::Frames(syn.Uniform(0.f, len - 1.f)));
    }
    AddFanWhistles(syn, s, 0.05f, 3, 0.f, len - 1.2f);
    for (int i = 0; i < 3; ++i) {
        const float at = syn.Uniform(0.f, len - 3.f);
        Crowd::Clapping ripple{.seconds = 2.5f,
                               .clappers = 8,
                               .rateHz = 3.5f,
                               .loudness = {{0.f, 0.f}, {0.6f, 1.f}, {2.2f, 0.f}}};
        Add(s, Crowd::Applause(syn, ripple), 0.12f, Synth::Frames(at));
    }
    // The low rumble of a full stand: feet, seats, the bowl's own air.
    for (Signal* side : {&s.left, &s.right}) {
        Signal rumble = syn.BrownNoise(len);
        Synth::Filter(rumble, Filter::LowPass, 150.f, 0.7f);
        side->resize(Synth::Frames(len));
        Synth::MixInto(*side, rumble, 0.5f);
    }
    Synth::MakeLoop(s.left, kFade);
    Synth::MakeLoop(s.right, kFade);
    Synth::Normalize(s, 0.35f);
    return Synth::ToCompactClip("crowd ambience", s);
}

AudioClipPtr SoundRecipes::Applause(uint64_t seed) {
    constexpr float len = 4.5f;
    Synth syn(seed);
    Crowd::Clapping c{
        .seconds = len,
        .clappers = 45,
        .rateHz = 4.5f,
        .loudness = {{0.f, 0.f}, {0.3f, 0.8f}, {1.2f, 1.f}, {3.2f, 0.7f}, {4.1f, 0.f}}};
    Stereo s = Crowd::Applause(syn, c);
    Crowd::Shout cheer;
    cheer.seconds = len;
    cheer.voices = 12;
    cheer.loudness = {{0.f, 0.f}, {0.4f, 1.f}, {2.5f, 0.5f}, {4.f, 0.f}};
    cheer.from = Crowd::kEh;
    cheer.vowelPath = {{0.f, 0.f}, {0.5f, 1.f}};
    cheer.onsetSpread = 0.6f;
    cheer.distanceHz = 3000.f;
    Add(s, Crowd::Voices(syn, cheer), 0.25f);
    return FinishCrowd("applause", std::move(s), 0.7f);
}

// ---------------------------------------------------------------- match effects

AudioClipPtr SoundRecipes::PostRing(uint64_t seed) {
    // A struck metal tube rings in the inharmonic modes of a free bar; each
    // mode is a close pair (the tube is not perfectly round) so it beats.
    constexpr float len = 3.f;
    static constexpr std::array<float, 5> kRatio{1.f, 2.76f, 5.40f, 8.93f, 13.34f},
        kDecay{1.1f, 0.7f, 0.45f, 0.28f, 0.18f}, kLevel{1.f, 0.7f, 0.5f, 0.35f, 0.2f};
    Synth syn(seed);
    const float f0 = syn.Uniform(560.f, 620.f);
    Signal s(Synth::Frames(len), 0.f);
    for (size_t m = 0; m < kRatio.size(); ++m) {
        const float hz = f0 * kRatio[m];
        Signal mode = Synth::Tone(Wave::Sine, len, hz);
        Synth::MixInto(mode, Synth::Tone(Wave::Sine, len, hz * syn.Uniform(1.002f, 1.005f)));
        Synth::Multiply(mode, Synth::Decay(len, kDecay[m]));
        Synth::MixInto(s, mode, kLevel[m]);
    }
    Synth::MixInto(s, Thump(syn, 0.3f, 160.f), 1.2f);
    Signal click = syn.WhiteNoise(0.02f);
    Synth::Multiply(click, Synth::Decay(0.02f, 0.004f));
    Synth::HighPass1(click, 2000.f);
    Synth::MixInto(s, click, 0.8f);
    Synth::Reverb(s, 1.2f, 0.2f);
    return Finish("post ring", std::move(s), 0.85f);
}

AudioClipPtr SoundRecipes::BallKick(uint64_t seed) {
    Synth syn(seed);
    Signal s = Thump(syn, 0.4f, syn.Uniform(180.f, 200.f));
    return Finish("ball kick", std::move(s), 0.9f);
}

AudioClipPtr SoundRecipes::ReadyWhistle(uint64_t seed) {
    Synth syn(seed);
    Signal s = WhistleBlast(syn, 0.45f);
    Synth::Pad(s, 0.6f);
    Synth::Reverb(s, 1.5f, 0.25f);
    return Finish("ready whistle", std::move(s), 0.8f);
}

AudioClipPtr SoundRecipes::FinalWhistle(uint64_t seed) {
    Synth syn(seed);
    Signal s;
    Synth::MixInto(s, WhistleBlast(syn, 0.35f));
    Synth::MixInto(s, WhistleBlast(syn, 0.35f), 1.f, Synth::Frames(0.6f));
    Synth::MixInto(s, WhistleBlast(syn, 1.4f), 1.f, Synth::Frames(1.2f));
    Synth::Pad(s, 0.8f);
    Synth::Reverb(s, 1.5f, 0.25f);
    return Finish("final whistle", std::move(s), 0.85f);
}

AudioClipPtr SoundRecipes::StadiumHorn(uint64_t seed) {
    // A fan's compressed-air horn: a brassy buzz near B flat 3, bending up
    // into pitch as the valve opens, two reeds a hair apart.
    constexpr float len = 1.4f;
    Synth syn(seed);
    const float f = syn.Uniform(235.f, 245.f);
    Signal hz = Synth::Curve(len, {{0.f, 0.94f * f}, {0.08f, f}});
    const Signal jitter = syn.SmoothRandom(len, 9.f, -0.003f, 0.003f);
    Signal hz2(hz.size());
    for (size_t i = 0; i < hz.size(); ++i) {
        hz[i] *= 1.f + jitter[i];
        hz2[i] = hz[i] * 1.005f;
    }
    Signal s = Synth::Tone(Wave::Saw, hz);
    Synth::MixInto(s, Synth::Tone(Wave::Square, hz2), 0.7f);
    Signal bell = s;
    Synth::Filter(s, Filter::LowPass, 2500.f, 0.8f);
    Synth::Filter(bell, Filter::BandPass, 1200.f, 2.f);
    Synth::MixInto(s, bell, 0.3f);
    Synth::Multiply(s, Synth::Envelope({0.04f, 0.1f, 0.9f, 0.15f}, len));
    Synth::Pad(s, 1.f);
    Synth::Reverb(s, 2.f, 0.35f);
    return Finish("stadium horn", std::move(s), 0.8f);
}

// ---------------------------------------------------------------- interface

AudioClipPtr SoundRecipes::UiClick() {
    Synth syn(7);
    Signal s = Synth::Tone(Wave::Sine, 0.05f, 1800.f, 1200.f);
    Synth::Multiply(s, Synth::Decay(0.05f, 0.006f));
    Signal tick = syn.WhiteNoise(0.05f);
    Synth::HighPass1(tick, 3000.f);
    Synth::Multiply(tick, Synth::Decay(0.05f, 0.0015f));
    Synth::MixInto(s, tick, 0.4f);
    return Finish("ui click", std::move(s), 0.5f);
}

AudioClipPtr SoundRecipes::RewardChime() {
    // B5 then E6, bell-like: sine partials and a quick metallic tink.
    constexpr float len = 1.2f;
    Signal s;
    for (auto [note, at] : {std::pair{83, 0.f}, std::pair{88, 0.09f}}) {
        const float hz = MidiHz(note);
        Signal n = Synth::Tone(Wave::Sine, len, hz);
        Synth::MixInto(n, Synth::Tone(Wave::Sine, len, 2.f * hz), 0.25f);
        Synth::MixInto(n, Synth::Tone(Wave::Sine, len, 3.f * hz), 0.08f);
        Synth::Multiply(n, Synth::Decay(len, 0.25f));
        Signal tink = Synth::Tone(Wave::Sine, len, 2.76f * hz);
        Synth::Multiply(tink, Synth::Decay(len, 0.05f));
        Synth::MixInto(n, tink, 0.15f);
        Synth::MixInto(s, n, 1.f, Synth::Frames(at));
    }
    Synth::Pad(s, 0.3f);
    Synth::Echo(s, 0.13f, 0.35f, 0.35f);
    return Finish("reward chime", std::move(s), 0.6f);
}

AudioClipPtr SoundRecipes::MenuMusic(uint64_t seed) {
    // 120 bpm, eight bars of I-V-vi-IV in C, twice: pad, bass, an echoing
    // arpeggio, a bell tune the second time round, and a simple beat.
    constexpr float kBeat = 0.5f, kBar = 4.f * kBeat, kLength = 8.f * kBar;
    static constexpr int kChords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    static constexpr int kRoots[4] = {36, 43, 45, 41};
    static constexpr int kArp[8] = {0, 1, 2, 3, 2, 1, 0, 1};  // 3 is the root an octave up
    static constexpr std::pair<int, float> kTune[8] = {{76, 1.f}, {79, 1.f}, {74, 2.f}, {72, 1.f},
                                                       {76, 1.f}, {77, 1.f}, {76, 1.f}, {0, 0.f}};
    Synth syn(seed);
    Stereo mix;
    Signal arp;
    auto at = [](float seconds) { return Synth::Frames(seconds); };
    for (int bar = 0; bar < 8; ++bar) {
        const float t0 = static_cast<float>(bar) * kBar;
        const int c = bar % 4;
        for (int note : kChords[c]) Add(mix, PadNote(note, kBar + 0.3f), 0.07f, at(t0));
        const int root = kRoots[c];
        for (auto [beat, note] : {std::pair{0.f, root}, std::pair{1.5f, root},
                                  std::pair{2.f, root + 7}, std::pair{3.f, root + 12}})
            Synth::MixPanned(mix, Bass(note, 0.4f), 0.f, 0.14f, at(t0 + beat * kBeat));
        for (int step = 0; step < 8; ++step) {
            const int i = kArp[step];
            const int note = (i == 3 ? kChords[c][0] + 12 : kChords[c][i]) + 12;
            Synth::MixInto(arp, Pluck(note, 0.4f), syn.Uniform(0.1f, 0.12f),
                           at(t0 + static_cast<float>(step) * kBeat / 2.f));
        }
        for (float beat : {0.f, 2.f})
            Synth::MixPanned(mix, Kick(syn.Uniform(0.28f, 0.32f)), 0.f, 1.f, at(t0 + beat * kBeat));
        if (bar % 2 == 1) Synth::MixPanned(mix, Kick(0.22f), 0.f, 1.f, at(t0 + 3.5f * kBeat));
        for (float beat : {1.f, 3.f})
            Synth::MixPanned(mix, Snare(syn, syn.Uniform(0.27f, 0.3f)), 0.f, 1.f,
                             at(t0 + beat * kBeat));
        for (int step = 0; step < 8; ++step)
            Synth::MixPanned(mix, HiHat(syn, step % 2 ? 0.18f : 0.12f), 0.3f, 1.f,
                             at(t0 + static_cast<float>(step) * kBeat / 2.f));
    }
    Synth::Pad(arp, 2.f);
    Synth::Echo(arp, 0.75f * kBeat, 0.3f, 0.35f);
    Synth::MixPanned(mix, arp, 0.25f);
    float beat = 4.f * 4.f;  // the tune starts on bar 5
    for (auto [note, beats] : kTune) {
        if (note)
            Synth::MixPanned(mix, Bell(note, beats * kBeat + 0.3f), -0.2f, 0.1f, at(beat * kBeat));
        beat += beats;
    }
    Synth::FoldTail(mix.left, at(kLength));
    Synth::FoldTail(mix.right, at(kLength));
    Synth::Normalize(mix, 0.7f);
    return Synth::ToClip("menu music", mix);
}

}  // namespace sk
