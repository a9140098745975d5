#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"

namespace sk {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_ && owner_->world() && !owner_->awaitingBuild_)
        owner_->world()->RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyRequested_ && owner_->activeInHierarchy();
}

}  // namespace sk
