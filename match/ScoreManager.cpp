#include "match/ScoreManager.hpp"

#include <string>

#include "match/HudIO.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {
const sk::Color kGoalColour{0.16f, 0.78f, 0.25f, 1.f};
const sk::Color kMissColour{0.86f, 0.15f, 0.15f, 1.f};

void SetShape(sk::Image& icon, const sk::Sprite& shape) {
    if (!shape.empty()) icon.sprite = shape;
}
}  // namespace

void ScoreManager::Start() {
    hudIO = GetComponentInParent<HudIO>();
}

int ScoreManager::Decide(int total, int t1, int t2) {
    auto result = [](bool team1, bool team2) { return team1 ? 1 : (team2 ? -1 : 0); };
    switch (total) {
        case 6:
            return result(t1 == t2 + 3, t2 == t1 + 3);
        case 7:
            return result((t1 == 4 && t2 <= 1) || (t1 == 3 && t2 == 0),
                          (t1 == 1 && t2 == 3) || (t1 == 0 && t2 >= 2));
        case 8:
            return result((t1 == 4 && t2 <= 2) || (t1 == 3 && t2 <= 1) || (t1 == 2 && t2 == 0),
                          (t1 == 0 && t2 == 2) || (t1 <= 2 && t2 == 4) || (t1 <= 1 && t2 == 3));
        case 9:
            return result((t1 == 5 && t2 <= 3) || (t1 == 4 && t2 <= 2) || (t1 == 3 && t2 <= 1) ||
                              (t1 >= 2 && t2 <= 0),
                          (t1 == 2 && t2 >= 3) || (t1 == 1 && t2 >= 2) || (t1 <= 0 && t2 >= 1) ||
                              (t1 <= 3 && t2 == 4));
        default:
            break;
    }
    // Ten kicks, then after every completed pair of sudden death.
    if (total >= 10 && total % 2 == 0) return result(t1 > t2, t2 > t1);
    return 0;
}

void ScoreManager::GiveColourstoBalls(int shootNumber, bool isGoal, bool whichTeam) {
    totalShoot += 1;
    // Later blocks of ten kicks reuse the ten markers.
    if (isOvertimeStart) {
        if (!secOver) shootNumber -= 5;
        if (thirOver) shootNumber -= 5;
    }
    if (isGoal) (whichTeam ? team1Score : team2Score) += 1;
    if (shootNumber >= 0 && shootNumber < kMarkers)
        if (sk::Image* icon = goalIcon[shootNumber].get()) {
            icon->color = isGoal ? kGoalColour : kMissColour;
            SetShape(*icon, isGoal ? goalSprite : missSprite);
        }
    CalculateResult(totalShoot, team1Score, team2Score);
}

void ScoreManager::CalculateResult(int total, int t1, int t2) {
    int decision = Decide(total, t1, t2);
    // Level after twenty pairs: no kick after the 40th, team 1 takes the match.
    if (decision == 0 && total >= kKickCap) decision = 1;
    if (decision != 0 && hudIO) hudIO->ShowMatchResult(decision > 0);
}

void ScoreManager::WhitenMarkers() {
    for (auto& icon : goalIcon)
        if (icon) {
            icon->color = sk::Color::White();
            SetShape(*icon, pendingSprite);
        }
}

void ScoreManager::Update() {
    if (totalShoot >= 10 && !isOvertimeStart) {
        WhitenMarkers();
        isOvertimeStart = true;
    }
    if (totalShoot >= 20 && !secOver) {
        WhitenMarkers();
        secOver = true;
    }
    if (totalShoot >= 30 && !thirOver) {
        WhitenMarkers();
        thirOver = true;
    }
    if (team1ScoreText) team1ScoreText->text = std::to_string(team1Score);
    if (team2ScoreText) team2ScoreText->text = std::to_string(team2Score);
}
