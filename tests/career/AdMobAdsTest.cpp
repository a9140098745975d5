/*
 * Tests the AdMobAds component against a local provider that draws advertisement cards in the
 * world, and against one that answers from other threads. The fixture installs a provider, creates
 * the component for a player's age, and then steps frames so that loads finish, cards count down
 * and buttons can be clicked. A reward travels from the watched card through the component to a
 * receiver in the world, which records its number. The provider has to be installed before the
 * component is created, and a card can be shown only once its load has completed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "career/AdMobAds.hpp"
#include "career/RewardReceiver.hpp"
#include "platform/services/ads/AdCardScreen.hpp"
#include "platform/services/ads/AdService.hpp"
#include "platform/services/ads/LocalAdProvider.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/GameScreens.hpp"
#include "tools/SessionFixture.hpp"

namespace {

using sk::ads::AdCard;
using sk::ads::LocalAdProvider;
using sk::ads::MaxAdContentRating;

// Stands in for the hub: records every reward handed back.
struct FakeReceiver : sk::Behaviour, RewardReceiver {
    // Kept as a list, so a reward granted twice shows up as a second entry.
    std::vector<int> granted;
    void GiveReward(int num) override { granted.push_back(num); }
};

// One card for each rating from G to MA, so the rating drawn on a shown card tells which one was
// served.
std::vector<AdCard> CardsOfEveryRating() {
    std::vector<AdCard> cards;
    for (MaxAdContentRating r : {MaxAdContentRating::G, MaxAdContentRating::PG,
                                 MaxAdContentRating::T, MaxAdContentRating::MA})
        cards.push_back(
            AdCard{"Card " + std::string(sk::ads::RatingName(r)), "", r, {}, std::nullopt, {}});
    return cards;
}

// Seconds per step: 0.6 s of waiting is 30 frames.
constexpr float kFrame = 0.02f;

// Adds a provider, a reward receiver and the loaded screens to the session fixture. The screens
// are loaded once for the suite and shared by its tests.
class AdMobAdsTest : public SessionFixture {
  protected:
    // The shipped screens, which the cards are drawn with.
    static void SetUpTestSuite() {
        std::string error;
        screens_ = std::make_unique<sk::ScreenLibrary>();
        // On failure the pointer is cleared, which makes SetUp stop each test at its first
        // assertion instead of drawing with half-loaded screens.
        if (!scenes::LoadGameScreens(SPOTKICK_ASSET_DIR, *screens_, error)) screens_.reset();
        EXPECT_NE(screens_, nullptr) << error;
    }
    static void TearDownTestSuite() { screens_.reset(); }
    static const sk::ScreenLibrary& screens() { return *screens_; }
    static inline std::unique_ptr<sk::ScreenLibrary> screens_;

    LocalAdProvider* provider = nullptr;
    FakeReceiver* receiver = nullptr;

    void SetUp() override {
        ASSERT_NE(screens_, nullptr);
        SessionFixture::SetUp();
        // The reference is static and outlives a test's world. One left over would make the new
        // component count as the second object and remove itself.
        AdMobAds::ads.reset();
        Install({});
        receiver = &world->Create("Hub").AddComponent<FakeReceiver>();
    }
    void TearDown() override {
        SessionFixture::TearDown();
        AdMobAds::ads.reset();
    }

    // Ownership moves to the service, and provider stays behind as a borrowed pointer for looking
    // at the shown card. Calling this again replaces the provider, so a test that needs other
    // options does it before CreateAds.
    void Install(LocalAdProvider::Options options,
                 std::vector<AdCard> cards = CardsOfEveryRating()) {
        auto p = std::make_unique<LocalAdProvider>(std::move(cards), options, &screens());
        provider = p.get();
        sk::ads::AdService::Of(*world).SetProvider(std::move(p));
    }
    // The age is set before the component exists, because the component derives the rating limit
    // from it when it starts.
    AdMobAds& CreateAds(int age = 20) {
        gm->userAge = age;
        world->BeginBuild();
        AdMobAds& a = world->Create("AdMob").AddComponent<AdMobAds>();
        world->EndBuild();
        return a;
    }
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 4.9 / 0.02, which may
    // come out just under 245, would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // Returns false without stepping when the driver cannot click the path. After a click two
    // frames run, so that its effects are visible to the caller.
    bool Click(const char* path) {
        sk::UiDriver driver(*world);
        if (!driver.Click(path)) return false;
        Frames(2, kFrame);
        return true;
    }
    bool Visible(const char* path) { return sk::UiDriver(*world).IsVisible(path); }
};

TEST_F(AdMobAdsTest, TheAgeChoosesTheHighestRatingAndNoCardAboveItIsServed) {
    struct Case {
        int age;
        MaxAdContentRating max;
    };
    // The rows sit on both sides of each limit: 6 and 7, 11 and 12, 15 and 16. A negative age
    // falls into the lowest rating.
    const Case cases[] = {{-4, MaxAdContentRating::G},  {6, MaxAdContentRating::G},
                          {7, MaxAdContentRating::PG},  {11, MaxAdContentRating::PG},
                          {12, MaxAdContentRating::T},  {15, MaxAdContentRating::T},
                          {16, MaxAdContentRating::MA}, {70, MaxAdContentRating::MA}};
    for (const Case& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age));
        EXPECT_EQ(AdMobAds::RatingForAge(c.age), c.max);

        // The rows share one world, so the previous component must be let go before the next one
        // can take its place.
        AdMobAds::ads.reset();
        AdMobAds& ads = CreateAds(c.age);
        const auto& config = sk::ads::AdService::Of(*world).requestConfiguration();
        EXPECT_EQ(config.maxAdContentRating, c.max);
        EXPECT_FALSE(config.tagForChildDirectedTreatment);
        EXPECT_FALSE(config.tagForUnderAgeOfConsent);
        // Show and close a rewarded card many times: each rating up to the maximum comes
        // round in turn, none above it ever does.
        std::set<MaxAdContentRating> seen;
        // Eight cards go round the four ratings twice when the limit is MA, and more often when it
        // is lower.
        for (int i = 0; i < 8; ++i) {
            // Closing a card starts a new load, which needs this wait before the slot can be shown
            // again.
            Seconds(0.6f);
            ads.ShowRewardedAd(1);
            Frames(1, kFrame);
            sk::GameObject* card = provider->shownCard();
            ASSERT_NE(card, nullptr);
            // The comparison includes the word before the rating, so a text ending in "Rated PG"
            // is not also taken for G.
            const std::string rating = *sk::UiDriver(*world).TextOf("AdCard/Rating");
            for (MaxAdContentRating r : {MaxAdContentRating::G, MaxAdContentRating::PG,
                                         MaxAdContentRating::T, MaxAdContentRating::MA})
                if (rating.ends_with("Rated " + std::string(sk::ads::RatingName(r))))
                    seen.insert(r);
            ASSERT_TRUE(Click("AdCard/Close"));
        }
        // Ratings count up from G as 0, so a limit of T, which is 2, must have shown three
        // different ratings.
        EXPECT_EQ(static_cast<int>(seen.size()), static_cast<int>(c.max) + 1);
        EXPECT_LE(*seen.rbegin(), c.max);
        // The component's object persists, so it is destroyed by hand, and the frame lets the
        // removal happen.
        sk::Destroy(ads.gameObject());
        Frames(1, kFrame);
    }
}

// The component is a singleton in which the first object wins, whatever is created later.
TEST_F(AdMobAdsTest, ASecondObjectRemovesItselfAndTheFirstStays) {
    AdMobAds& first = CreateAds();
    AdMobAds& second = CreateAds();
    EXPECT_EQ(AdMobAds::ads.get(), &first);
    // This reference turns empty when the object is destroyed, so it can be tested afterwards
    // where the plain C++ reference must not be used.
    sk::Ref<AdMobAds> secondRef = &second;
    Seconds(1.f);  // the second's init completion arrives after it is gone
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdMobAds::ads.get(), &first);
    EXPECT_TRUE(first.gameObject().persistent());
    EXPECT_EQ(sk::FindObjectsOfType<AdMobAds>().size(), 1u);
}

// Follows one reward from request to grant. The number given to ShowRewardedAd is held as pending
// while the card is up and handed to the receiver when the time is up, not when the card is
// closed.
TEST_F(AdMobAdsTest, AWatchedRewardedCardHandsItsRewardNumberBackAndTheShownSlotReloads) {
    AdMobAds& ads = CreateAds();
    EXPECT_FALSE(ads.slotLoaded(1));  // loads complete a moment later, not at once
    Seconds(0.6f);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(ads.slotLoaded(slot)) << slot;
    EXPECT_TRUE(ads.isloaded);
    // Remembered to show below that a slot which was not used keeps its loaded advertisement.
    const auto* slot2 = ads.rewardedSlot(2);

    ads.ShowRewardedAd(4);
    Frames(1, kFrame);
    ASSERT_NE(provider->shownCard(), nullptr);
    EXPECT_EQ(ads.pendingRewardNum(), 4);
    // With the frame above, 4.92 s have run at this point; the next 0.2 s bring it to 5.12 s and
    // so past the limit.
    Seconds(4.9f);
    EXPECT_TRUE(receiver->granted.empty());  // not before the five seconds are up
    Seconds(0.2f);
    EXPECT_EQ(receiver->granted, std::vector<int>{4});
    ASSERT_TRUE(Click("AdCard/Close"));
    EXPECT_EQ(provider->shownCard(), nullptr);
    // Closing after the grant must not hand the reward out a second time.
    EXPECT_EQ(receiver->granted, std::vector<int>{4});
    // The slot shown is replaced and loads again; the loaded ones are kept.
    // (A new slot may reuse the old one's address, so loading is what tells them apart.)
    EXPECT_FALSE(ads.rewardedSlot(1)->IsLoaded());
    EXPECT_EQ(ads.rewardedSlot(2), slot2);
    EXPECT_TRUE(ads.rewardedSlot(2)->IsLoaded());
    Seconds(0.6f);
    EXPECT_TRUE(ads.slotLoaded(1));
}

TEST_F(AdMobAdsTest, ClosingARewardedCardEarlyGrantsNothingAndStillReloads) {
    AdMobAds& ads = CreateAds();
    Seconds(0.6f);
    ads.ShowRewardedAd(0);
    Frames(1, kFrame);
    EXPECT_TRUE(Visible("AdCard/Close"));  // a rewarded card may be left at any time
    // Half a second short of the five that earn the reward.
    Seconds(4.5f);
    ASSERT_TRUE(Click("AdCard/Close"));
    // The slot is used up even though nothing was earned, so it is replaced just as after a
    // watched card.
    EXPECT_FALSE(ads.rewardedSlot(1)->IsLoaded());
    Seconds(1.f);
    EXPECT_TRUE(receiver->granted.empty());
    EXPECT_TRUE(ads.slotLoaded(1));
}

// Unlike a rewarded card, an interstitial hides its close button at first. It has a single slot,
// which is refilled after the close.
TEST_F(AdMobAdsTest, AnInterstitialClosesOnlyAfterThreeSecondsAndTheNextOneLoadsAfterTheClose) {
    AdMobAds& ads = CreateAds();
    ads.ShowInterstitial();  // not loaded yet: nothing is shown
    Frames(1, kFrame);
    EXPECT_EQ(provider->shownCard(), nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(ads.interstitial()->IsLoaded());
    ads.ShowInterstitial();
    Frames(1, kFrame);
    ASSERT_NE(provider->shownCard(), nullptr);
    EXPECT_FALSE(Visible("AdCard/Close"));
    // The card has run 2.92 s here and 3.12 s after the next step, on either side of the
    // three-second limit.
    Seconds(2.9f);
    EXPECT_FALSE(Visible("AdCard/Close"));
    Seconds(0.2f);
    ASSERT_TRUE(Click("AdCard/Close"));
    EXPECT_FALSE(ads.interstitial()->IsLoaded());
    Seconds(0.6f);
    EXPECT_TRUE(ads.interstitial()->IsLoaded());
    EXPECT_TRUE(receiver->granted.empty());
}

TEST_F(AdMobAdsTest, WhenLoadsFailNothingIsShownAndNoRewardIsGranted) {
    // Replaces the provider from SetUp before the component exists, so its very first loads
    // already fail.
    Install({.loadsFail = true});
    AdMobAds& ads = CreateAds();
    Seconds(2.f);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(ads.slotLoaded(slot)) << slot;
    EXPECT_FALSE(ads.interstitial()->IsLoaded());
    ads.ShowRewardedAd(3);
    ads.ShowInterstitial();
    // Longer than the five seconds of a rewarded card, so a card shown by mistake would have had
    // time to grant its reward.
    Seconds(6.f);
    EXPECT_EQ(provider->shownCard(), nullptr);
    EXPECT_TRUE(receiver->granted.empty());
    EXPECT_FALSE(ads.isloaded);
}

// With a single card rated T and a limit of G for age 5, the loads find nothing to serve and the
// slots stay empty.
TEST_F(AdMobAdsTest, NoCardFitsAYoungChildWhenEveryCardIsRatedHigher) {
    Install({}, {AdCard{"Late kick-off", "", MaxAdContentRating::T, {}, std::nullopt, {}}});
    AdMobAds& ads = CreateAds(5);
    Seconds(1.f);
    EXPECT_FALSE(ads.slotLoaded(1));
    EXPECT_FALSE(ads.interstitial()->IsLoaded());
}

// A provider that answers from another thread, as a network library would.
class ThreadedProvider : public sk::ads::AdProvider {
  public:
    void SetRequestConfiguration(const sk::ads::RequestConfiguration&) override {}
    // Joining at once makes the test repeatable: the callback has finished on the other thread
    // before this returns.
    void Initialize(std::function<void(const sk::ads::InitializationStatus&)> done) override {
        std::thread([done] { done({true}); }).join();
    }
    sk::ads::AdId Load(sk::ads::AdFormat, const std::string&, const sk::ads::AdRequest&,
                       std::shared_ptr<sk::ads::AdListener> listener) override {
        // The listener is captured by value, so the thread shares its ownership while it calls
        // back.
        std::thread([listener] { listener->OnLoaded(); }).join();
        return 1;
    }
    void Show(sk::ads::AdId) override {}
    void Release(sk::ads::AdId) override {}
};

// The listeners run on the thread that steps the world, which lets game code touch its objects
// without locking.
TEST_F(AdMobAdsTest, NotificationsFromAnotherThreadReachTheGameOnTheMainLoop) {
    sk::ads::AdService::Of(*world).SetProvider(std::make_unique<ThreadedProvider>());
    sk::ads::InterstitialAd ad("unit");
    int loaded = 0;
    std::thread::id where;
    ad.OnAdLoaded.AddListener([&] {
        ++loaded;
        where = std::this_thread::get_id();
    });
    ad.LoadAd({});
    // The provider has already answered by now, yet the answer waits in a queue until the next
    // frame. IsLoaded changes with it, not ahead of it.
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad.IsLoaded());
    Frames(1, kFrame);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_TRUE(ad.IsLoaded());
}

}  // namespace
