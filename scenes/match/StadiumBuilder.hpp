#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"
#include "scenes/match/StadiumTextures.hpp"

namespace sk {
class Material;
class Texture;
class World;
}  // namespace sk
class MatchMaterials;
class TribunManager;

namespace scenes {

class GameContent;

// Textures of which a scene shows one or two (the ball designs, the team flags),
// each drawn the first time it is asked for.
class TexturesOnUse {
  public:
    TexturesOnUse(size_t count, std::function<std::shared_ptr<sk::Texture>(int)> make)
        : made_(count), make_(std::move(make)) {}
    const std::shared_ptr<sk::Texture>& Get(int index);
    size_t size() const { return made_.size(); }

  private:
    std::vector<std::shared_ptr<sk::Texture>> made_;
    std::function<std::shared_ptr<sk::Texture>(int)> make_;
};

// What the stadium is made of that lasts the run: the textures (ball designs, team
// flags, supporters, boards) and the flag templates. Made
// once for the run (see StartStadiumAssets); each match builds fresh
// materials over them, so nothing one match picks is seen by the next.
struct StadiumAssets {
    std::shared_ptr<TexturesOnUse> balls;
    std::shared_ptr<TexturesOnUse> flags;      // by team number: a match shows two
    std::shared_ptr<sk::Texture> neutralFlag;  // the stands' authored look
    std::shared_ptr<sk::Texture> supporters;
    std::shared_ptr<sk::Texture> adBoards;
    std::shared_ptr<sk::Texture> screenKick, screenIdle;
    std::vector<const sk::Prefab*> flagTemplates;  // small, medium, large; kept in the content
};

// The pitch look the menu's stadium shows; a match picks its own.
inline constexpr int kLookMadeAhead = 0;

// Adds the flag templates to `content` (which must outlive every world that uses them) and
// draws the textures, on the calling thread and a background one.
StadiumAssets MakeStadiumAssets(GameContent& content);
// The same, started on a background thread for the run's one set (see sk::SharedWork), so
// that the game's first frames need not wait for it. Nothing when it is started already.
void StartStadiumAssets(GameContent& content);
// The run's one set, kept in `content`: the match and the menu's backdrop share it. What is
// not made yet is made on the calling thread before it returns.
std::shared_ptr<const StadiumAssets> SharedStadiumAssets(GameContent& content);

struct StadiumObjects {
    sk::Ref<sk::GameObject> root;
    sk::Ref<TribunManager> tribunManager;
    sk::Ref<MatchMaterials> matchMaterials;
    size_t supporters = 0;
};

// The stadium of the match scene: the pitch in two groups of pieces for the
// three pitch looks, the surround and advertising boards, the bowl of stands
// with its supporters, aisles and flag places, floodlight masts, the big
// screen, the objects shown while a kick is ready and between kicks, and the
// sun. Wires a TribunManager and a MatchMaterials; `ballMaterial` is the
// material every ball instance shares (see BallMaterialOf).
StadiumObjects BuildStadium(sk::World& world, const GameContent& content,
                            const StadiumAssets& assets,
                            std::shared_ptr<sk::Material> ballMaterial);

// The material shared by every instance of a ball template (its mesh renderer's).
std::shared_ptr<sk::Material> BallMaterialOf(const sk::Prefab& ballPrefab);

}  // namespace scenes
