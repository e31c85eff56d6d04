// The outward services on this machine: sharing a picture into the pictures folder, the links
// and the review, the reminders' schedule, and the promotion fed from a loopback server.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/render/ImageEncoding.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"
#include "platform/render/VideoPlayer.h"
#include "platform/services/DesktopShell.h"
#include "platform/services/LoopbackServer.h"
#include "platform/services/Notifications.h"
#include "platform/services/WebClient.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/TutorialProgress.h"
#include "services/Community.h"
#include "services/CrossPromotion.h"
#include "services/NotificationManager.h"
#include "ServicesFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Environment variables set for one test and put back after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied at once because setenv may invalidate the pointer getenv
        // returned. If the variable was unset, `old_` stays empty and the destructor removes the
        // variable again.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
        // The C library keeps its own copy of the time zone, so a changed TZ takes effect for
        // local times only after this call.
        tzset();
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
        tzset();
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

SpriteData solid(int w, int h, uint32_t argb) {
    SpriteData d;
    d.width = w;
    d.height = h;
    // The cast comes before the multiplication so that the product is computed in size_t and not
    // in int.
    d.pixels.assign(size_t(w) * h, argb);
    return d;
}

// Boots the services with link opening replaced by a recorder, so tests can check addresses
// without starting a browser.
class OutwardTest : public test::ServicesTest {
protected:
    void bootServices() {
        boot([](LocalAdSettings&) {});
        // Installed after the boot, so links opened from here on land in `opened`.
        AdBridge::openLink() = [this](const std::string& url) { opened.push_back(url); };
    }
    // Runs frames until `done` or a few seconds of real time have passed (downloads are real).
    template <typename F> bool until(F done) {
        // At most 400 rounds of a frame and a 10 ms pause, about four seconds. The frames let
        // finished downloads reach their callbacks, and the pause gives the network real time.
        for (int i = 0; i < 400 && !done(); ++i) {
            step();
            SDL_Delay(10);
        }
        // Asked once more, so a condition met in the very last round still counts.
        return done();
    }
    std::vector<std::string> opened;
};

TEST(DesktopShellTest, ThePicturesFolderComesFromTheUserDirsFile) {
    // The parser gets the home folder as an argument, so the cases need neither a real user nor a
    // file on disk.
    const fs::path home = "/home/ada";
    struct Case {
        std::string text;
        // Empty when the text gives no usable folder: a relative path, a commented-out line or no
        // entry at all. A bare $HOME gives the home path with a trailing separator, which is why
        // that row expects home / "", a different path value from home.
        std::optional<fs::path> expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"  XDG_PICTURES_DIR=\"/srv/shots\"", fs::path("/srv/shots")},
        {"XDG_PICTURES_DIR=\"$HOME\"", home / ""},
        {"XDG_PICTURES_DIR=\"relative/place\"", std::nullopt},
        {"# XDG_PICTURES_DIR=\"$HOME/x\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopShell::picturesFromUserDirs(c.text, home), c.expected) << c.text;
}

TEST_F(OutwardTest, ShareWritesTheFinishedFrameIntoThePicturesFolderAndShowsIt) {
    test::TempDir config, pictures;
    // Points the pictures folder at a temporary one, in the same format the parser test above
    // uses.
    std::ofstream(config.path() / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures.path().string() << "\"\n";
    // Set before the boot and restored on leaving the test, so the user's own pictures folder is
    // not touched.
    ScopedEnv env("XDG_CONFIG_HOME", config.path().string());
    bootServices();
    // An offscreen target of a known size, which the written picture must match.
    auto device = RenderDevice::createOffscreen(64, 36);
    RenderServer::get().setTarget(device.get());
    CommunityController* community = CommunityController::instance();
    ASSERT_NE(community, nullptr);
    std::vector<fs::path> shown, results;
    // Stands in for opening the file manager. Returning true reports that the folder was shown.
    community->showFolder = [&](const fs::path& f) {
        shown.push_back(f);
        return true;
    };
    community->shared.add([&](const fs::path& f) { results.push_back(f); });

    const fs::path expected = pictures.path() / "Stick Archers" / CommunityController::sharedFileName;
    bool calledBack = false;
    AdBridge::instance()->ShareGame([&] { calledBack = true; });
    // The caller's callback runs at once, while the picture is written only when the next frame is
    // finished.
    EXPECT_TRUE(calledBack);
    EXPECT_TRUE(results.empty()) << "the picture waits for the frame to be drawn";
    step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], expected);
    // Reads the file back from disk, which proves it is a complete image and not just a name.
    SDL_Surface* png = IMG_Load(expected.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 64);
    EXPECT_EQ(png->h, 36);
    SDL_FreeSurface(png);
    ASSERT_EQ(shown.size(), 1u);
    // It is the folder that is shown, not the picture in it.
    EXPECT_EQ(shown[0], expected.parent_path());

    // A second share replaces the same file and leaves nothing else behind.
    community->ShareGame();
    step();
    ASSERT_EQ(results.size(), 2u);
    // Exactly one entry in the folder: neither a numbered copy nor a temporary file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(expected.parent_path()), fs::directory_iterator()), 1);

    // Nothing drawn: nothing written, and the listeners hear so.
    RenderServer::get().setTarget(nullptr);
    // The earlier picture is removed first, otherwise the last check would find it and say nothing
    // about this share.
    fs::remove(expected);
    community->ShareGame();
    step();
    ASSERT_EQ(results.size(), 3u);
    // An empty path tells listeners that the share failed. They are still called, so code waiting
    // for a result is not left hanging.
    EXPECT_TRUE(results[2].empty());
    EXPECT_FALSE(fs::exists(expected));
}

