// The ad manager over the simulated ad network: creation, the reload policy, the completed-video
// notification, a second manager, the splash, the banner, the addresses it opens, its test
// screen, and that none of its settings reach the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_mediation_manager.hpp"
#include "ads/nyx_ads_manager.hpp"
#include "ads/sample_scene.hpp"
#include "platform/ads/splash_ad_sdk.hpp"
#include "platform/engine/app_services.hpp"
#include "platform/engine/scene_object.hpp"
#include "tests/fixtures/mission_test.hpp"

namespace game::test {
namespace {

using platform::ShowOutcome;

// Default settings; their ids are the keys by which the tests ask the simulated network and SDK
// about an ad unit.
const AdSettings kAds;

class AdManagerTest : public MissionTest {
 protected:
  // Dereferences without a check, so a test may call it only once a manager exists; Instance() is
  // null before that.
  AdMediationManager& ads() { return *AdMediationManager::Instance(); }

  // Counts the completed-video notifications for as long as the test runs.
  int& countCompletions() {
    // Starting from zero lets a test that loops over cases call this once per case. The reference
    // returned is to the member, so callers must hold it as int& to see later notifications.
    completions_ = 0;
    completionsConnection_ =
        AdMediationManager::OnRewardedVideoCompleted().subscribe([this] { ++completions_; });
    return completions_;
  }

  // Unscaled times at which the network was asked to load `unit`, until `until`.
  std::vector<double> loadRequestTimes(const std::string& unit, double until,
                                       const std::function<void(double)>& eachFrame = {}) {
    // Requests made before this call, such as the one at the manager's creation, were not observed
    // as they happened and are entered at 0.0.
    std::vector<double> times(static_cast<std::size_t>(network().loadRequests(unit)), 0.0);
    firstTimes({}, until, Clock::Unscaled, [&](double t) {
      // A loop and not a single check, so that two requests within one frame get an entry each.
      while (static_cast<int>(times.size()) < network().loadRequests(unit))
        times.push_back(t);
      // Runs after the count has been read, so a request made inside eachFrame is dated one frame
      // later. Expected times in the tests rely on this order.
      if (eachFrame)
        eachFrame(t);
    });
    return times;
  }

 private:
  int completions_ = 0;
  platform::Connection completionsConnection_;
};

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
  // A size mismatch leaves this helper before the loop can index past the end of `actual`; the
  // calling test carries on. Half a frame of tolerance accepts the expected frame and rejects its
  // neighbours.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_NEAR(actual[k], expected[k], kFrame / 2) << "request " << k;
}

TEST_F(AdManagerTest, CreationSetsUpTheSdkLoadsOneOfEachAndCreatesAHiddenBanner) {
  load(kAdScene);
  EXPECT_TRUE(sdk().isInitialized());
  EXPECT_TRUE(sdk().hasSdkKey());
  EXPECT_EQ(network().loadRequests(kAds.interstitialID), 1);
  EXPECT_EQ(network().loadRequests(kAds.rewardedID), 1);
  const platform::BannerState* banner = sdk().banner(kAds.bannerID);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, platform::BannerPosition::TopRight);
  EXPECT_FALSE(banner->shown);
  // These sizes count subscribers: one handler per event shows that the manager subscribed, and
  // did so once.
  EXPECT_EQ(sdk().interstitialLoaded.size(), 1u);
  EXPECT_EQ(sdk().rewardedReceivedReward.size(), 1u);
  EXPECT_TRUE(ads().object().sceneHandle() == 0) << "kept across scene loads";

  ads().ShowBanner();
  EXPECT_TRUE(sdk().banner(kAds.bannerID)->shown);
  ads().HideBanner();
  EXPECT_FALSE(sdk().banner(kAds.bannerID)->shown);
}

TEST_F(AdManagerTest, EachLoadFailureAsksAgainThreeSecondsLater) {
  struct Case {
    const char* name;
    bool rewarded;
  };
  for (const Case& c : {Case{"interstitial", false}, Case{"rewarded", true}}) {
    SCOPED_TRACE(c.name);
    restart();
    // Interstitial and rewarded loads draw from one script, in the order they are asked for: the
    // first two answers of each fail, then they load.
    network().script().loads = {false, false, false, false, true, true};
    std::vector<double> failures;
    auto& failed = c.rewarded ? sdk().rewardedLoadFailed : sdk().interstitialLoadFailed;
    // Subscribed before the scene is loaded, so that the failure of the very first request is
    // counted too.
    const platform::Connection counting = failed.subscribe(
        [&](const std::string&, const platform::AdError&) { failures.push_back(unscaledNow()); });
    load(kAdScene);
    const std::string unit = c.rewarded ? kAds.rewardedID : kAds.interstitialID;
    // Two failures with 3 s of waiting after each put the third request a little past 6 s, so 12 s
    // leaves room for a surplus request to show up.
    const std::vector<double> requests = loadRequestTimes(unit, 12.0);
    ASSERT_EQ(failures.size(), 2u);
    ASSERT_EQ(requests.size(), 3u) << "one request at creation and one per failure, no more";
    // Request 0 is the one at creation, so failure k is answered by request k + 1. The 3 s are
    // measured from the failure and not from the request that failed. The size assertions above
    // keep both indices in range.
    for (std::size_t k = 0; k < failures.size(); ++k)
      EXPECT_NEAR(requests[k + 1] - failures[k], 3.0, kFrame / 2) << "after failure " << k;
    EXPECT_TRUE(c.rewarded ? ads().isRewardedAvailable()
                           : sdk().isInterstitialReady(kAds.interstitialID));
  }
}

