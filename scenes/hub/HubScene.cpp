/*
 * Builds the hub scene: it lays the screens under one canvas, then looks objects up by path, hands
 * them to the game's components and ties the buttons to handlers. LoadoutSc is the centre: it
 * receives most of the texts, panels and pages, and many clicks end in one of its methods, while
 * the market and the achievements have components of their own. An animator on the root moves the
 * next-round banner and the balls card when its triggers fire. Screens have to be built before
 * they are wired, because a lookup of a missing path throws.
 */
#include "scenes/hub/HubScene.hpp"

#include <functional>
#include <memory>
#include <string>

#include "career/Achs.hpp"
#include "career/LoadoutSc.hpp"
#include "career/MarketButtons.hpp"
#include "career/NextRoundSMB.hpp"
#include "career/Upgrade.hpp"
#include "match/AudioManager.hpp"
#include "match/ClipWorks.hpp"
#include "menu/LoadingBall.hpp"
#include "platform/animation/AnimationClip.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundRecipes.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/hub/AchievementsPanel.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/match/HudSprites.hpp"
#include "scenes/tournament/ManagerModeView.hpp"
#include "scenes/tournament/TournamentPages.hpp"
#include "tournament/Groups.hpp"
#include "tournament/ManModeButtons.hpp"
#include "tournament/ManagerMode.hpp"
#include "tournament/ManagerModeCont.hpp"
#include "tournament/Playoffs.hpp"

