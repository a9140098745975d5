#include "scenes/match/MatchSound.hpp"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

#include "match/AudioManager.hpp"
#include "match/ClipWorks.hpp"
#include "match/CommentaryFile.hpp"
#include "match/MatchScript.hpp"
#include "match/RandomAudio.hpp"
#include "match/SpeechSynth.hpp"
#include "match/Speeker.hpp"
#include "platform/audio/SoundRecipes.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/core/World.hpp"

namespace scenes {
namespace {

using Intensity = sk::SoundRecipes::Intensity;
using sk::Synth;

// Mix levels of the three sources, linear gain.
constexpr float kEffectsVolume = 0.9f;
constexpr float kCommentatorVolume = 1.f;
constexpr float kAmbienceVolume = 0.45f;

// The announcer starts speaking this long into the horn call.
constexpr float kAnnouncerEntrySeconds = 1.1f;

// The numbered sounds of the match, in sound-number order: the crowd after a
// goal, after a miss and before a kick, each bigger for the later pairs, then
// the woodwork, the referee's whistle and the strike of the ball.
std::vector<ClipSlot> MakeEffects(ClipWorks& works) {
    using R = sk::SoundRecipes;
    const std::function<sk::AudioClipPtr()> recipes[] = {
        [] { return R::CrowdCheer(Intensity::Big); },         // 0: goal, pair 10
        [] { return R::CrowdCheer(Intensity::Medium, 1); },   // 1: goal, pairs 5 to 9
        [] { return R::CrowdCheer(Intensity::Medium, 2); },   // 2
        [] { return R::CrowdCheer(Intensity::Small, 1); },    // 3: goal, pairs 1 to 4
        [] { return R::CrowdCheer(Intensity::Small, 2); },    // 4
        [] { return R::CrowdCheer(Intensity::Small, 3); },    // 5
        [] { return R::CrowdGroan(Intensity::Big); },         // 6: miss, pair 10
        [] { return R::CrowdGroan(Intensity::Medium, 1); },   // 7: miss, pairs 5 to 9
        [] { return R::CrowdGroan(Intensity::Medium, 2); },   // 8
        [] { return R::CrowdGroan(Intensity::Small, 1); },    // 9: miss, pairs 1 to 4
        [] { return R::CrowdGroan(Intensity::Small, 2); },    // 10
        [] { return R::CrowdMurmur(Intensity::Big); },        // 11: before a kick, pair 10
        [] { return R::CrowdMurmur(Intensity::Medium, 1); },  // 12: pairs 5 to 9
        [] { return R::CrowdMurmur(Intensity::Medium, 2); },  // 13
        [] { return R::CrowdMurmur(Intensity::Small, 1); },   // 14: pairs 1 to 4
        [] { return R::CrowdMurmur(Intensity::Small, 2); },   // 15
        [] { return R::PostRing(); },                         // 16: the woodwork
        [] { return R::ReadyWhistle(); },                     // 17: take the kick
        [] { return R::BallKick(); },                         // 18: the ball is struck
    };
    std::vector<ClipSlot> slots;
    for (const auto& make : recipes) slots.push_back(works.Add(make));
    return slots;
}

// A clip as mono samples at the synthesizer's rate (speech comes at its own).
Synth::Signal MonoAtSynthRate(const sk::AudioClip& clip) {
    const double step = static_cast<double>(clip.frequency()) / Synth::kRate;
    const auto frames = static_cast<size_t>(static_cast<double>(clip.frames()) / step);
    Synth::Signal out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto a = static_cast<int64_t>(at);
        const int64_t b = std::min(a + 1, clip.frames() - 1);
        const auto t = static_cast<float>(at - static_cast<double>(a));
        float sample = 0.f;
        for (int c = 0; c < clip.channels(); ++c)
            sample += clip.Sample(a, c) * (1.f - t) + clip.Sample(b, c) * t;
        out[i] = sample / static_cast<float>(clip.channels());
    }
    return out;
}

// The stadium's loudspeakers: the horn call, then the announcer's voice
// through a narrow band with the bowl's echo. Only the horn without a voice.
sk::AudioClipPtr Announcement(uint64_t seed, const ClipSlot& voice) {
    const sk::AudioClipPtr horn = sk::SoundRecipes::StadiumHorn(seed);
    const sk::AudioClipPtr spoken = voice.Wait();
    if (!spoken || !horn) return horn;
    Synth::Signal pa = MonoAtSynthRate(*spoken);
    Synth::Filter(pa, Synth::FilterType::HighPass, 320.f, 0.7f);
    Synth::Filter(pa, Synth::FilterType::LowPass, 3600.f, 0.7f);
    Synth::Pad(pa, 1.2f);
    Synth::Echo(pa, 0.21f, 0.35f, 0.4f);
    Synth::Reverb(pa, 1.4f, 0.25f);
    Synth::Normalize(pa, 0.8f);
    Synth::Stereo mix;
    Synth::Signal hornMono = MonoAtSynthRate(*horn);
    Synth::MixPanned(mix, hornMono, 0.f, 0.7f);
    Synth::MixPanned(mix, pa, 0.f, 1.f, Synth::Frames(kAnnouncerEntrySeconds));
    Synth::FadeOut(mix.left, 0.05f);
    Synth::FadeOut(mix.right, 0.05f);
    return Synth::ToCompactClip("announcement", mix);  // a voice through a loudspeaker
}

// Everything the match scenes of one run share: built on first use, on
// background threads, and kept until the program ends.
struct Bank {
    ClipWorks works;  // first: destroyed last, after everything that waits on it
    std::vector<ClipSlot> effects = MakeEffects(works);
    std::vector<ClipSlot> ambience = {
        works.Add([] { return sk::SoundRecipes::CrowdAmbience(1); }),
        works.Add([] { return sk::SoundRecipes::CrowdAmbience(2); }),
    };
    std::optional<CommentaryText> text = LoadCommentary(DefaultCommentaryFile(), std::cerr);
    SpeechSynth speech;
    std::vector<ClipSlot> anons = MakeAnons();
    int started = (works.Start(), 0);

