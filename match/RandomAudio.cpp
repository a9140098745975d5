#include "match/RandomAudio.hpp"

#include "platform/core/Random.hpp"

void RandomAudio::Awake() {
    source = GetComponent<sk::AudioSource>();
    // One draw at creation keeps the order repeatable under a fixed seed.
    random_.seed(static_cast<std::minstd_rand::result_type>(sk::Random::Engine()()));
}

void RandomAudio::Start() {
    if (!source || source->playOnAwake || clips.empty()) return;
    // The opening clip stays in the list: it may come round again.
    pending_ = clips[Draw()];
    PlayWhenMade();
}

void RandomAudio::Update() {
    if (!source) return;
    if (pending_) {
        PlayWhenMade();
        return;
    }
    if (clips.empty() || source->isPlaying()) return;
    lastPlayed = static_cast<std::int32_t>(Draw());
    pending_ = clips[static_cast<size_t>(lastPlayed)];
    clips.erase(clips.begin() + lastPlayed);
    PlayWhenMade();
}

size_t RandomAudio::Draw() {
    return std::uniform_int_distribution<size_t>(0, clips.size() - 1)(random_);
}

void RandomAudio::PlayWhenMade() {
    if (!pending_->Ready()) return;
    source->clip = pending_->Get();
    pending_.reset();
    source->Play();
}
