#include "mechanics/KeeperButs.hpp"

#include "mechanics/KickDirector.hpp"
#include "mechanics/Triggerer.hpp"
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
    if (!sk::Input::GetMouseButtonDown(0)) return;
    sk::Camera* camera = cam ? cam.get() : sk::Camera::main();
    if (!camera) return;
    sk::RaycastHit hit;
    if (!sk::Physics::Raycast(camera->ScreenPointToRay(sk::Input::mousePosition()), kRayLength,
                              keeperLayer, &hit))
        return;
    if (const auto* t = hit.collider->gameObject().GetComponent<Triggerer>())
        SelectSide(t->trigNum - kTapNumberBase);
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
