/*
 * Drives the ad mediation SDK, the simulated network behind it and the splash SDK on an engine
 * whose clock the tests advance by hand. The fixture turns the SDK's notifications into short
 * strings in one list, so a test sets up or scripts the network, makes its requests, runs time
 * forward and compares the list, order included. The simulated network's answers arrive only while
 * the engine runs. The last test plugs in its own backend and follows requests out to it and an
 * answer back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/ad_mediation_sdk.hpp"
#include "platform/ads/simulated_ad_network.hpp"
#include "platform/ads/splash_ad_sdk.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_time.hpp"
#include "platform/engine/log.hpp"
#include "tests/support/fresh_engine.hpp"

namespace {

using platform::AdMediationSdk;
using platform::ShowOutcome;

// Members are destroyed in reverse order, so connections_ goes first, while the list its callbacks
// write to and the engine still exist. Keep engine_ below fresh_, since it is bound to a member of
// it.
class AdsTest : public ::testing::Test {
 protected:
  // Records every notification as "<kind>:<unit>".
  void record(AdMediationSdk& sdk) {
    // The trailing pack swallows whatever a signal sends after the unit id, so one handler fits
    // signals with different payloads. Only the pointer to the kind is kept, so pass string
    // literals, which outlive the subscriptions.
    auto on = [this](const char* kind) {
      return [this, kind](const std::string& unit, const auto&...) {
        events_.push_back(std::string(kind) + ":" + unit);
      };
    };
    connections_.push_back(sdk.interstitialLoaded.subscribe(on("iLoaded")));
    connections_.push_back(sdk.interstitialLoadFailed.subscribe(on("iLoadFailed")));
    connections_.push_back(sdk.interstitialDisplayed.subscribe(on("iDisplayed")));
    connections_.push_back(sdk.interstitialHidden.subscribe(on("iHidden")));
    connections_.push_back(sdk.interstitialDisplayFailed.subscribe(on("iDisplayFailed")));
    connections_.push_back(sdk.rewardedLoaded.subscribe(on("rLoaded")));
    connections_.push_back(sdk.rewardedLoadFailed.subscribe(on("rLoadFailed")));
    connections_.push_back(sdk.rewardedDisplayed.subscribe(on("rDisplayed")));
    connections_.push_back(sdk.rewardedHidden.subscribe(on("rHidden")));
    connections_.push_back(sdk.rewardedDisplayFailed.subscribe(on("rDisplayFailed")));
    connections_.push_back(sdk.rewardedReceivedReward.subscribe(
        [this](const std::string& unit, const platform::AdReward& r, const platform::AdInfo&) {
          events_.push_back("rReward:" + unit + ":" + std::to_string(r.amount));
        }));
  }

  platform::test::FreshEngine fresh_;
  platform::Engine& engine_ = fresh_.engine;
  std::vector<std::string> events_;
  std::vector<platform::Connection> connections_;
};

TEST_F(AdsTest, LoadOutcomesFollowTheScriptThenTheFillRate) {
  auto& sdk = engine_.system<AdMediationSdk>();
  auto& net = engine_.system<platform::SimulatedAdNetwork>();
  record(sdk);
  net.settings().loadSeconds = 0.5;
  // A fill rate of 0 makes an unscripted load fail, so the one success below can come only from
  // the script.
  net.settings().fillRate = 0.0;
  sdk.initialize();
  net.script().loads = {false, true};
  sdk.loadInterstitial("int");
  sdk.loadInterstitial("int");
  sdk.loadInterstitial("int");
  engine_.runFor(0.4);
  EXPECT_TRUE(events_.empty()) << "a load answers after its delay, not before";
  engine_.runFor(0.2);
  // Scripted failure, scripted success, then the fill rate of 0 fails.
  EXPECT_EQ(events_,
            (std::vector<std::string>{"iLoadFailed:int", "iLoaded:int", "iLoadFailed:int"}));
  // The third load failed after the second had brought an ad, and that ad is still there to show.
  EXPECT_TRUE(sdk.isInterstitialReady("int"));
  EXPECT_EQ(net.loadRequests("int"), 3);
}

TEST_F(AdsTest, LoadsBeforeInitialisationFail) {
  auto& sdk = engine_.system<AdMediationSdk>();
  record(sdk);
  // No initialize call comes first. The request is still answered, with a failure, so a game
  // waiting for a reply is not left hanging.
  sdk.loadRewardedAd("rw");
  engine_.runFor(1.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"rLoadFailed:rw"}));
  EXPECT_FALSE(sdk.isRewardedAdReady("rw"));
}

// One way a show can end and the notifications it must produce. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct ShowCase {
  const char* name;
  ShowOutcome outcome;
  std::vector<std::string> events;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardedShowTest : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedShowTest, ShowEndsAsScripted) {
  auto& sdk = engine_.system<AdMediationSdk>();
  auto& net = engine_.system<platform::SimulatedAdNetwork>();
  net.settings().rewardAmount = 50;
  net.settings().showSeconds = 3.0;
  sdk.initialize();
  sdk.loadRewardedAd("rw");
  engine_.runFor(1.0);
  ASSERT_TRUE(sdk.isRewardedAdReady("rw"));
  // Recording starts after the load, which keeps rLoaded out of the lists the cases expect.
  record(sdk);
  net.script().shows = {GetParam().outcome};
  sdk.showRewardedAd("rw");
  EXPECT_TRUE(events_.empty()) << "notifications never arrive from inside a call";
  // This holds in the failed case too: the ad is spent by the call itself, before the game hears
  // how the show ended.
  EXPECT_FALSE(sdk.isRewardedAdReady("rw")) << "a shown ad is used up";
  engine_.runFor(3.1);
  EXPECT_EQ(events_, GetParam().events);
  EXPECT_FALSE(sdk.isShowing());
}

// A reward comes only with the ad watched to its end, and between the displayed and hidden
// notifications. Its 50 is the rewardAmount set in the test body, so the two must change together.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedShowTest,
    ::testing::Values(
        ShowCase{
            "watched", ShowOutcome::WatchedToEnd, {"rDisplayed:rw", "rReward:rw:50", "rHidden:rw"}},
        ShowCase{"closedEarly", ShowOutcome::ClosedEarly, {"rDisplayed:rw", "rHidden:rw"}},
        ShowCase{"failed", ShowOutcome::FailedToDisplay, {"rDisplayFailed:rw"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdsTest, ShowingWithoutAReadyAdFailsToDisplay) {
  auto& sdk = engine_.system<AdMediationSdk>();
  auto& net = engine_.system<platform::SimulatedAdNetwork>();
  record(sdk);
  sdk.initialize();
  // The SDK is initialised but nothing was loaded. One frame is enough to deliver the failure, and
  // the network does not count the attempt as a show.
  sdk.showInterstitial("int");
  engine_.runFrame();
  EXPECT_EQ(events_, (std::vector<std::string>{"iDisplayFailed:int"}));
  EXPECT_EQ(net.shows("int"), 0);
}

TEST_F(AdsTest, AdsRunOnUnscaledTimeWhileTheGameIsPaused) {
  auto& sdk = engine_.system<AdMediationSdk>();
  record(sdk);
  sdk.initialize();
  sdk.loadInterstitial("int");
  engine_.time().setScale(0.0f);
  engine_.runFor(1.0);
  EXPECT_EQ(events_, (std::vector<std::string>{"iLoaded:int"}));
}

TEST_F(AdsTest, BannersAreHiddenUntilShownAndUnknownOnesAreReported) {
  auto& sdk = engine_.system<AdMediationSdk>();
  sdk.createBanner("ban", platform::BannerPosition::TopRight);
  ASSERT_NE(sdk.banner("ban"), nullptr);
  EXPECT_FALSE(sdk.banner("ban")->shown);
  EXPECT_EQ(sdk.banner("ban")->position, platform::BannerPosition::TopRight);
  sdk.showBanner("ban");
  EXPECT_TRUE(sdk.banner("ban")->shown);
  sdk.hideBanner("ban");
  EXPECT_FALSE(sdk.banner("ban")->shown);
  sdk.showBanner("other");
  EXPECT_EQ(engine_.log().count("A banner was shown before it was created"), 1u);
  EXPECT_EQ(sdk.banner("other"), nullptr);
}

TEST_F(AdsTest, TheKeyAndAdUnitIdsNeverReachTheLog) {
  auto& sdk = engine_.system<AdMediationSdk>();
  sdk.setSdkKey("SECRET-KEY-123");
  sdk.initialize();
  sdk.initialize();
  sdk.loadInterstitial("unit-secret");
  sdk.showBanner("unit-secret");
  engine_.runFor(1.0);
  EXPECT_EQ(sdk.initializeCount(), 2);
  // With an empty log the loop below would check nothing and the test would pass for no reason.
  ASSERT_FALSE(engine_.log().lines().empty());
  for (const auto& line : engine_.log().lines()) {
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("unit-secret"), std::string::npos) << line.text;
  }
}

TEST_F(AdsTest, SplashShowsOncePerRunWithTheIdReadOnFirstRequest) {
  auto& splash = engine_.system<platform::SplashAdSdk>();
  int reads = 0;
  // The source is a callback, so the id can be fetched late. The eleven requests below must read
  // it once between them.
  splash.setAppIdSource([&] {
    ++reads;
    return std::string("app-1");
  });
  EXPECT_TRUE(splash.showSplash());
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(splash.showSplash());
  EXPECT_EQ(splash.timesShown(), 1);
  EXPECT_EQ(splash.requests(), 11);
  EXPECT_EQ(reads, 1);
  EXPECT_TRUE(splash.isShowing());
  // On unscaled time: a paused game does not hold the splash up.
  engine_.time().setScale(0.0f);
  engine_.runFrames(119);  // 2 s is frame 120 at 60 frames a second
  EXPECT_TRUE(splash.isShowing());
  engine_.runFrame();
  EXPECT_FALSE(splash.isShowing());
}

TEST_F(AdsTest, SplashWithoutAnIdIsReportedButStillShownOnce) {
  auto& splash = engine_.system<platform::SplashAdSdk>();
  EXPECT_TRUE(splash.showSplash());
  EXPECT_EQ(engine_.log().count("Splash ad SDK set up without an application id"), 1u);
  EXPECT_FALSE(splash.showSplash());
}

}  // namespace

namespace platform::test {
namespace {

// A backend of its own, as a phone build plugs in: the SDK hands it every request and its
// answers reach the game's subscribers.
class RecordingNetwork : public AdNetwork {
 public:
  std::vector<std::string> requests;
  AdNotifications* out = nullptr;
  void attach(AdNotifications& n) override { out = &n; }
  void initialize(const std::string&) override { requests.push_back("initialize"); }
  void load(AdFormat f, const std::string& id) override {
    requests.push_back((f == AdFormat::Rewarded ? "load rewarded " : "load interstitial ") + id);
  }
  bool isReady(AdFormat, const std::string&) const override { return true; }
  void show(AdFormat, const std::string& id) override { requests.push_back("show " + id); }
  bool isShowing() const override { return false; }
};

TEST(AdNetworkTest, TheSdkHandsEveryRequestToThePluggedInBackend) {
  FreshEngine fresh;
  RecordingNetwork network;
  auto& sdk = fresh.engine.system<AdMediationSdk>();
  sdk.setNetwork(network);
  sdk.initialize();
  sdk.loadInterstitial("int");
  sdk.loadRewardedAd("rew");
  EXPECT_TRUE(sdk.isRewardedAdReady("rew"));
  sdk.showRewardedAd("rew");
  EXPECT_EQ(network.requests, (std::vector<std::string>{"initialize", "load interstitial int",
                                                        "load rewarded rew", "show rew"}));
  int loaded = 0;
  const Connection c =
      sdk.rewardedLoaded.subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
  // The SDK is itself the notification object handed to attach. The cast gives the address of that
  // base part for the comparison.
  ASSERT_EQ(network.out, &static_cast<AdNotifications&>(sdk));
  // Raised directly by the backend, the signal reaches the subscriber inside the call, with no
  // frame run.
  network.out->rewardedLoaded.raise("rew", AdInfo{"rew", "rewarded"});
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(fresh.engine.findSystem<SimulatedAdNetwork>(), nullptr) << "no simulation was made";
}

}  // namespace
}  // namespace platform::test
