#include "career/Upgrade.hpp"

#include <string>

#include "match/AudioManager.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"

namespace {

void SetText(const sk::Ref<sk::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
void Show(const sk::Ref<sk::Image>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}

}  // namespace

void Upgrade::Awake() {
    gameManager = sk::FindObjectOfType<GameManager>();
    if (exitBut) exitBut->onClick.AddListener([this] { ExitMarket(); });
    if (okBut) okBut->onClick.AddListener([this] { OkBut(); });
}

GameManager* Upgrade::Session() const {
    return gameManager ? gameManager.get() : GameManager::manager.get();
}

void Upgrade::OnEnable() {
    TirMotValues();
    selectedUp = -1;
    TextControl();
    GetValues();
}

void Upgrade::Update() {
    if (GameManager* s = Session()) SetText(gemText, std::to_string(s->gem));
    CheckLevels();
    TextControl();
}

std::int32_t& Upgrade::Value(UpgradeKind kind) {
    switch (kind) {
        case UpgradeKind::MotUp:
            return motUp;
        case UpgradeKind::MotCost:
            return motCost;
        case UpgradeKind::MotDown:
            return motDown;
        case UpgradeKind::TirUp:
            return tirUp;
        case UpgradeKind::TirCost:
            return tirCost;
        case UpgradeKind::TirDown:
            break;
    }
    return tirDown;
}

void Upgrade::TirMotValues() {
    GameManager* s = Session();
    if (!s) return;
    for (int k = 0; k < kUpgradeKinds; ++k) {
        const auto kind = static_cast<UpgradeKind>(k);
        const int level = LevelOf(*s, kind);
        if (level >= 0 && level <= kUpgradeTopLevel)
            Value(kind) = kUpgradeValues[static_cast<size_t>(k)][static_cast<size_t>(level)];
    }
}

void Upgrade::UpgradeButton(int upNum) {
    const MarketRow* row = MarketRowFor(upNum);
    GameManager* s = Session();
    if (!row || !s) return;
    if (MeetsRequirement(row->buysLevel, LevelOf(*s, row->kind))) {
        selectedUp = upNum;
        SetText(okText, std::string(row->price));
        SetText(whiches, std::string(row->description));
    } else {
        selectedUp = -1;
    }
}

void Upgrade::OkBut() {
    GameManager* s = Session();
    if (const MarketRow* row = MarketRowFor(selectedUp); row && s) {
        std::int32_t& level = LevelField(*s, row->kind);
        if (s->gem >= row->gems && MeetsRequirement(row->buysLevel, level)) {
            s->gem -= row->gems;
            level += 1;
            if (audioManager) audioManager->PlayThisSound(kSoundBought);
        } else {
            if (neg) neg->SetActive(true);
            if (audioManager) audioManager->PlayThisSound(kSoundRefused);
        }
    }
    selectedUp = -1;
    TirMotValues();
    GetValues();
}

void Upgrade::ExitMarket() {
    TirMotValues();
    if (GameManager* s = Session()) s->Save();
}

void Upgrade::GetValues() {
    SetText(motUpText, std::to_string(motUp));
    SetText(motCostText, std::to_string(motCost));
    SetText(motDownText, std::to_string(motDown));
    SetText(tirUpText, std::to_string(tirUp));
    SetText(tirCostText, std::to_string(tirCost));
    SetText(tirDownText, std::to_string(tirDown));
}

void Upgrade::TextControl() {
    const bool selected = selectedUp != -1;
    if (okText) okText->SetEnabled(selected);
    if (okImg) okImg->SetEnabled(selected);
    if (whiches) whiches->SetEnabled(selected);
    if (okBut) okBut->gameObject().SetActive(selected);
}

void Upgrade::CheckLevels() {
    GameManager* s = Session();
    if (!s) return;
    struct Path {
        UpgradeKind kind;
        sk::Ref<sk::Image> Upgrade::*way1;
        sk::Ref<sk::Image> Upgrade::*way2;
        sk::Ref<sk::Image> Upgrade::*mark2;
        sk::Ref<sk::Image> Upgrade::*mark3;
    };
    static constexpr Path kPaths[] = {
        {UpgradeKind::MotUp, &Upgrade::motUpWay1, &Upgrade::motUpWay2, &Upgrade::motUp2,
         &Upgrade::motUp3},
        {UpgradeKind::MotCost, &Upgrade::motCostWay1, &Upgrade::motCostWay2, &Upgrade::motCost2,
         &Upgrade::motCost3},
        {UpgradeKind::MotDown, &Upgrade::motDownWay1, &Upgrade::motDownWay2, &Upgrade::motDown2,
         &Upgrade::motDown3},
        {UpgradeKind::TirUp, &Upgrade::tirUpWay1, &Upgrade::tirUpWay2, &Upgrade::tirUp2,
         &Upgrade::tirUp3},
        {UpgradeKind::TirCost, &Upgrade::tirCostWay1, &Upgrade::tirCostWay2, &Upgrade::tirCost2,
         &Upgrade::tirCost3},
        {UpgradeKind::TirDown, &Upgrade::tirDownWay1, &Upgrade::tirDownWay2, &Upgrade::tirDown2,
         &Upgrade::tirDown3},
    };
    for (const Path& p : kPaths) {
        const int level = LevelOf(*s, p.kind);
        // Level 0 (or any value outside 1 to 3) leaves the authored look alone.
        if (level < 1 || level > kUpgradeTopLevel) continue;
        Show(this->*p.way1, true);
        Show(this->*p.way2, level >= 2);
        Show(this->*p.mark2, level < 2);
        Show(this->*p.mark3, level < 3);
    }
}
