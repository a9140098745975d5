#include "scenes/menu/MenuScene.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "match/ClipWhenMade.hpp"
#include "match/ClipWorks.hpp"
#include "menu/ApplicationManager.hpp"
#include "menu/FlagSelectButtons.hpp"
#include "menu/GetAge.hpp"
#include "menu/LdSettings.hpp"
#include "menu/MenuScript.hpp"
#include "menu/MenuStatus.hpp"
#include "menu/RateUs.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundRecipes.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/menu/MenuBackdrop.hpp"
#include "scenes/menu/MenuScreens.hpp"
#include "scenes/menu/StackedColumn.hpp"
#include "scenes/tournament/ChampionsPanel.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "state/GameManager.hpp"
#include "tournament/Champions.hpp"

namespace scenes {
namespace {

// Prompts over the menu and the match HUD, below the loading cover.
constexpr int kPromptSortingOrder = 100;
// What the menu's first frames show behind its controls, until the stadium fades in: the
// black a screen without a camera is cleared to.
constexpr sk::Color kBackdropCover{0.f, 0.f, 0.f, 1.f};
// The menu's column of controls below its title (reference units from the column's top).
constexpr float kColumnTop = -160.f;
constexpr float kColumnStep = 70.f;
// The longest team name a grid cell holds at its font size.
constexpr size_t kCellNameLength = 12;
// What the player is called until typing another name.
constexpr const char* kDefaultPlayerName = "PLAYER";

std::string TrimmedName(const std::string& typed) {
    const size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return kDefaultPlayerName;
    return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

sk::GameObject& At(sk::GameObject& root, const std::string& path) {
    sk::GameObject* o = root.Find(path);
    // Every declared name is checked when the game starts; a miss here is a builder's slip.
    if (!o) throw std::logic_error("menu scene: no object " + path);
    return *o;
}

template <class T>
T& Get(sk::GameObject& root, const std::string& path) {
    T* c = At(root, path).GetComponent<T>();
    if (!c) throw std::logic_error("menu scene: " + path + " lacks the expected component");
    return *c;
}

void OnClick(sk::GameObject& root, const std::string& path, std::function<void()> fn) {
    Get<sk::Button>(root, path).onClick.AddListener(std::move(fn));
}

// A full-screen panel under the menu canvas, built from its screen and closed at first.
sk::GameObject& Panel(const GameContent& content, sk::GameObject& canvas, const char* name,
                      const sk::ScreenNames& screen) {
    sk::RectTransform& rt = sk::AddUiChild(canvas, name);
    rt.SetStretch();
    content.screens.Build(screen, rt.gameObject());
    rt.gameObject().SetActive(false);
    return rt.gameObject();
}

void Opens(sk::GameObject& root, const std::string& control, sk::GameObject& panel, bool open) {
    sk::Ref<sk::GameObject> target = &panel;
    OnClick(root, control, [target, open] {
        if (target) target->SetActive(open);
    });
}

// The team-choice grid: each open team a button that selects it, each locked one its flag
// dimmed with what it still takes.
sk::InputField& WireTeamChoice(GameContent& content, sk::GameObject& panel, MenuScript& menu) {
    auto& selectedName = Get<sk::Text>(panel, teamscreen::kName);
    auto& selectedFlag = Get<sk::Image>(panel, teamscreen::kFlag);
    for (int t = 0; t < kTeamCount; ++t) {
        TeamsScriptable& team = content.teams.records[t];
        sk::GameObject& cell = At(panel, TeamCell(t));
        auto& button = Get<sk::Button>(cell, "Button");
        At(cell, "Button/Flag").AddComponent<sk::FlagImage>().flag = &team.flagImage;
        // A name too long for its cell goes by its three letters.
        Get<sk::Text>(cell, "Button/Name").text =
            team.flagName.size() <= kCellNameLength ? team.flagName : team.flagNameShort;
        At(cell, "Locked/Flag").AddComponent<sk::FlagImage>().flag = &team.flagImage;
        auto& lock = cell.AddComponent<LockedTeamLabel>();
        lock.team = &team;
        lock.need = &Get<sk::Text>(cell, "Locked/Need");
        lock.plate = &At(cell, "Locked");
        lock.button = &button.gameObject();
        auto& f = cell.AddComponent<FlagSelectButtons>();
        f.team = &team;
        f.button = &button;
        f.buyScreen = false;
        f.selectedName = &selectedName;
        f.selectedImage = &selectedFlag;
        sk::Ref<MenuScript> m = &menu;
        button.onClick.AddListener([m, t] {
            if (m) m->SelectFlagNum(t);
        });
    }
    auto& name = At(panel, teamscreen::kPlayerName).AddComponent<sk::InputField>();
    name.targetGraphic = &Get<sk::Image>(panel, teamscreen::kPlayerName);
    name.textComponent = &Get<sk::Text>(panel, teamscreen::kPlayerNameText);
    name.characterLimit = teamscreen::kPlayerNameLength;
    sk::Ref<MenuScript> m = &menu;
    sk::Ref<sk::InputField> field = &name;
    OnClick(panel, teamscreen::kStart, [m, field] {
        if (!m) return;
        if (GameManager* g = GameManager::manager.get(); g && field)
            g->GiveTeamName(TrimmedName(field->text));
        m->SelectFlagBut();
        m->NewTournament();
    });
    return name;
}

// The name field as the team choice opens: the name the session holds, else the default.
void FillPlayerName(sk::InputField& field) {
    const GameManager* session = GameManager::manager.get();
    field.text = session && !session->teamName.empty() ? session->teamName : kDefaultPlayerName;
    field.textComponent->text = field.text;
}

// The shop grid: a buy button for every team not owned, and the offer on the right.
void WireShop(GameContent& content, sk::GameObject& panel, MenuScript& menu) {
    menu.buySelected = &At(panel, shopscreen::kOffer);
    menu.buyFlag = &Get<sk::Image>(panel, shopscreen::kFlag);
    menu.buyName = &Get<sk::Text>(panel, shopscreen::kName);
    menu.buyCost = &Get<sk::Text>(panel, shopscreen::kCost);
    menu.buyLvl = &Get<sk::Text>(panel, shopscreen::kLevel);
    for (int t = 0; t < kTeamCount; ++t) {
        TeamsScriptable& team = content.teams.records[t];
        sk::GameObject& cell = At(panel, TeamCell(t));
        auto& button = Get<sk::Button>(cell, "Button");
        At(cell, "Button/Flag").AddComponent<sk::FlagImage>().flag = &team.flagImage;
        Get<sk::Text>(cell, "Button/Need").text = "LEVEL " + std::to_string(team.openLevel);
        Get<sk::Text>(cell, "Button/Price").text = std::to_string(team.buyGems) + " GEMS";
        At(cell, "Owned/Flag").AddComponent<sk::FlagImage>().flag = &team.flagImage;
        // The owned plate shows only where the buy button is gone (no price to write).
        auto& owned = cell.AddComponent<LockedTeamLabel>();
        owned.plate = &At(cell, "Owned");
        owned.button = &button.gameObject();
        menu.buyButtons[t] = &button.gameObject();
        auto& f = cell.AddComponent<FlagSelectButtons>();
        f.team = &team;
        f.button = &button;
        f.buyScreen = true;
        f.selectedName = menu.buyName;
        f.selectedGems = menu.buyCost;
        f.selectedImage = menu.buyFlag;
        sk::Ref<MenuScript> m = &menu;
        button.onClick.AddListener([m, t] {
            if (m) m->BuyFlagNum(t);
        });
    }
    sk::Ref<MenuScript> m = &menu;
    OnClick(panel, shopscreen::kBuy, [m] {
        if (m) m->BuyFlagBut();
    });
}

void WireSettings(sk::GameObject& panel, LdSettings& settings) {
    settings.sndOnB = &Get<sk::Button>(panel, settingsscreen::kMusicOn);
    settings.sndOffB = &Get<sk::Button>(panel, settingsscreen::kMusicOff);
    settings.fxOnB = &Get<sk::Button>(panel, settingsscreen::kSoundsOn);
    settings.fxOffB = &Get<sk::Button>(panel, settingsscreen::kSoundsOff);
    settings.sndOn = &Get<sk::Image>(panel, settingsscreen::kMusicOnLit);
    settings.sndOff = &Get<sk::Image>(panel, settingsscreen::kMusicOffLit);
    settings.fxOn = &Get<sk::Image>(panel, settingsscreen::kSoundsOnLit);
    settings.fxOff = &Get<sk::Image>(panel, settingsscreen::kSoundsOffLit);
    const std::string* levels[][2] = {
        {&settingsscreen::kQualityLow, &settingsscreen::kQualityLowLit},
        {&settingsscreen::kQualityMedium, &settingsscreen::kQualityMediumLit},
        {&settingsscreen::kQualityHigh, &settingsscreen::kQualityHighLit}};
    for (size_t i = 0; i < std::size(levels); ++i) {
        settings.qualityB[i] = &Get<sk::Button>(panel, *levels[i][0]);
        settings.qualityLit[i] = &Get<sk::Image>(panel, *levels[i][1]);
    }
}

struct MenuTemplates {
    const sk::Prefab* ageGate = nullptr;
    // Synthesized once for the run, not at every visit of the menu; the music on
    // a low-priority thread, started by the menu's first visit (see BuildMenu).
    std::shared_ptr<ClipWorks> sounds;
    ClipSlot music;
    sk::AudioClipPtr click;
};

sk::Prefab AgeGatePrefab(const sk::ScreenLibrary& screens) {
    return sk::Prefab("AgeGate", [&screens](sk::GameObject& root) {
        root.AddComponent<sk::RectTransform>();
        root.AddComponent<sk::Canvas>().sortingOrder = kPromptSortingOrder;
        screens.Build(agescreen::screen, root);
        auto& gate = root.AddComponent<GetAge>();
        gate.ageSli = &Get<sk::Slider>(root, agescreen::kYears);
        gate.ageText = &Get<sk::Text>(root, agescreen::kYear);
        sk::Ref<GetAge> g = &gate;
        sk::Ref<sk::GameObject> self = &root;
        // OK stores the age; closing the gate is the control's other listener.
        OnClick(root, agescreen::kOk, [g, self] {
            if (g) g->OkBut();
            if (self) sk::Destroy(*self);
        });
        OnClick(root, agescreen::kPrivacy, [g] {
            if (g) g->PrivacyLink();
        });
        OnClick(root, agescreen::kTraining, [g] {
            if (g) g->OpenTraining();
        });
    });
}

void BuildMenu(sk::World& world, GameContent& content, const MenuTemplates& t) {
    world.BeginBuild();
    // First the session state: loading the save, it asks the menu made next (in the same
    // batch, so already findable) for the age gate.
    CreateSessionState(world, content);

    sk::Canvas& canvas = sk::CreateCanvas(world, "MenuCanvas");
    sk::GameObject& root = canvas.gameObject();
    // Behind everything on the canvas while the stadium shows through.
    sk::RectTransform& coverRect = sk::AddUiChild(root, "BackdropCover");
    coverRect.SetStretch();
    auto& cover = coverRect.gameObject().AddComponent<sk::Image>();
    cover.color = kBackdropCover;
    cover.raycastTarget = false;
    // Until the stadium is built the screen behind the controls is the clear colour itself,
    // and a full-screen image would only cost its pixels.
    cover.SetEnabled(false);
    MenuBackdrop& backdrop = BuildMenuBackdrop(world, content, cover);
    content.screens.Build(menuscreen::screen, root);
    sk::GameObject& teams = Panel(content, root, "TeamChoice", teamscreen::screen);
    sk::GameObject& shop = Panel(content, root, "Shop", shopscreen::screen);
    sk::GameObject& settingsPanel = Panel(content, root, "Settings", settingsscreen::screen);

    sk::GameObject& menuObject = root.AddChild("Menu");
    auto& menu = menuObject.AddComponent<MenuScript>();
    menu.teamsList = &content.teamsList;
    menu.continueTour = &At(root, menuscreen::kContinue);
    menu.wait = &At(root, menuscreen::kWait);
    // Shown by the menu when it opens after a title; its close control hides it.
    const ChampionsPanel titles = BuildChampionsPanel(root, content);
    menu.champions = &titles.list->gameObject();
    sk::Ref<sk::GameObject> titlesPanel = &titles.list->gameObject();
    titles.close->onClick.AddListener([titlesPanel] {
        if (titlesPanel) titlesPanel->SetActive(false);
    });
    menu.getAgeP = t.ageGate;
    sk::Ref<sk::InputField> playerName = &WireTeamChoice(content, teams, menu);
    OnClick(root, menuscreen::kNewTournament, [playerName] {
        if (playerName) FillPlayerName(*playerName);
    });
    WireShop(content, shop, menu);

    auto& column = menuObject.AddComponent<StackedColumn>();
    for (const std::string* path :
         {&menuscreen::kContinue, &menuscreen::kNewTournament, &menuscreen::kShop,
          &menuscreen::kTraining, &menuscreen::kSettings})
        column.items.push_back(&Get<sk::RectTransform>(root, *path));
    column.top = kColumnTop;
    column.step = kColumnStep;

    auto& status = menuObject.AddComponent<MenuStatus>();
    status.levelLabels = {&Get<sk::Text>(root, menuscreen::kLevel)};
    status.gemLabels = {&Get<sk::Text>(root, menuscreen::kGems),
                        &Get<sk::Text>(shop, shopscreen::kGems)};
    status.training = &At(root, menuscreen::kTraining);

    auto& music = menuObject.AddComponent<sk::AudioSource>();
    music.loop = true;
    menuObject.AddComponent<ClipWhenMade>().clip = t.music;
    // Synthesized once the menu has shown, so its first frames have the processors.
    backdrop.onStadiumBuilt = [sounds = t.sounds] { sounds->Start(); };
    sk::GameObject& clickObject = menuObject.AddChild("UiSound");
    auto& click = clickObject.AddComponent<sk::AudioSource>();
    click.clip = t.click;
    auto& settings = menuObject.AddComponent<LdSettings>();
    settings.music = &music;
    settings.uiSound = &click;
    WireSettings(settingsPanel, settings);

    sk::Ref<MenuScript> m = &menu;
    OnClick(root, menuscreen::kContinue, [m] {
        if (m) m->LoadLevel(SceneIndex(Scene::CareerHub));
    });
    OnClick(root, menuscreen::kTraining, [m] {
        if (m) m->LoadLevel(SceneIndex(Scene::Training));
    });
    OnClick(root, menuscreen::kVideos, [m] {
        if (m) m->Youtube();
    });
    OnClick(root, menuscreen::kSocial, [m] {
        if (m) m->Twitter();
    });
    auto& quit = At(root, menuscreen::kQuit).AddComponent<ApplicationManager>();
    sk::Ref<ApplicationManager> q = &quit;
    OnClick(root, menuscreen::kQuit, [q] {
        if (q) q->Quit();
    });
    Opens(root, menuscreen::kNewTournament, teams, true);
    Opens(teams, teamscreen::kBack, teams, false);
    Opens(root, menuscreen::kShop, shop, true);
    Opens(shop, shopscreen::kBack, shop, false);
    Opens(root, menuscreen::kSettings, settingsPanel, true);
    Opens(settingsPanel, settingsscreen::kClose, settingsPanel, false);
    // Every control clicks through the interface's sound source (the sound switch mutes it).
    sk::Ref<sk::AudioSource> c = &click;
    for (sk::Button* b : root.GetComponentsInChildren<sk::Button>(true))
        b->onClick.AddListener([c] {
            if (c) c->Play();
        });
    world.EndBuild();
}

}  // namespace

sk::World::SceneBuilder MenuSceneBuilder(GameContent& content) {
    MenuTemplates t;
    t.ageGate = &content.AddPrefab(AgeGatePrefab(content.screens));
    t.sounds = std::make_shared<ClipWorks>(1);
    t.music = t.sounds->Add([] { return sk::SoundRecipes::MenuMusic(); });
    t.click = sk::SoundRecipes::UiClick();
    return [&content, t](sk::World& world) { BuildMenu(world, content, t); };
}

std::vector<std::string> MenuSceneScreenFiles() {
    return {menuscreen::screen.file(),     teamscreen::screen.file(), shopscreen::screen.file(),
            settingsscreen::screen.file(), agescreen::screen.file(),  champions_ui::screen.file()};
}

sk::Prefab RateUsPrefab(const sk::ScreenLibrary& screens) {
    return sk::Prefab("RateUs", [&screens](sk::GameObject& root) {
        root.AddComponent<sk::RectTransform>();
        root.AddComponent<sk::Canvas>().sortingOrder = kPromptSortingOrder;
        screens.Build(ratescreen::screen, root);
        auto& prompt = root.AddComponent<RateUs>();
        sk::Ref<RateUs> p = &prompt;
        sk::Ref<sk::GameObject> self = &root;
        const std::pair<const std::string*, int> answers[] = {
            {&ratescreen::kNever, 0}, {&ratescreen::kLater, 1}, {&ratescreen::kRate, 2}};
        // Not a structured binding: clang 14 cannot capture one in a lambda.
        for (const auto& answer : answers)
            OnClick(root, *answer.first, [p, self, num = answer.second] {
                if (p) p->RateButtons(num);
                if (self) sk::Destroy(*self);
            });
    });
}

}  // namespace scenes