TEST_F(OutwardTest, LinksOpenTheirPagesAndAReviewWithoutAPromptOpensTheStorePage) {
    bootServices();
    CommunityController* community = CommunityController::instance();
    ASSERT_NE(community, nullptr);
    // Loaded separately from the controller, so the expected addresses follow the configured links
    // and are not repeated here.
    const CommunityLinks links = CommunityLinks::load();
    ASSERT_FALSE(links.pageUrl.empty());
    ASSERT_FALSE(links.picturesUrl.empty());

    AdBridge::instance()->ShowFacebook({});
    AdBridge::instance()->ShowInstagram({});
    AdBridge::instance()->RateGame({}); // no review prompt on a desk: the store page
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], links.pageUrl);
    EXPECT_EQ(opened[1], links.picturesUrl);
    EXPECT_NE(opened[2].find(links.packageId), std::string::npos) << opened[2];
    // The store address is a template whose {0} gives way to the package id, so no placeholder may
    // be left in it.
    EXPECT_EQ(opened[2].find("{0}"), std::string::npos);

    // A flow that returns true reports the prompt as shown, which must keep the store page closed.
    InAppReviewManager::Instance()->reviewFlow = [] { return true; };
    AdBridge::instance()->RateGame({});
    EXPECT_EQ(opened.size(), 3u) << "a shown review prompt opens nothing else";

    community->url.clear();
    community->RateGame();
    EXPECT_EQ(opened.size(), 3u);
}

// A fake desktop that counts what it shows.
struct CountingNotifier : Notifier {
    // Borrowed from the test, which reads the titles afterwards.
    std::vector<std::string>* titles;
    explicit CountingNotifier(std::vector<std::string>* t) : titles(t) {}
    bool available() const override { return true; }
    bool show(const std::string& title, const std::string&, const std::string&) override {
        titles->push_back(title);
        return true;
    }
};

TEST_F(OutwardTest, GoingToTheBackgroundSchedulesTwelveRemindersAndComingBackCancelsThem) {
    // The expected times below are written in UTC, so the test must not depend on the machine's
    // own zone.
    ScopedEnv tz("TZ", "UTC");
    std::vector<std::string> shownTitles;
    // Goes in before the boot so that the channels and reminders reach the fake desktop.
    NotificationScheduler::get().use(dir.path(), std::make_unique<CountingNotifier>(&shownTitles));
    bootServices();
    NotificationManager* manager = NotificationManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(NotificationScheduler::get().channels().size(), 3u);

    // 31 January 2027, 21:05:40 UTC.
    clock->setWall(1801429540.0);
    engine->sendApplicationPause(true);
    // Pausing again must replace the schedule. Adding to it would leave twenty-four.
    engine->sendApplicationPause(true); // a second pause still leaves twelve
    const auto& pending = NotificationScheduler::get().pending();
    ASSERT_EQ(pending.size(), 12u);
    // The first reminder comes a day later at the same hour and minute with the seconds cut off:
    // 21:05:40 becomes 21:05:00.
    EXPECT_EQ(DateTime::fromEpoch(pending.front().deliverAt).toString(), "2027-02-01 21:05:00");
    // Thirty days after 31 January 2027. February has 28 days that year, so the date lands on 2
    // March.
    EXPECT_EQ(DateTime::fromEpoch(pending.back().deliverAt).toString(), "2027-03-02 21:05:00");
    EXPECT_EQ(pending[4].title, "Please HELP!");
    EXPECT_NE(pending[4].body.find("Stick Archers"), std::string::npos);
    EXPECT_EQ(pending[5].title, pending[11].title);
    for (const auto& n : pending) EXPECT_EQ(n.channel, NotificationManager::ChannelId);

    // The schedule is kept in the data folder for the desk to show.
    std::ifstream file(dir.path() / NotificationScheduler::fileName);
    // Parsed without exceptions, so a broken file fails the check below with a clear message.
    auto doc = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["pending"].size(), 12u);

    // A day later, still in the background: the first reminder falls due and is shown once.
    clock->setWall(1801429540.0 + 86400);
    // The clock now reads 21:05:40, forty seconds past the first due time, while the other
    // reminders still lie ahead. Many frames run, so a reminder shown repeatedly would add extra
    // titles.
    step(70);
    EXPECT_EQ(shownTitles, std::vector<std::string>{"New day <3"});
    EXPECT_EQ(NotificationScheduler::get().pending().size(), 11u);

    // Coming back empties both the schedule in memory and the copy on disk.
    engine->sendApplicationPause(false);
    EXPECT_TRUE(NotificationScheduler::get().pending().empty());
    std::ifstream again(dir.path() / NotificationScheduler::fileName);
    EXPECT_TRUE(nlohmann::json::parse(again)["pending"].empty());
}