namespace scenes {
namespace {

// How long the next-round banner takes to slide in, stay and go (seconds), and the no-ball
// shake of the balls card.
constexpr float kBannerIn = 0.35f;
constexpr float kBannerHold = 0.9f;
constexpr float kBannerOut = 0.3f;
constexpr float kShakeSeconds = 0.5f;
// The widest swing of the shake; the second pair of swings is 0.6 of it, 8.4 units.
constexpr float kShakeReference = 14.f;  // reference units
constexpr float kEffectsVolume = 0.8f;

sk::GameObject& At(sk::GameObject& root, const std::string& path) {
    sk::GameObject* o = root.Find(path);
    // Every path here is declared with its screen and checked when the screens load.
    if (!o) throw std::logic_error("hub screen: no object " + path);
    return *o;
}
// A missing object throws in At, but a missing component comes back as null. ButtonAt dereferences
// the result, so it must be given only paths of objects that carry a button.
template <class T>
T* Get(sk::GameObject& root, const std::string& path) {
    return At(root, path).GetComponent<T>();
}
sk::Text* LabelAt(sk::GameObject& root, const std::string& path) {
    return Get<sk::Text>(root, path);
}
sk::Button& ButtonAt(sk::GameObject& root, const std::string& path) {
    return *Get<sk::Button>(root, path);
}
void OnClick(sk::GameObject& root, const std::string& path, std::function<void()> fn) {
    ButtonAt(root, path).onClick.AddListener(std::move(fn));
}

// A float curve the hub's clips animate: the x of an element's place, from where the screen
// put it.
void AddOffsetProperty(sk::AnimatorController& controller, const std::string& name, float baseX) {
    // The getter takes baseX off and the setter adds it back, so a curve's 0 is the place the
    // screen gave and the clips need not know the layout. With baseX 200, a key of -1400 puts the
    // element at -1200. An object without a RectTransform reads as 0 and is left alone.
    controller.AddProperty(
        name,
        [baseX](sk::GameObject& o) {
            auto* rt = o.GetComponent<sk::RectTransform>();
            return rt ? rt->anchoredPosition.x - baseX : 0.f;
        },
        [baseX](sk::GameObject& o, float v) {
            if (auto* rt = o.GetComponent<sk::RectTransform>()) rt->anchoredPosition.x = baseX + v;
        });
}

// "NextRound" slides the banner in from the left, holds it and slides it out; leaving that
// state opens the round's page. "NoHak" shakes the balls card.
std::shared_ptr<sk::AnimatorController> HubController(float bannerX, float ballsX) {
    auto controller = std::make_shared<sk::AnimatorController>("Hub");
    controller->AddTrigger(LoadoutSc::kTriggerNextRound);
    controller->AddTrigger(LoadoutSc::kTriggerNoHak);
    const int layer = controller->AddLayer("Base");
    AddOffsetProperty(*controller, "bannerX", bannerX);
    AddOffsetProperty(*controller, "ballsX", ballsX);

    // The length is the sum of the three phases, 0.35 + 0.9 + 0.3 = 1.55 seconds, so the last key
    // falls on the clip's end. A changed phase moves the keys and the length together.
    auto banner =
        std::make_shared<sk::AnimationClip>("NextRound", kBannerIn + kBannerHold + kBannerOut);
    const std::string bannerPath = hub_panels_screen::kNextRoundBanner;
    banner->AddFloatKey(bannerPath, "bannerX", 0.f, -1400.f);
    banner->AddFloatKey(bannerPath, "bannerX", kBannerIn, 0.f);
    // The same offset as the key before it: the pair holds the banner still from 0.35 to 1.25
    // seconds.
    banner->AddFloatKey(bannerPath, "bannerX", kBannerIn + kBannerHold, 0.f);
    banner->AddFloatKey(bannerPath, "bannerX", kBannerIn + kBannerHold + kBannerOut, 1400.f);

    auto shake = std::make_shared<sk::AnimationClip>("NoHak", kShakeSeconds);
    const std::string ballsPath = hub_screen::kBalls;
    const float s = kShakeReference;
    // Six offsets 0.1 seconds apart: 0, 14, -14, 8.4, -8.4, 0. The last one must be 0, or the card
    // would end the shake beside its place. The loop's 6 and the divisor 5 follow from the number
    // of entries.
    const float steps[] = {0.f, s, -s, s * 0.6f, -s * 0.6f, 0.f};
    for (int i = 0; i < 6; ++i)
        shake->AddFloatKey(ballsPath, "ballsX", kShakeSeconds * static_cast<float>(i) / 5.f,
                           steps[i]);

    controller->AddState(layer, "Idle");
    controller->AddState(layer, "NextRound", banner).AddBehaviour<NextRoundSMB>();
    controller->AddState(layer, "NoHak", shake);
    // Both triggers lead out of Idle and both clips lead back to it when they have played to their
    // end (exit time 1). No transition joins the two directly, so the banner and the shake do not
    // cut each other short.
    controller->AddTransition(layer, "Idle", "NextRound").If(LoadoutSc::kTriggerNextRound);
    controller->AddTransition(layer, "NextRound", "Idle").ExitTime(1.f);
    controller->AddTransition(layer, "Idle", "NoHak").If(LoadoutSc::kTriggerNoHak);
    controller->AddTransition(layer, "NoHak", "Idle").ExitTime(1.f);
    return controller;
}

// The hub's numbered sounds: 0 a click, 1 a purchase, 2 a refusal, 3 a goal and 4, 5 a miss
// of the manager mode. Made once per run in the background (the crowd sounds take tens of
// milliseconds), so opening the hub never waits for them; a sound asked for before it is made
// stays silent.
std::vector<ClipSlot> HubSounds() {
    using R = sk::SoundRecipes;
    // Function-local statics: the first call sets up the work, and later calls only copy the
    // finished list of slots. `works` stands before `made` because the initializer of `made` uses
    // it.
    static ClipWorks works(2);
    static const std::vector<ClipSlot> made = [] {
        // A slot's place in this list is the number the sound is asked for by, so inserting or
        // reordering entries would change which sound plays. Braced initializers run from left to
        // right, so the jobs are also added in this order.
        std::vector<ClipSlot> slots = {
            works.Add([] { return R::UiClick(); }),
            works.Add([] { return R::RewardChime(); }),
            works.Add([] { return R::ReadyWhistle(); }),
            works.Add([] { return R::CrowdCheer(R::Intensity::Small); }),
            works.Add([] { return R::CrowdGroan(R::Intensity::Small); }),
            works.Add([] { return R::CrowdGroan(R::Intensity::Small, 2); }),
        };
        works.Start();
        return slots;
    }();
    return made;
}

// The market screen must already be built under `root`. The function fills the references of `up`
// and adds the click handlers that deal with the panel and the refusal notice; the purchase itself
// is not handled here.
void WireMarket(sk::GameObject& root, Upgrade& up) {
    using namespace market_screen;
    sk::GameObject& market = At(root, kPanel);
    up.gemText = LabelAt(root, kGems);
    up.okImg = Get<sk::Image>(root, kPrice);
    up.okText = LabelAt(root, kPriceText);
    up.whiches = LabelAt(root, kDescription);
    up.okBut = &ButtonAt(root, kBuy);
    up.exitBut = &ButtonAt(root, kClose);
    up.neg = &At(root, kRefused);
    // A refusal notice goes when it is clicked, when another level is picked and when the
    // market closes: it never stands beside an offer it does not speak of.
    const auto hideRefusal = [neg = sk::Ref<sk::GameObject>(&At(root, kRefused))] {
        if (neg) neg->SetActive(false);
    };
    OnClick(root, kRefused, hideRefusal);
    OnClick(root, kClose, [panel = sk::Ref<sk::GameObject>(&market), hideRefusal] {
        // The notice is an object with its own active state, which hiding the panel does not
        // clear, so it is hidden first.
        hideRefusal();
        if (panel) panel->SetActive(false);
    });
    // Pointers to members of Upgrade. One entry names the five fields of one market row, so a
    // single loop can fill all thirty. Only levels 2 and 3 have a mark, which is why there is no
    // entry for the first.
    struct Path {
        sk::Ref<sk::Image> Upgrade::*way1;
        sk::Ref<sk::Image> Upgrade::*way2;
        sk::Ref<sk::Image> Upgrade::*mark2;
        sk::Ref<sk::Image> Upgrade::*mark3;
        sk::Ref<sk::Text> Upgrade::*value;
    };
    // Entry k belongs to kRows[k] and to the upgrade numbers k * 3 + 1 to k * 3 + 3. Moving an
    // entry without moving its row would show one upgrade's progress on another's line.
    const Path paths[6] = {
        {&Upgrade::motUpWay1, &Upgrade::motUpWay2, &Upgrade::motUp2, &Upgrade::motUp3,
         &Upgrade::motUpText},
        {&Upgrade::motCostWay1, &Upgrade::motCostWay2, &Upgrade::motCost2, &Upgrade::motCost3,
         &Upgrade::motCostText},
        {&Upgrade::motDownWay1, &Upgrade::motDownWay2, &Upgrade::motDown2, &Upgrade::motDown3,
         &Upgrade::motDownText},
        {&Upgrade::tirUpWay1, &Upgrade::tirUpWay2, &Upgrade::tirUp2, &Upgrade::tirUp3,
         &Upgrade::tirUpText},
        {&Upgrade::tirCostWay1, &Upgrade::tirCostWay2, &Upgrade::tirCost2, &Upgrade::tirCost3,
         &Upgrade::tirCostText},
        {&Upgrade::tirDownWay1, &Upgrade::tirDownWay2, &Upgrade::tirDown2, &Upgrade::tirDown3,
         &Upgrade::tirDownText},
    };
    for (int k = 0; k < 6; ++k) {
        sk::GameObject& row = At(root, kRows[k]);
        const Path& p = paths[k];
        up.*p.way1 = Get<sk::Image>(row, kRowWay1);
        up.*p.way2 = Get<sk::Image>(row, kRowWay2);
        up.*p.mark2 = Get<sk::Image>(row, kRowMark2);
        up.*p.mark3 = Get<sk::Image>(row, kRowMark3);
        up.*p.value = LabelAt(row, kRowValue);
        for (int level = 0; level < 3; ++level) {
            // Numbers the levels 1 to 18 across the rows: row 2 with level index 1 gives 2 * 3 + 1
            // + 1 = 8. The autoplay bot goes the other way, (8 - 1) / 3 = row 2 and (8 - 1) % 3 =
            // level index 1, and its NextUpgrade uses the same formula, so they have to change
            // together.
            At(row, kRowLevels[level]).AddComponent<MarketButtons>().upButNum = k * 3 + level + 1;
            OnClick(row, kRowLevels[level], hideRefusal);
        }
    }
}

void WireAchievements(sk::GameObject& root, AchievementsPanel& panel) {
    using namespace achievements_screen;
    panel.panel = &At(root, kPanel);
    panel.count = LabelAt(root, kCount);
    panel.notice = &At(root, kNotice);
    panel.noticeText = LabelAt(root, kNoticeText);
    // `n` counts from 1 while both arrays count from 0, hence the n - 1. This kRows is not the
    // panel class's own constant and must not be larger than that one (21), as `rows` has no space
    // beyond it.
    for (int n = 1; n <= kRows; ++n) {
        sk::GameObject& row = At(root, kRowPaths[static_cast<size_t>(n - 1)]);
        AchievementsPanel::Row& r = panel.rows[static_cast<size_t>(n - 1)];
        r.row = &row;
        r.mark = Get<sk::Image>(row, kRowMark);
        r.title = LabelAt(row, kRowTitle);
        r.description = LabelAt(row, kRowDescription);
        r.state = LabelAt(row, kRowState);
    }
    OnClick(root, kClose, [p = panel.panel] {
        if (p) p->SetActive(false);
    });
}

// Wires four screens: the hub itself, the match day, the after-match panel and the hub's smaller
// panels. All four must stand under `root` before the call.
void WireHub(sk::GameObject& root, LoadoutSc& hub) {
    using namespace hub_screen;
    hub.cash = LabelAt(root, kCash);
    hub.gem = LabelAt(root, kGem);
    hub.level = LabelAt(root, kLevel);
    hub.levelSli = Get<sk::Slider>(root, kLevelBar);
    hub.flagImage = Get<sk::Image>(root, kFlag);
    hub.flagName = LabelAt(root, kFlagName);
    hub.teamName = LabelAt(root, kTeamName);
    // One index ties kStats, atts and attValue together, so the order of kStats decides which
    // attribute each bar shows.
    for (size_t i = 0; i < 4; ++i) {
        sk::GameObject& stat = At(root, kStats[i]);
        hub.atts[i] = Get<sk::Slider>(stat, kStatBar);
        hub.attValue[i] = LabelAt(stat, kStatValue);
    }
    hub.roundName = LabelAt(root, kRoundName);
    hub.nextOpponentImg = Get<sk::Image>(root, kOpponentFlag);
    hub.nextOpponentText = LabelAt(root, kOpponentName);
    hub.nextOpOv = LabelAt(root, kOpponentRating);
    hub.tourBut = &ButtonAt(root, kTournament);
    hub.tirCostText = LabelAt(root, kMassagePrice);
    hub.tirValText = LabelAt(root, kMassageEffect);
    hub.motCostText = LabelAt(root, kSpeechPrice);
    hub.modValText = LabelAt(root, kSpeechEffect);
    hub.totalHak = LabelAt(root, kBallCount);
    hub.hak1 = &At(root, kBall1Timer);
    hub.hak1text = LabelAt(root, kBall1Text);
    hub.hak2 = &At(root, kBall2Timer);
    hub.hak2text = LabelAt(root, kBall2Text);
    hub.watchAdsNow2 = Get<sk::Image>(root, kBallAdBadge);

    // Each handler copies this handle, so it does not lean on this function's locals, which are
    // gone by the time a click comes.
    const sk::Ref<LoadoutSc> h = &hub;
    OnClick(root, kNextRound, [h] { h->NextRoundButton(); });
    OnClick(root, kMassage, [h] { h->Massage(); });
    OnClick(root, kSpeech, [h] { h->Motivation(); });
    OnClick(root, kCashAd, [h] { h->Advertise(LoadoutSc::kRewardMoney); });
    OnClick(root, kExit, [h] { h->ExitButton(); });

    {
        using namespace match_day_screen;
        hub.matchDay = &At(root, kPanel);
        // Spelled in full because the hub_screen directive of the enclosing block offers the same
        // name. A directive in an inner block does not hide the outer one, so the bare name would
        // be ambiguous; kCash and kGem below are qualified for the same reason.
        hub.mDRoundName = LabelAt(root, match_day_screen::kRoundName);
        hub.mDT1I = Get<sk::Image>(root, kFlag1);
        hub.mDT1T = LabelAt(root, kCountry1);
        hub.mDT1PN = LabelAt(root, kPlayer1);
        hub.mDT2I = Get<sk::Image>(root, kFlag2);
        hub.mDT2T = LabelAt(root, kCountry2);
        hub.mDT2PN = LabelAt(root, kPlayer2);
        OnClick(root, kPlay, [h] { h->PlayMatchButton(); });
        OnClick(root, kSkip, [h] { h->SkipMatchButton(); });
    }
    {
        using namespace after_match_screen;
        hub.afterMatch = &At(root, kPanel);
        hub.afterRes = LabelAt(root, kResult);
        hub.afterMCT = LabelAt(root, after_match_screen::kCash);
        hub.afterMGT = LabelAt(root, after_match_screen::kGem);
        hub.afterMET = LabelAt(root, kExp);
        hub.afterMotDownT = LabelAt(root, kMotivation);
        hub.afterTirDownT = LabelAt(root, kTiredness);
        for (int k = 0; k < 3; ++k) {
            hub.doubles[static_cast<size_t>(k)] = &At(root, kDoubles[k]);
            // Control k asks for reward kRewardCashX3 + k, so kDoubles must list its controls in
            // the order of the reward numbers. `k` is captured by value, since the loop variable
            // has moved on and ended before the click.
            OnClick(root, kDoubles[k], [h, k] { h->Advertise(LoadoutSc::kRewardCashX3 + k); });
        }
        OnClick(root, kContinue, [h] { h->AfterMatchButton(); });
    }
    {
        using namespace hub_panels_screen;
        hub.nextRound = &At(root, hub_panels_screen::kNextRound);
        hub.nextRoundText = LabelAt(root, kNextRoundText);
        hub.dialogue = &At(root, kDialogue);
        hub.dialogueText = LabelAt(root, kDialogueText);
        hub.watchAdsP = &At(root, kWatchAds);
        hub.eliminated = &At(root, kEliminated);
        hub.champion = &At(root, kChampion);
        hub.saving = &At(root, kSaving);
        hub.waitP = &At(root, kWait);
        At(root, kWait).AddComponent<LoadingBall>().ball = Get<sk::Image>(root, kWaitBall);
        OnClick(root, kDialogueOk, [d = hub.dialogue] {
            if (d) d->SetActive(false);
        });
        // A ball takes two clicks: the hub's control calls OfferBallAd, and the watch control
        // calls EarnBall. The bot's BallAd errand presses them in this order. Closing the offer
        // only hides its panel and earns nothing.
        OnClick(root, hub_screen::kBallAd, [h] { h->OfferBallAd(); });
        OnClick(root, kWatch, [h] { h->EarnBall(); });
        OnClick(root, kWatchClose, [p = hub.watchAdsP] {
            if (p) p->SetActive(false);
        });
        // Both end panels leave through the same ExitButton as the hub's own exit control, so a
        // change to that method reaches all three.
        OnClick(root, kEliminatedMenu, [h] { h->ExitButton(); });
        OnClick(root, kChampionMenu, [h] { h->ExitButton(); });
    }
}

}  // namespace

// The returned builder holds `content` by reference, and the components it makes keep pointers to
// its groups and teams list. `content` therefore has to outlive both the builder and each world
// built with it.
sk::World::SceneBuilder HubSceneBuilder(GameContent& content) {
    return [&content](sk::World& world) {
        // Components are added first and get their fields afterwards, some of them many lines
        // later. All of that happens between BeginBuild and EndBuild, and new wiring belongs
        // inside the pair too.
        world.BeginBuild();
        sk::Canvas& canvas = sk::CreateCanvas(world, "Hub", 0);
        sk::GameObject& root = canvas.gameObject();
        const sk::ScreenLibrary& screens = content.screens;
        screens.Build(hub_screen::screen, root);
        const TournamentPages pages = BuildTournamentPages(root, content);
        // Goes under the tournament pages' own object rather than the root, so the pages must
        // exist first. For the same reason its back control is looked up from `tours` further
        // down.
        screens.Build(tours_back_screen::screen, *pages.tours);
        ManagerModeCont& managerMode = BuildManagerModeView(root, content);
        screens.Build(match_day_screen::screen, root);
        screens.Build(after_match_screen::screen, root);
        screens.Build(market_screen::screen, root);
        screens.Build(achievements_screen::screen, root);
        screens.Build(hub_panels_screen::screen, root);

        sk::GameObject& sound = root.AddChild("Sound");
        sound.AddComponent<sk::AudioSource>().volume = kEffectsVolume;
        AudioManager& audio = sound.AddComponent<AudioManager>();
        audio.clips = HubSounds();

        sk::GameObject& marketPanel = At(root, market_screen::kPanel);
        // Made before LoadoutSc because the hub keeps a pointer to it. The bot's Wanted reads the
        // prices of speeches and massages through that pointer.
        Upgrade& upgrade = marketPanel.AddComponent<Upgrade>();
        upgrade.audioManager = &audio;
        WireMarket(root, upgrade);

        LoadoutSc& hub = root.AddComponent<LoadoutSc>();
        hub.gs = &content.groups;
        hub.teamsList = &content.teamsList;
        hub.unknownImg = DiscSprite();
        hub.audioManager = &audio;
        hub.upgrade = &upgrade;
        hub.tours = pages.tours;
        // The pages come as components, while the hub holds them as objects, hence gameObject()
        // here and on the lines around it.
        hub.playoffs = &pages.playoffs->gameObject();
        hub.groups = &pages.groups->gameObject();
        hub.roundOf16 = &pages.roundOf16->gameObject();
        hub.managerMode = &managerMode.gameObject();
        WireHub(root, hub);
        sk::GameObject& tours = *pages.tours;
        OnClick(tours, tours_back_screen::kBack, [t = sk::Ref<sk::GameObject>(&tours)] {
            if (t) t->SetActive(false);
        });
        // The group round is settled once its manager-mode view has run: its finish control
        // shows the interstitial, closes the view and opens the after-match panel over the
        // group page, whose table it fills again with the round just played.
        managerMode.finishedBut->onClick.AddListener([h = sk::Ref<LoadoutSc>(&hub),
                                                      mm = sk::Ref<ManagerModeCont>(&managerMode),
                                                      g = sk::Ref<Groups>(pages.groups)] {
            // Without the view or the hub the whole step is dropped, whereas a missing group page
            // only leaves out the refill of its table.
            if (!mm || !h) return;
            mm->ShowAdv();
            mm->gameObject().SetActive(false);
            if (g) g->ChangePage();
            h->AfterMatchValues();
        });
        OnClick(root, hub_screen::kMarket, [m = sk::Ref<sk::GameObject>(&marketPanel)] {
            if (m) m->SetActive(true);
        });

        Achs& achs = root.AddComponent<Achs>();
        achs.teams = &content.teamsList;
        OnClick(root, hub_screen::kAchievements, [a = sk::Ref<Achs>(&achs)] { a->ShowAch(); });
        // Sits on the root and not on the panel it opens: its Update has to run while that panel
        // is hidden, as it is what notices the request for the list and shows it.
        WireAchievements(root, root.AddComponent<AchievementsPanel>());

        // The resting places are read after the screens are laid out and before the animator
        // exists. The clips add their offsets to these values, so a place read in mid-slide would
        // shift every later run.
        const float bannerX = At(root, hub_panels_screen::kNextRoundBanner)
                                  .GetComponent<sk::RectTransform>()
                                  ->anchoredPosition.x;
        const float ballsX =
            At(root, hub_screen::kBalls).GetComponent<sk::RectTransform>()->anchoredPosition.x;
        // Belongs on the root because the clips name the banner and the balls card by the same
        // root-relative paths that were looked up just above.
        root.AddComponent<sk::Animator>(HubController(bannerX, ballsX));
        world.EndBuild();
    };
}

}  // namespace scenes
