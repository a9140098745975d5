#include "match/MatchMaterials.hpp"

#include "platform/core/Random.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"

void MatchMaterials::Start() {
    if (pickAtRandom) {
        selectedMat = sk::Random::Int(0, kPitchLooks - 1);
        selectBall = sk::Random::Int(0, kBallDesigns - 1);
    }
    if (ballMat && ballTexture) ballMat->mainTexture = ballTexture(selectBall);
    for (const auto& r : grassGroup1)
        if (r) r->SetSharedMaterial(grassMats[selectedMat]);
    for (const auto& r : grassGroup2)
        if (r) r->SetSharedMaterial(grassMats[selectedMat + kPitchLooks]);
    if (paintGrass) paintGrass(selectedMat);
}