TEST(ImageEncodingTest, AnAnimatedGifReadsBackFrameByFrame) {
    // Each frame has 600 pixels of one colour, with a different colour per frame so that a
    // mixed-up order shows.
    std::vector<SpriteData> frames = {solid(300, 2, 0xffff0000), solid(300, 2, 0xff00ff00), solid(300, 2, 0xff0000ff)};
    std::string gif = encodeGif(frames, 10);
    ASSERT_FALSE(gif.empty());
    // SDL reads straight from the string's memory without copying it, so `gif` must live through
    // the load. The final 1 hands the stream over to be closed.
    IMG_Animation* anim = IMG_LoadAnimation_RW(SDL_RWFromConstMem(gif.data(), int(gif.size())), 1);
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->count, 3);
    const uint32_t expected[] = {0xff0000, 0x00ff00, 0x0000ff};
    for (int i = 0; i < 3; ++i) {
        // Converted to one known format, since the decoder may choose its own pixel layout.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(anim->frames[i], SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_NE(s, nullptr);
        // The last pixel: past the points where the encoder clears its table.
        const uint32_t last = static_cast<const uint32_t*>(s->pixels)[299 + s->pitch / 4];
        // The pitch is in bytes, so a quarter of it steps down one row, and column 299 there is
        // the last of the 600 pixels. The mask drops alpha, leaving the colour.
        EXPECT_EQ(last & 0xffffff, expected[i]) << i;
        // The 10 given to the encoder reads back as 100 ms per frame, since GIF files count delays
        // in hundredths of a second.
        EXPECT_EQ(anim->delays[i], 100);
        SDL_FreeSurface(s);
    }
    IMG_FreeAnimation(anim);
}

// Serves an icon, a banner and a two-frame trailer, all made in memory, from a loopback server, so
// downloads take the real path without leaving the machine.
class PromotionTest : public OutwardTest {
protected:
    void SetUp() override {
        // Set before the boot, so the services start with a player who has finished the tutorial.
        TutorialProgress::setStep(TutorialStep::Finished);
        bootServices();
        server.serve("/icon.png", encodePng(solid(32, 32, 0xffe67e22)), "image/png");
        server.serve("/banner.png", encodePng(solid(128, 16, 0xff2e86de)), "image/png");
        server.serve("/trailer.gif", encodeGif({solid(40, 50, 0xff8e44ad), solid(40, 50, 0xffc0392b)}, 20), "image/gif");
        // The service objects bring the promotion, as in the game.
        promo = CrossPromotionController::instance();
        manager = CrossManager::instance();
        ASSERT_NE(promo, nullptr);
        ASSERT_NE(manager, nullptr);
        // One frame lets the newly created objects start before a test uses them.
        step();
    }
    LoopbackServer server;
    CrossPromotionController* promo = nullptr;
    CrossManager* manager = nullptr;
};