    // Last in the queue: each waits for its voice from the synthesizer.
    std::vector<ClipSlot> MakeAnons() {
        std::vector<std::string> lines;
        if (text) lines = text->announcer;
        if (lines.empty()) lines.resize(2);  // two horn calls, no voice
        std::vector<ClipSlot> slots;
        for (size_t i = 0; i < lines.size(); ++i) {
            ClipSlot voice =
                lines[i].empty() ? ClipSlot{} : speech.Speak(lines[i], text->announcerVoice);
            slots.push_back(works.Add([seed = i + 1, voice] { return Announcement(seed, voice); }));
        }
        return slots;
    }

    // The lines of one kind with their recordings (asked for in the order
    // the match needs them, so the first ones are made first).
    Speeker::Lines Spoken(const CommentaryText::Lines CommentaryText::*kind, bool speak) {
        Speeker::Lines out;
        if (!text) return out;
        for (const std::string& line : (*text).*kind)
            out.push_back({line, speak ? speech.Speak(line, text->voice) : ClipSlot{}});
        return out;
    }
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

}  // namespace

void FinishMatchSounds() {
    Bank& bank = TheBank();
    bank.works.Finish();
    bank.speech.Finish();
}

namespace {

void FillLines(Speeker& speeker) {
    Bank& bank = TheBank();
    using T = CommentaryText;
    speeker.preFirstPenalty = bank.Spoken(&T::preFirstPenalty, true);
    speeker.goalsD = bank.Spoken(&T::goals, true);
    speeker.missSavedD = bank.Spoken(&T::missSaved, true);
    speeker.missAutD = bank.Spoken(&T::missAut, true);
    speeker.missPostD = bank.Spoken(&T::missPost, true);
    speeker.preLastPenaltyWD = bank.Spoken(&T::preLastPenaltyW, true);
    speeker.preLastPenaltyLD = bank.Spoken(&T::preLastPenaltyL, true);
    speeker.matchFinish = bank.Spoken(&T::matchFinish, true);
    // Ordinary kicks take a line out of their pool but never say it.
    speeker.prePenaltyD = bank.Spoken(&T::prePenalty, false);
}

sk::AudioSource& Source(sk::GameObject& object, float volume) {
    auto& source = object.AddComponent<sk::AudioSource>();
    source.volume = volume;
    return source;
}

}  // namespace

MatchSound BuildMatchSound(sk::World& world, MatchScript* director) {
    Bank& bank = TheBank();
    world.BeginBuild();
    sk::GameObject& root = world.Create("MatchSound");

    sk::GameObject& effects = root.AddChild("Effects");
    Source(effects, kEffectsVolume);
    AudioManager& audioManager = effects.AddComponent<AudioManager>();
    audioManager.clips = bank.effects;
    audioManager.anons = bank.anons;

    sk::GameObject& commentator = root.AddChild("Commentator");
    Source(commentator, kCommentatorVolume);
    Speeker& speeker = commentator.AddComponent<Speeker>();
    FillLines(speeker);

    sk::GameObject& ambienceObject = root.AddChild("Ambience");
    // One take loops for the whole match; each match picks its take.
    Source(ambienceObject, kAmbienceVolume).loop = true;
    RandomAudio& ambience = ambienceObject.AddComponent<RandomAudio>();
    ambience.clips = bank.ambience;

    if (director) director->speeker = &speeker;
    world.EndBuild();
    return {audioManager, speeker, ambience};
}

}  // namespace scenes
