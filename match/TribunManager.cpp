#include "match/TribunManager.hpp"

#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/Texture.hpp"

void TribunManager::Start() {
    if (openObject) openObject->SetActive(false);
    if (stairColors.empty()) return;
    stairC = sk::Random::Int(0, static_cast<int>(stairColors.size()) - 1);
    for (const auto& r : stairs)
        if (r) r->SetSharedMaterial(stairColors[stairC]);
}

void TribunManager::ColorToFans(int team1Num, int team1Col1, int team1Col2, int team2Num,
                                int team2Col1, int team2Col2) {
    rnd1 = sk::Random::Int(0, 1);
    rnd2 = 1 - rnd1;

    auto flagOf = [this](int team) { return flag ? flag(team) : nullptr; };
    if (partMat[rnd1]) partMat[rnd1]->mainTexture = flagOf(team1Num);
    if (partMat[rnd2]) partMat[rnd2]->mainTexture = flagOf(team2Num);

    ScatterFlags(part1Points, partMat[0]);
    ScatterFlags(part2Points, partMat[1]);

    ColourSupporters(parts[rnd1].get(), team1Col1, team1Col2);
    ColourSupporters(parts[rnd2].get(), team2Col1, team2Col2);
}

void TribunManager::ScatterFlags(const std::vector<sk::Ref<sk::GameObject>>& points,
                                 const std::shared_ptr<sk::Material>& material) {
    if (flagSize.empty()) return;
    for (size_t i = 1; i < points.size(); ++i) {
        if (sk::Random::Int(0, 1) != 1) continue;
        const sk::Prefab* flag = flagSize[static_cast<size_t>(
            sk::Random::Int(0, static_cast<int>(flagSize.size()) - 1))];
        sk::GameObject* place = points[i].get();
        if (!flag || !place) continue;
        sk::Transform& at = place->transform();
        sk::GameObject& made = sk::Instantiate(*flag, at.position(), at.rotation(), &at);
        if (auto* renderer = made.GetComponentInChildren<sk::MeshRenderer>(true))
            renderer->SetSharedMaterial(material);
    }
}

void TribunManager::ColourSupporters(sk::GameObject* part, int col1, int col2) {
    if (!part) return;
    const sk::Color& first = ColorAt(col1);
    const sk::Color& second = ColorAt(col2);
    for (sk::SpriteBillboards* crowd : part->GetComponentsInChildren<sk::SpriteBillboards>(true))
        for (auto& supporter : crowd->MutableInstances())
            supporter.color = sk::Random::Int(0, 1) == 1 ? second : first;
}

const sk::Color& TribunManager::ColorAt(int index) const {
    static const sk::Color kUnknown = sk::Color::White();
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[index] : kUnknown;
}

void TribunManager::OpenObjects(bool isOpen) {
    if (openObject) openObject->SetActive(isOpen);
    if (closed) closed->SetActive(!isOpen);
}