TEST_F(PromotionTest, WithNothingStoredEveryDisplayEndsHidden) {
    manager->ShowIcon();
    manager->ShowBanner();
    manager->ShowVideoEndgame(0, 400, 500);
    step(10);
    EXPECT_FALSE(manager->BoxIcon->activeSelf());
    EXPECT_FALSE(manager->BoxBanner->activeSelf());
    EXPECT_FALSE(manager->videoShowing());
    // With no addresses stored the displays must give up without trying a download.
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(PromotionTest, SetUrlBringsTheIconBannerAndVideoFromTheServerAndATapOpensTheStore) {
    ASSERT_TRUE(server.running());
    promo->SetUrl(server.url("/icon.png"), server.url("/banner.png"), server.url("/trailer.gif"),
                  "com.example.duel", "", 0, 1, 1, 1, 0, 1, 1);
    // The downloads run in real time, so the test waits for both pictures before showing them.
    ASSERT_TRUE(until([&] { return promo->appIcon.valid() && promo->appBanner.valid(); }));
    manager->ShowIcon();
    manager->ShowBanner();
    EXPECT_TRUE(manager->BoxIcon->activeSelf());
    EXPECT_TRUE(manager->BoxBanner->activeSelf());
    EXPECT_EQ(promo->appIcon.size(), (Vec2{32, 32}));

    manager->ShowVideoEndgame(0, 400, 500);
    // The video is asked for first and appears later, once its file has arrived and been decoded.
    ASSERT_TRUE(until([&] { return manager->videoShowing(); }));
    EXPECT_EQ(manager->videoPlayer->frameCount(), 2);
    // The trailer is kept on disk under the last part of its address.
    EXPECT_TRUE(fs::exists(CrossPromotionController::folder() / "trailer.gif"));

    manager->clickCrossPromotionGame();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("com.example.duel"), std::string::npos);
    manager->PressedCloseVideo();
    EXPECT_FALSE(manager->videoShowing());
}

TEST_F(PromotionTest, TheVideoListTurnsOncePerDayAndOncePerTap) {
    // One string carries the whole list with a hyphen between addresses, so this one splits into
    // three.
    promo->SetUrl("", "", "http://a/1.gif-http://b/2.gif-http://c/3.gif", "", "", 0, 0, 0, 0, 0, 0, 1);
    ASSERT_EQ(promo->videoURLList.size(), 3u);
    const std::string first = promo->GetVideoURL();
    EXPECT_EQ(promo->GetVideoURL(), first) << "the same day keeps the video";
    // A day's worth of seconds always lands on the next calendar day, whatever the hour.
    clock->setWall(Time::nowEpoch() + 86400);
    const std::string second = promo->GetVideoURL();
    EXPECT_NE(second, first);
    manager->clickCrossPromotionGame(); // no package link: the index moves, nothing opens
    EXPECT_TRUE(opened.empty());
    const std::string third = promo->GetVideoURL();
    EXPECT_NE(third, second);
    // The day change and the tap each move the index by one, so three entries give three different
    // videos without wrapping round.
    EXPECT_NE(third, first);
}

// The name comes from the last part of the path with the query cut off, so clip_2-b.gif?x=1 gives
// clip_2-b.gif. A percent sign, a blank, a lone .. or an empty last part gives an empty name,
// which keeps a download from being written outside its folder.
TEST(PromotionFileNameTest, OnlyPlainFileNamesAreKept) {
    struct Case {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://h/v/trailer.gif", "trailer.gif"}, {"http://h/v/clip_2-b.gif?x=1", "clip_2-b.gif"},
        {"http://h/v/..", ""},                     {"http://h/v/", ""},
        {"http://h/a%2F..%2Fb.gif", ""},           {"http://h/v/we ird.gif", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CrossPromotionController::plainFileName(c.url), c.name) << c.url;
}

TEST_F(OutwardTest, TheWebClientFailsCleanlyAndCancelsAtShutdown) {
    bootServices();
    LoopbackServer server;
    server.serve("/x.txt", "hello", "text/plain");
    // The callbacks write to this local list, so the test waits until all three have reported.
    std::vector<WebClient::Result> results;
    WebClient::get().fetch(server.url("/x.txt"), [&](const WebClient::Result& r) { results.push_back(r); });
    WebClient::get().fetch(server.url("/missing"), [&](const WebClient::Result& r) { results.push_back(r); });
    // A file address must come back as a failed result and not as the contents of a local file.
    WebClient::get().fetch("file:///etc/passwd", [&](const WebClient::Result& r) { results.push_back(r); });
    ASSERT_TRUE(until([&] { return results.size() == 3; }));
    int ok = 0;
    for (const auto& r : results) {
        if (r.ok) {
            ++ok;
            EXPECT_EQ(r.body, "hello");
        }
    }
    // One success among three results: the missing page and the file address both arrive with `ok`
    // false.
    EXPECT_EQ(ok, 1);

    // A server that never answers: cancelling returns at once instead of waiting it out.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The port is still zero here, which asks the system for a free one. getsockname then reads
    // back which it chose.
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    WebClient::get().fetch("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/slow", {});
    // Gives the request time to connect, so the cancel meets a transfer that is really waiting.
    SDL_Delay(100);
    EXPECT_EQ(WebClient::get().inFlight(), 1);
    const auto before = std::chrono::steady_clock::now();
    WebClient::get().cancelAll();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
    // Nothing may remain in flight once cancelAll returns, since shutdown goes on from there.
    EXPECT_EQ(WebClient::get().inFlight(), 0);
    close(silent);
}

} // namespace
