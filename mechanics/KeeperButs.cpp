#include "mechanics/KeeperButs.hpp"

#include "mechanics/KickDirector.hpp"
#include "mechanics/Triggerer.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

void Paint(const sk::Ref<sk::MeshRenderer>& r, const std::shared_ptr<sk::Material>& m) {
    if (r) r->SetSharedMaterial(m);
}

}  // namespace

void KeeperButs::OnEnable() {
    lastSide = -1;
    SelectSide(kCentreSide);
}

void KeeperButs::OnDisable() {
    for (const auto& r : sideMesh) Paint(r, notSelMat);
}

void KeeperButs::Update() {
    sk::Camera* camera = cam ? cam.get() : sk::Camera::main();
    if (!camera) return;
    // While the match is paused the pause panel covers the tap areas; the keys wait too.
    if (sk::Time::timeScale == 0.f) return;
    if (const int side = KeySide(*camera); side >= 0) {
        SelectSide(side);
        return;
    }
    if (!sk::Input::GetMouseButtonDown(0)) return;
    sk::RaycastHit hit;
    if (!sk::Physics::Raycast(camera->ScreenPointToRay(sk::Input::mousePosition()), kRayLength,
                              keeperLayer, &hit))
        return;
    if (const auto* t = hit.collider->gameObject().GetComponent<Triggerer>())
        SelectSide(t->trigNum - kTapNumberBase);
}

int KeeperButs::KeySide(const sk::Camera& camera) const {
    using sk::KeyCode;
    const auto down = [](KeyCode a, KeyCode b) {
        return sk::Input::GetKeyDown(a) || sk::Input::GetKeyDown(b);
    };
    const bool left = down(KeyCode::Left, KeyCode::Digit1);
    const bool right = down(KeyCode::Right, KeyCode::Digit3);
    if (down(KeyCode::Down, KeyCode::Digit2)) return kCentreSide;
    if (!left && !right) return -1;
    // Side 0 is the keeper's own left: whichever of the outer areas the camera shows on the
    // screen's left is the key's.
    if (!sideMesh[0] || !sideMesh[2]) return -1;
    const float x0 = camera.WorldToScreenPoint(sideMesh[0]->gameObject().transform().position()).x;
    const float x2 = camera.WorldToScreenPoint(sideMesh[2]->gameObject().transform().position()).x;
    const int screenLeft = x0 <= x2 ? 0 : 2;
    return left ? screenLeft : 2 - screenLeft;
}

void KeeperButs::SelectSide(int num) {
    if (num == lastSide || num < 0 || num >= static_cast<int>(sideMesh.size())) return;
    if (lastSide >= 0) {
        Paint(sideMesh[lastSide], notSelMat);
        if (!matchScript) matchScript = sk::FindObjectOfType<KickDirector>();
        if (matchScript) matchScript->GkSideSelect(num);
    }
    Paint(sideMesh[num], selMat);
    lastSide = num;
}
