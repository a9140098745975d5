#include "match/AudioManager.hpp"

#include "platform/core/Random.hpp"

void AudioManager::Start() {
    source = GetComponent<sk::AudioSource>();
}

void AudioManager::PlayThisSound(int num) {
    if (num < 0 || num >= static_cast<int>(clips.size())) return;
    Play(clips[static_cast<size_t>(num)]);
}

void AudioManager::PlayAnons() {
    if (anons.empty()) return;
    Play(anons[static_cast<size_t>(sk::Random::Int(0, static_cast<int>(anons.size()) - 1))]);
}

void AudioManager::Play(const ClipSlot& slot) {
    if (!source) return;
    // A clip still being made plays as silence, but still cuts off the last sound.
    source->clip = slot.Get();
    source->Play();
}
