#include "menu/LoadingBall.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Image.hpp"

void LoadingBall::Update() {
    if (ball) ball->transform().Rotate({0.f, 0.f, kDegreesPerSecond * sk::Time::deltaTime});
}