TEST_F(AdManagerTest, ACloseOrADisplayFailureAsksForTheNextAdAtOnce) {
  struct Case {
    const char* name;
    bool rewarded;
    ShowOutcome outcome;
    double nextRequest;  // unscaled, from the show at 1 s
  };
  // An ad that opens closes 3 s after the show, watched to the end or not, so the next request is
  // due at 4 s. One that fails to display has no such wait, and its request is seen in the frame
  // after the show.
  const Case cases[] = {
      {"interstitial watched", false, ShowOutcome::WatchedToEnd, 1.0 + 3.0},
      {"interstitial closed early", false, ShowOutcome::ClosedEarly, 1.0 + 3.0},
      {"interstitial failed to display", false, ShowOutcome::FailedToDisplay, 1.0 + kFrame},
      {"rewarded watched", true, ShowOutcome::WatchedToEnd, 1.0 + 3.0},
      {"rewarded closed early", true, ShowOutcome::ClosedEarly, 1.0 + 3.0},
      {"rewarded failed to display", true, ShowOutcome::FailedToDisplay, 1.0 + kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    network().script().shows = {c.outcome};
    load(kAdScene);
    int& completions = countCompletions();
    const std::string unit = c.rewarded ? kAds.rewardedID : kAds.interstitialID;
    bool shownOnce = false;
    const std::vector<double> times = loadRequestTimes(unit, 6.0, [&](double t) {
      // The small slack keeps a frame time that rounding leaves just below 1.0 from pushing the
      // show back a frame, which would shift the expected times. The flag stops later frames from
      // showing again.
      if (!shownOnce && t >= 1.0 - 1e-9) {
        shownOnce = true;
        c.rewarded ? ads().ShowRewarded() : ads().ShowInterstitial();
      }
    });
    EXPECT_EQ(network().shows(unit), 1);
    // The 0.0 entry is the load at creation. Exactly two entries also rule out a second request
    // for the same close or failure.
    expectTimes(times, {0.0, c.nextRequest});
    const bool paid = c.rewarded && c.outcome == ShowOutcome::WatchedToEnd;
    EXPECT_EQ(completions, paid ? 1 : 0) << "only a video watched to its end pays";
  }
}

TEST_F(AdManagerTest, AVideoRaisesTheCompletionOnceWhateverTheRewardAmount) {
  // The notification stands for one video, not for an amount, so 50 and 1 must both give a single
  // completion.
  for (int amount : {50, 1}) {
    SCOPED_TRACE(amount);
    restart();
    network().settings().rewardAmount = amount;
    load(kAdScene);
    int& completions = countCompletions();
    // Gives the load requested at creation time to finish; the assertion below stops the case if
    // no video is ready to be shown.
    runUntil(1.0);
    ASSERT_TRUE(ads().isRewardedAvailable());
    ads().ShowRewarded();
    runUntil(5.0);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(AdManagerTest, WithoutRewardedVideosNoneIsLoadedShownOrPaid) {
  GameplaySetup setup;
  setup.ads.isRewardedUsed = false;
  prepare(setup);
  load(kAdScene);
  int& completions = countCompletions();
  runUntil(2.0);
  EXPECT_FALSE(ads().isRewardedAvailable());
  // Both calls are made directly because the switch has to hold for them as well, not just for the
  // automatic load at creation.
  ads().ShowRewarded();
  ads().LoadRewardedAd();
  runUntil(6.0);
  EXPECT_EQ(network().loadRequests(kAds.rewardedID), 0);
  EXPECT_EQ(network().shows(kAds.rewardedID), 0);
  // With the option off, not even the reward handler is subscribed.
  EXPECT_EQ(sdk().rewardedReceivedReward.size(), 0u);
  EXPECT_EQ(sdk().interstitialLoaded.size(), 1u) << "interstitials work as ever";
  EXPECT_EQ(completions, 0);
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
  load(kAdScene);
  AdMediationManager* first = &ads();
  load(kSampleAdScene);  // a later scene with a manager of its own
  engine().runFrame();
  EXPECT_EQ(AdMediationManager::Instance(), first);
  EXPECT_EQ(engine().findComponents<AdMediationManager>().size(), 1u);
  // Still 1 after the second scene: the surplus manager has to remove itself before it initialises
  // the SDK, subscribes or requests an ad, as the next checks confirm.
  EXPECT_EQ(sdk().initializeCount(), 1);
  EXPECT_EQ(sdk().interstitialLoaded.size(), 1u);
  EXPECT_EQ(sdk().rewardedReceivedReward.size(), 1u);
  EXPECT_EQ(network().loadRequests(kAds.interstitialID), 1);
  EXPECT_EQ(countLines("A second ad manager on 'AdManager' was removed; the registered one stays"),
            1u);
  ads().Initialiaze();
  EXPECT_EQ(sdk().interstitialLoaded.size(), 1u) << "initialising again subscribes nothing twice";
}

// Asks for the manager while it is being built, before its own creation has run.
class EarlyCaller : public platform::Component {
 public:
  AdMediationManager* found = nullptr;

 protected:
  void onCreate() override { found = AdMediationManager::Instance(); }
};

TEST_F(AdManagerTest, InstanceFindsAManagerNotYetRegisteredAndKeepsIt) {
  prepare();
  EarlyCaller* caller = nullptr;
  engine().scenes().registerScene("EarlyCall", 90, [&](platform::Engine& e) {
    // The caller is created ahead of the manager, and the test depends on that order: its onCreate
    // has to ask while the manager is still unregistered.
    caller = &e.createObject("Caller").addComponent<EarlyCaller>();
    buildAdManager(e, kAds);
  });
  load("EarlyCall");
  ASSERT_NE(caller->found, nullptr);
  EXPECT_EQ(caller->found, AdMediationManager::Instance());
  EXPECT_EQ(caller->found->object().sceneHandle(), 0) << "kept across scene loads";
  // Instance() has already registered the manager when the manager's own creation runs. That
  // creation must recognise itself as the registered one; if it took itself for a second manager,
  // the SDK would stay without setup.
  EXPECT_EQ(sdk().initializeCount(), 1) << "its own creation still sets up the SDK";
  EXPECT_EQ(sdk().interstitialLoaded.size(), 1u);
}

TEST_F(AdManagerTest, NoManagerAtAllIsALineNotACrash) {
  EXPECT_EQ(AdMediationManager::Instance(), nullptr);
  // The argument is worked into the log line, so it has to read as the subject of "was skipped".
  EXPECT_EQ(adManagerFor("an interstitial"), nullptr);
  EXPECT_EQ(countLines("No ad manager is loaded; an interstitial was skipped"), 1u);

  // The test screen asks for the splash on every GUI pass; without a manager it says so once.
  prepare();
  engine().scenes().registerScene("LonelySample", 91, [](platform::Engine& e) {
    e.createObject("SampleScreen").addComponent<SampleScene>();
  });
  load("LonelySample");
  runUntil(1.0);
  EXPECT_EQ(countLines("No ad manager is loaded; the splash ad was skipped"), 1u);
  engine().findComponent<SampleScene>()->ShowInterstitial();
  // The first of these two lines came from the direct adManagerFor call above. Unlike the splash
  // line, this one is written again at each attempt.
  EXPECT_EQ(countLines("No ad manager is loaded; an interstitial was skipped"), 2u);
}

TEST_F(AdManagerTest, TheSplashIsShownOncePerRunWithTheRegisteredManagersAppId) {
  struct Case {
    const char* name;
    std::string appId;
    bool complains;
  };
  for (const Case& c : {Case{"with an id", kAds.splashAppID, false}, Case{"without", "", true}}) {
    SCOPED_TRACE(c.name);
    restart();
    GameplaySetup setup;
    setup.ads.splashAppID = c.appId;
    prepare(setup);
    load(kSampleAdScene);  // asks on every GUI pass
    // Ten direct calls on top of the screen's own, so that repeats from either source are covered.
    for (int k = 0; k < 10; ++k)
      ads().ShowSplashAd();
    runUntil(1.0);
    const platform::SplashAdSdk& splash = engine().system<platform::SplashAdSdk>();
    EXPECT_EQ(splash.timesShown(), 1);
    // Shows that the repeated calls did reach the SDK; without it, a single showing could just
    // mean that it was asked once.
    EXPECT_GT(splash.requests(), 60);
    EXPECT_EQ(splash.hasAppId(), !c.complains);
    // A missing id does not stop the splash, which is shown once in both cases; it adds one line
    // to the log, however many requests follow.
    EXPECT_EQ(countLines("Splash ad SDK set up without an application id"), c.complains ? 1u : 0u);
  }
}

TEST_F(AdManagerTest, RateUsAndMoreGamesOpenTheirAddresses) {
  load(kAdScene);
  ads().RateUs();
  ads().MoreFun();
  EXPECT_EQ(engine().app().openedAddresses(),
            (std::vector<std::string>{"https://store.example.com/store/apps/details?id=" +
                                          engine().app().packageIdentifier(),
                                      "https://games.example.com/more-commando"}));
  // The expected store address above is built from this same identifier, so a wrong one would go
  // unnoticed there and is checked by itself.
  EXPECT_EQ(engine().app().packageIdentifier(), "com.paradrop.commando");

  // The fields are emptied on the live manager, which works because RateUs and MoreFun look at
  // them at the time of the call.
  ads().storeHost.clear();
  ads().moreFun.clear();
  ads().RateUs();
  ads().MoreFun();
  EXPECT_EQ(engine().app().openedAddresses().size(), 2u) << "nothing more was opened";
  EXPECT_EQ(countLines("Rate us has no store host set; nothing was opened"), 1u);
  EXPECT_EQ(countLines("More games has no address set; nothing was opened"), 1u);
}

TEST_F(AdManagerTest, TheTestScreenCountsRewardsAndForwardsItsButtons) {
  load(kSampleAdScene);
  runUntil(1.0);
  SampleScreen& screen = sampleScreen();
  ui().pressButton("SampleScreen/BtnBanner");
  EXPECT_TRUE(sdk().banner(kAds.bannerID)->shown);
  ui().pressButton("SampleScreen/BtnInterstitial");
  // The ads follow one another on the unscaled clock: the interstitial runs from 1 to 4 s, the
  // first video from 5 to 8 s and the second from 9 to 12 s. Each wait ends 1 s after the close,
  // which leaves time for the next load.
  runUntilUnscaled(5.0);  // closed after 3 s, and the next one loaded
  EXPECT_EQ(network().shows(kAds.interstitialID), 1);
  ui().pressButton("SampleScreen/BtnRewarded");
  runUntilUnscaled(9.0);
  EXPECT_EQ(screen.screen->countReward, 1);
  EXPECT_EQ(textOf(screen.rewardText), "1");

  // While the screen is disabled it is not subscribed, and the reward is not counted by it.
  screen.screen->setEnabled(false);
  ads().ShowRewarded();
  runUntilUnscaled(13.0);
  // Proves that the second video was really shown, so the unchanged count below comes from the
  // missing subscription and not from a missing ad.
  EXPECT_EQ(network().shows(kAds.rewardedID), 2);
  EXPECT_EQ(screen.screen->countReward, 1);
}

TEST_F(AdManagerTest, TheFrameworksOwnAdCallsDoNothing) {
  load(kAdScene);
  runUntil(1.0);
  // Taken after one second of running, so that lines written during start-up are not blamed on the
  // calls below.
  const std::size_t lines = log().lines().size();
  Nyx_AdsManager::ShowAdvertisement(3, "MainMenu");
  Nyx_AdsManager::ShowBanner();
  Nyx_AdsManager::HideBanner();
  runUntil(2.0);
  EXPECT_FALSE(sdk().banner(kAds.bannerID)->shown);
  EXPECT_EQ(network().shows(kAds.interstitialID), 0);
  // The one request is the load at creation; the calls above added none.
  EXPECT_EQ(network().loadRequests(kAds.interstitialID), 1);
  EXPECT_EQ(log().lines().size(), lines);
}

TEST_F(AdManagerTest, NoSettingEverReachesTheLog) {
  // A run that goes through every path that writes a line.
  network().script().loads = {false, true, true};
  // Together with the failed first load, this brings the run through both failure handlers. The
  // scripted outcome goes to the first show, the interstitial.
  network().script().shows = {ShowOutcome::FailedToDisplay};
  load(kAdScene);
  // The failed load is asked for again 3 s later, so by 5 s the shows below have ads to work with.
  runUntil(5.0);
  ads().ShowInterstitial();
  ads().ShowRewarded();
  ads().RateUs();
  ads().MoreFun();
  ads().ShowSplashAd();
  ads().Initialiaze();
  // Brings in a second manager, whose removal writes a line of its own.
  load(kSampleAdScene);
  runUntil(10.0);
  // Emptied so that the next call takes the branch that logs a missing host.
  ads().storeHost.clear();
  ads().RateUs();
  // An empty log would let the search below pass without having tested anything.
  ASSERT_FALSE(log().lines().empty());
  // The list is kept by hand: a text setting added to AdSettings is covered only once it is named
  // here.
  for (const std::string& secret :
       {kAds.sdkKey, kAds.bannerID, kAds.interstitialID, kAds.rewardedID, kAds.splashAppID,
        kAds.storeHost, kAds.moreFun}) {
    EXPECT_EQ(logText().find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace game::test
