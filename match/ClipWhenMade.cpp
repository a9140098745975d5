#include "match/ClipWhenMade.hpp"

void ClipWhenMade::Awake() {
    source_ = GetComponent<sk::AudioSource>();
}

void ClipWhenMade::Update() {
    if (played_ || !source_ || !clip.Ready()) return;
    played_ = true;
    source_->clip = clip.Get();
    source_->Play();
}
