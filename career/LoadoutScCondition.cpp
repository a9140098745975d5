// The team's care in the hub: massage, team speech and the change a match brings.
#include <algorithm>
#include <string>

#include "career/LoadoutSc.hpp"
#include "career/Upgrade.hpp"
#include "match/AudioManager.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/TeamsScriptable.hpp"

namespace {

constexpr int kFullMotivation = 100;
constexpr int kMaxTiredness = 100;
// A speech to a fully motivated team costs its price and lowers motivation by this much.
constexpr int kOverMotivatedLoss = 5;

}  // namespace

void LoadoutSc::Dialogue(std::string text) {
    if (dialogueText) dialogueText->text = std::move(text);
    if (dialogue) dialogue->SetActive(true);
}

// Takes tirUp points off the team's tiredness for tirCost money, stopping at 0: with a strength of
// 15, a tiredness of 10 becomes 0, not -5. Too little money ends the call before anything is
// changed or saved.
void LoadoutSc::Massage() {
    GameManager& s = *gameManager;
    TeamsScriptable& team = UserTeam();
    const int price = upgrade ? upgrade->tirCost : 0;
    const int strength = upgrade ? upgrade->tirUp : 0;
    if (s.cash < price) {
        Dialogue(kNotEnoughMoney);
        if (audioManager) audioManager->PlayThisSound(kSoundRefused);
        return;
    }
    if (team.tired <= 0) {
        // Paid although it changes nothing, as the game has it.
        Dialogue("0 Tiredness");
        s.cash -= price;
    } else {
        Dialogue("-" + std::to_string(strength) + " Tiredness");
        s.cash -= price;
        team.tired = std::max(0, team.tired - strength);
    }
    Save();
}

void LoadoutSc::Motivation() {
    GameManager& s = *gameManager;
    TeamsScriptable& team = UserTeam();
    // Without an Upgrade price and strength are both 0.
    const int price = upgrade ? upgrade->motCost : 0;
    const int strength = upgrade ? upgrade->motUp : 0;
    if (s.cash < price) {
        Dialogue(kNotEnoughMoney);
        if (audioManager) audioManager->PlayThisSound(kSoundRefused);
        return;
    }
    // At 100 a speech backfires and leaves 95. Below that it adds motUp up to the cap, so 95 with
    // a strength of 10 ends at 100, not 105.
    if (team.motivation >= kFullMotivation) {
        Dialogue("-" + std::to_string(kOverMotivatedLoss) + " Motivation");
        team.motivation -= kOverMotivatedLoss;
        s.cash -= price;
    } else {
        Dialogue("+" + std::to_string(strength) + " Motivation");
        s.cash -= price;
        team.motivation = std::min(kFullMotivation, team.motivation + strength);
    }
    Save();
}

// Checks only the bound each value moves towards, so both arguments must be zero or positive:
// tiredness 90 plus 15 ends at 100, motivation 5 minus 10 at 0. Saving is left to the caller.
void LoadoutSc::TeamTiredness(int tiredness, int motivation) {
    TeamsScriptable& team = UserTeam();
    team.tired += tiredness;
    team.motivation -= motivation;
    if (team.motivation < 0) team.motivation = 0;
    if (team.tired > kMaxTiredness) team.tired = kMaxTiredness;
}
