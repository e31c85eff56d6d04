/*
 * Chooses a promoted game, downloads its pictures and video, and shows them as an icon, a banner
 * and a video quad. SetUrl feeds the controller: switches go to the preferences, links and lists
 * stay in memory, and both pictures start downloading. The manager builds its objects hidden in
 * awake(); its show calls then test a stored switch, the controller's master flag and the picture
 * or link. A video passes through a delay routine, GetVideoURL's daily choice and GetVideo's local
 * file, whose callback turns the quad on. A tap advances the rotation and opens the store link for
 * the last chosen package.
 */
#include "services/CrossPromotion.h"

#include <ctime>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instances.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/VideoPlayer.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "progression/TutorialProgress.h"
#include "services/AdBridge.h"
#include "services/Community.h"
#include "services/LoadingOverlay.h"
#include "services/ScreenTexts.h"
#include "util/MatchPhase.h"

namespace game {

namespace fs = std::filesystem;

namespace {

const std::string videoOnStartKey = "EnableVideoOnStart";
const std::string videoOnEndgameKey = "EnableVideoOnEndgame";
const std::string iconOnMenuKey = "EnableIconOnMenu";
const std::string bannerOnSettingKey = "EnableBannerOnSetting";
const std::string bannerOnEndGameKey = "EnableBannerOnEndGame";
const std::string videoIndexKey = "indexVideoOnList";
// Holds rotationDay's number as text, which GetVideoURL parses back to decide whether a new day
// has begun.
const std::string lastRotationKey = "last_check_cross";

// Always returns at least one piece: "a-b" gives "a" and "b", "a-" gives "a" and an empty string,
// and empty text gives one empty string. An entry cannot contain a dash itself, since it would be
// cut there.
std::vector<std::string> splitAtDash(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = text.find('-'); ; at = text.find('-', from)) {
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- controller

CrossPromotionController* CrossPromotionController::instance() { return instanceOf<CrossPromotionController>(); }

// The switches default to 0, so each display stays off until SetUrl has stored a non-zero value.
bool CrossPromotionController::EnableVideoOnStart() { return Prefs::getInt(videoOnStartKey, 0) != 0; }
bool CrossPromotionController::EnableVideoOnEndgame() { return Prefs::getInt(videoOnEndgameKey, 0) != 0; }
bool CrossPromotionController::EnableIconOnMenu() { return Prefs::getInt(iconOnMenuKey, 0) != 0; }
bool CrossPromotionController::EnableIconOnEndgame() { return Prefs::getInt(iconOnMenuKey, 0) != 0; }
bool CrossPromotionController::EnableBannerOnSetting() { return Prefs::getInt(bannerOnSettingKey, 0) != 0; }
bool CrossPromotionController::EnableBannerOnEndGame() { return Prefs::getInt(bannerOnEndGameKey, 0) != 0; }

void CrossPromotionController::awake() {
    // The first controller claims the engine-wide slot. A later one removes only its own
    // component, not the game object, and keeps owner_ false so that its onDestroy does not
    // release the winner's slot.
    if (!Engine::current().instances().claim(this)) {
        destroy(this);
        return;
    }
    owner_ = true;
}

void CrossPromotionController::onDestroy() {
    if (owner_) Engine::current().instances().release(this);
}

void CrossPromotionController::SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                                      const std::string& androidList, const std::string& iosList, int startVideo,
                                      int endVideo, int menuIcon, int endIcon, int settingBanner, int endgameBanner,
                                      int enable) {
    // In parameter order: the end-screen icon shares the menu icon's key, so it decides it.
    Prefs::setInt(videoOnStartKey, startVideo);
    Prefs::setInt(videoOnEndgameKey, endVideo);
    Prefs::setInt(iconOnMenuKey, menuIcon);
    Prefs::setInt(iconOnMenuKey, endIcon);
    Prefs::setInt(bannerOnSettingKey, settingBanner);
    Prefs::setInt(bannerOnEndGameKey, endgameBanner);
    Prefs::save();
    // Only exactly 1 turns the promotion on. Unlike the six switches above, this flag, the links
    // and the lists are plain members, so SetUrl has to run again in every session.
    EnableCrossPromotion = enable == 1;
    iconURL = icon;
    bannerURL = banner;
    // The three lists belong together by position: the first package and the first id go with the
    // first video. Entries are added behind those already there.
    for (auto& v : splitAtDash(videoList)) videoURLList.push_back(v);
    for (auto& v : splitAtDash(androidList)) AndroidAppPackageList.push_back(v);
    for (auto& v : splitAtDash(iosList)) IOSAppIdList.push_back(v);
    // The downloads may finish after this component is gone, so the callbacks hold a Ref and test
    // it instead of capturing this.
    Ref<CrossPromotionController> self(this);
    GetImage(iconURL, [self](SpriteHandle s) {
        if (self) self->appIcon = s;
    });
    GetImage(bannerURL, [self](SpriteHandle s) {
        if (self) self->appBanner = s;
    });
}

long long CrossPromotionController::rotationDay(double nowEpoch) {
    std::tm start{};
    start.tm_year = 2021 - 1900;
    // Months in std::tm count from 0, so 7 is August. The -1 below lets mktime work out daylight
    // saving for that date itself.
    start.tm_mon = 7;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    const long long from = DateTime::fromEpoch(double(std::mktime(&start))).dayNumber();
    // Subtracting day numbers rather than seconds makes the result change with the calendar day,
    // not 24 hours after some moment. Dates before the start give a negative number.
    return DateTime::fromEpoch(nowEpoch).dayNumber() - from;
}

// Moves on at most one video per day, however many days have passed, and sets the matching package
// and id along with videoURL. With an empty list it returns the current videoURL and leaves the
// rotation alone.
std::string CrossPromotionController::GetVideoURL() {
    if (videoURLList.empty()) return videoURL;
    const long long today = rotationDay(Time::nowEpoch());
    long long stored = 0;
    try {
        // stoll throws on text that is not a number or is out of range; such a value counts as day
        // 0, so the next check rotates.
        stored = std::stoll(Prefs::getString(lastRotationKey, "0"));
    } catch (...) {
        stored = 0;
    }
    // If the clock is set back, stored is not below today and the video stays the same until the
    // date catches up. The day is written first because SetIndexVideoOnList ends with the save
    // that covers both values.
    if (stored < today) {
        Prefs::setString(lastRotationKey, std::to_string(today));
        SetIndexVideoOnList();
    }
    int index = Prefs::getInt(videoIndexKey, 0);
    // The stored index may come from an earlier, longer list, so it is checked against the present
    // one before use.
    if (index < 0 || index >= int(videoURLList.size())) index = 0;
    videoURL = videoURLList[size_t(index)];
    // The modulo keeps a shorter package list in range: video index 4 with three packages takes
    // package 4 % 3 = 1.
    if (!AndroidAppPackageList.empty()) AndroidAppPackage = AndroidAppPackageList[size_t(index) % AndroidAppPackageList.size()];
    if (!IOSAppIdList.empty()) IOSAppID = IOSAppIdList[size_t(index) % IOSAppIdList.size()];
    return videoURL;
}

// Steps to the next video and wraps to 0: with three videos the index goes 0, 1, 2, 0. An empty
// list also gives 0. Both the daily change and a tap on the promotion come through here, so taps
// move the rotation within a day.
void CrossPromotionController::SetIndexVideoOnList() {
    int index = Prefs::getInt(videoIndexKey, 0) + 1;
    if (index >= int(videoURLList.size()) || index < 0) index = 0;
    Prefs::setInt(videoIndexKey, index);
    Prefs::save();
}

// Without a data folder the downloads go to a subfolder of the system's temporary directory.
fs::path CrossPromotionController::folder() {
    const fs::path& data = Services::get().dataFolder();
    return data.empty() ? fs::temp_directory_path() / "stickarchers-promotion" : data / folderName;
}

std::string CrossPromotionController::plainFileName(const std::string& url) {
    // The query and fragment go first, so a slash inside them cannot be taken for the last path
    // separator: "a/b/clip.mp4?from=x/y" gives "clip.mp4".
    std::string path = url.substr(0, url.find_first_of("?#"));
    // With no slash, find_last_of returns npos, and npos + 1 wraps to 0, which keeps the whole
    // text. A path ending in a slash gives an empty name, refused below.
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 120) return {};
    // The unsigned char matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes. Refusing everything else, including percent signs and
    // backslashes, keeps separators out of the name joined to folder().
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return {};
    return name;
}

void CrossPromotionController::GetImage(const std::string& url, std::function<void(SpriteHandle)> callback) {
    const std::string name = plainFileName(url);
    if (url.empty() || name.empty()) {
        // A refused link still answers, at once and with an invalid sprite, so callers have a
        // single path for failure.
        if (callback) callback({});
        return;
    }
    WebClient::get().download(url, folder() / name, [callback, name](const WebClient::Result& r) {
        SpriteHandle s = r.ok ? VideoPlayer::loadPicture(r.file, "promotion:" + name) : SpriteHandle{};
        if (callback) callback(s);
    }, 8u << 20);
}

// A failed request and an empty body both arrive as an empty string, so the callback cannot tell
// them apart.
void CrossPromotionController::GetText(const std::string& url, std::function<void(const std::string&)> callback) {
    WebClient::get().fetch(url, [callback](const WebClient::Result& r) {
        if (callback) callback(r.ok ? r.body : std::string());
    }, 1u << 20);
}

void CrossPromotionController::GetVideo(const std::string& url, std::function<void(const fs::path&)> callback) {
    const std::string name = plainFileName(url);
    if (url.empty() || name.empty()) {
        if (!url.empty()) Log::warning("The promotion video link {} has no plain file name; not fetched", url.substr(0, 200));
        if (callback) callback({});
        return;
    }
    fs::path file = folder() / name;
    std::error_code ec;
    // A file already present is handed over before GetVideo returns, so the callback must cope
    // with running inside the call. The match is by name alone: two links ending in the same file
    // name share one file. Passing ec makes a file system error count as "not there" instead of
    // throwing.
    if (fs::is_regular_file(file, ec)) {
        if (callback) callback(file);
        return;
    }
    WebClient::get().download(url, file, [callback](const WebClient::Result& r) {
        if (callback) callback(r.ok ? r.file : fs::path{});
    });
}

bool CrossPromotionController::CheckAppInstallation(const std::string& bundleId) const {
    (void)bundleId;
    return false;
}

// ---------------------------------------------------------------- manager

CrossManager* CrossManager::instance() { return instanceOf<CrossManager>(); }

void CrossManager::awake() {
    if (!Engine::current().instances().claim(this)) {
        destroy(this);
        return;
    }
    owner_ = true;
    // Only the manager that won the claim builds, so a duplicate adds no second set of objects.
    build();
}

void CrossManager::onDestroy() {
    if (owner_) Engine::current().instances().release(this);
}

void CrossManager::build() {
    GameObject* root = gameObject();
    // The layout needs a RectTransform on the root. Without one every Ref stays empty, which is
    // why the other methods test get() before touching an object.
    if (!root->rectTransform()) return;
    Canvas* canvas = root->getComponent<Canvas>();
    if (!canvas) canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 900; // over the menus and end screens, under the adverts
    Ref<CrossManager> self(this);
    // Makes a hidden picture that opens the store page when tapped. The local lambda may capture
    // by reference, but the click handler outlives build() and so keeps its own copy of self.
    auto tappable = [&](const char* name, Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::createRect(name, root);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSize(size);
        Image* img = go->addComponent<Image>();
        img->preserveAspect = true;
        Button* b = go->addComponent<Button>();
        b->onClick.add([self] {
            if (self) self->clickCrossPromotionGame();
        });
        go->setActive(false);
        return img;
    };
    sprIcon = tappable("PromotedIcon", {-560, 118}, {100, 100});
    BoxIcon = sprIcon->gameObject();
    sprBanner = tappable("PromotedBanner", {0, -318}, {640, 80});
    BoxBanner = sprBanner->gameObject();
    GameObject* dim = GameObject::createRect("BGBlack", root);
    dim->rectTransform()->setAnchors({0, 0}, {1, 1});
    dim->rectTransform()->setSizeDelta({0, 0});
    Image* dimImage = dim->addComponent<Image>();
    dimImage->color = Color{0, 0, 0, 0.75f};
    dim->setActive(false);
    BGBlack = dim;
    GameObject* quad = GameObject::createRect("VideoPlayer", root);
    quad->rectTransform()->setSize({400, 500});
    quad->addComponent<Image>()->preserveAspect = true;
    Button* tap = quad->addComponent<Button>();
    tap->onClick.add([self] {
        if (self) self->clickCrossPromotionGame();
    });
    videoPlayer = quad->addComponent<VideoPlayer>();
    meshVideo = quad;
    GameObject* caption = GameObject::createRect("Caption", quad);
    caption->rectTransform()->setAnchors({0, 1}, {1, 1});
    // The anchors span the quad's width, so 160 is added to it: a quad 400 wide has a caption 560
    // wide, and the caption follows when scaleQuad resizes the quad.
    caption->rectTransform()->setSizeDelta({160, 36});
    caption->rectTransform()->setAnchoredPosition({0, 24});
    Text* captionText = caption->addComponent<Text>();
    captionText->fontSize = 24;
    captionText->shrinkToFit = true;
    caption->addComponent<ScreenTextLabel>("CrossPromoCaption");
    GameObject* close = GameObject::createRect("CloseVideo", quad);
    close->rectTransform()->setAnchors({1, 1}, {1, 1});
    close->rectTransform()->setSize({56, 56});
    close->rectTransform()->setAnchoredPosition({10, 10});
    Image* closeImage = close->addComponent<Image>();
    closeImage->sprite = "ButtonRound_Red";
    GameObject* cross = GameObject::createRect("Icon", close);
    cross->rectTransform()->setSize({30, 30});
    cross->addComponent<Image>()->sprite = "Icon_Close";
    close->addComponent<Button>()->onClick.add([self] {
        if (self) self->PressedCloseVideo();
    });
    closeVideo = close;
    // The quad waits hidden until showVideo has a local file to play.
    quad->setActive(false);
}

void CrossManager::start() {
    if (!owner_) return;
    // Until the tutorial is finished everything is hidden and no video is scheduled.
    if (!TutorialProgress::finished()) {
        HideIcon();
        HideBanner();
        PressedCloseVideo();
        return;
    }
    LoadingOverlay* overlay = LoadingOverlay::instance();
    // The opening video is scheduled only while the loading overlay is absent or not yet
    // dismissed. A size of 1000 by 1000 ends as 500 by 500, because scaleQuad halves it.
    if (!overlay || !overlay->dismissed) {
        StopCoro();
        coro_ = startRoutine(startVideoRoutine(2.f, 1000, 1000, true));
    }
}

Routine CrossManager::startVideoRoutine(float time, float sizex, float sizey, bool backdrop) {
    co_await WaitForSeconds(time);
    // The switch is read after the wait, so a change made during the delay still counts.
    if (!CrossPromotionController::EnableVideoOnStart()) co_return;
    showVideo(backdrop);
    scaleQuad(sizex, sizey);
}

Routine CrossManager::endVideoRoutine(float time, float sizex, float sizey) {
    co_await WaitForSeconds(time);
    if (!CrossPromotionController::EnableVideoOnEndgame()) co_return;
    showVideo(false);
    scaleQuad(sizex, sizey);
}

// Takes sizes at double scale: 400 by 500 makes a quad of 200 by 250 units.
void CrossManager::scaleQuad(float sizex, float sizey) {
    if (GameObject* q = meshVideo.get()) q->rectTransform()->setSize({sizex * 0.5f, sizey * 0.5f});
}

void CrossManager::showVideo(bool backdrop) {
    CrossPromotionController* promo = CrossPromotionController::instance();
    auto hide = [this] {
        if (GameObject* q = meshVideo.get()) q->setActive(false);
        if (GameObject* bg = BGBlack.get()) bg->setActive(false);
    };
    if (!promo || !promo->EnableCrossPromotion) {
        Log::info("Not Allow Video");
        hide();
        return;
    }
    // Asking for the link also performs the day's rotation, even if the tutorial check below then
    // refuses the video.
    const std::string url = promo->GetVideoURL();
    if (url.empty()) {
        Log::info("No Video");
        hide();
        return;
    }
    if (!TutorialProgress::finished()) {
        hide();
        return;
    }
    Log::info("Video");
    Ref<CrossManager> self(this);
    // GetVideo may call back at once or after a long download, so the manager, the quad and the
    // player are all looked up again. An empty file means failure and leaves the screen as it is.
    promo->GetVideo(url, [self, backdrop](const fs::path& file) {
        if (!self || file.empty()) return;
        if (GameObject* bg = self->BGBlack.get()) bg->setActive(backdrop);
        GameObject* q = self->meshVideo.get();
        VideoPlayer* player = self->videoPlayer.get();
        if (!q || !player) return;
        q->setActive(true);
        player->file = file;
        player->loop = true;
        // If the player cannot start, the quad goes away again instead of staying as an empty
        // frame.
        if (!player->play()) q->setActive(false);
    });
}

void CrossManager::update() {
    // The activeSelf test limits the call to the frame in which the icon is still on, rather than
    // repeating it throughout the match.
    if (MatchPhase::current().playing)
        if (GameObject* b = BoxIcon.get(); b && b->activeSelf()) b->setActive(false);
}

void CrossManager::ShowIcon() {
    // Both switches read the same key, so this is one condition. When it is off the icon keeps its
    // present state, whereas the refusals below hide it.
    if (!(CrossPromotionController::EnableIconOnEndgame() && CrossPromotionController::EnableIconOnMenu())) return;
    Log::info("Show Icon");
    CrossPromotionController* promo = CrossPromotionController::instance();
    if (!promo || !promo->EnableCrossPromotion) {
        Log::info("Not Allow Icon");
        HideIcon();
        return;
    }
    // The sprite becomes valid only after SetUrl's download has finished. A call before that hides
    // the icon and is not repeated later, so the caller has to ask again.
    if (!promo->appIcon.valid()) {
        Log::info("No Icon");
        HideIcon();
        return;
    }
    if (Image* icon = sprIcon.get()) {
        icon->sprite = promo->appIcon;
        icon->gameObject()->setActive(true);
    }
}

void CrossManager::HideIcon() {
    if (GameObject* b = BoxIcon.get()) b->setActive(false);
}

// Follows ShowIcon's steps with the end-game switch; the separate banner-on-setting switch plays
// no part here.
void CrossManager::ShowBanner() {
    Log::info("Show Banner");
    if (!CrossPromotionController::EnableBannerOnEndGame()) return;
    CrossPromotionController* promo = CrossPromotionController::instance();
    if (!promo || !promo->EnableCrossPromotion) {
        Log::info("Not Allow Banner");
        HideBanner();
        return;
    }
    if (!promo->appBanner.valid()) {
        Log::info("No Banner");
        HideBanner();
        return;
    }
    if (Image* banner = sprBanner.get()) {
        banner->sprite = promo->appBanner;
        banner->gameObject()->setActive(true);
    }
}

void CrossManager::HideBanner() {
    if (GameObject* b = BoxBanner.get()) b->setActive(false);
}

void CrossManager::ShowVideoEndgame(float time, float sizex, float sizey) {
    // The tilt is applied at once, before the delay, and stays on the quad.
    if (GameObject* q = meshVideo.get()) q->transform()->setLocalEulerZ(12);
    // Dropping the earlier routine first leaves at most one delayed video pending.
    StopCoro();
    coro_ = startRoutine(endVideoRoutine(time, sizex, sizey));
}

// Shares the opening video's routine, so the video-on-start switch decides here too, but without
// the dark backdrop.
void CrossManager::ShowVideoQC(float time, float sizex, float sizey) {
    StopCoro();
    coro_ = startRoutine(startVideoRoutine(time, sizex, sizey, false));
}

void CrossManager::ChangeVitriVideo() {
    if (GameObject* q = meshVideo.get()) {
        // Beside the end screen's panel rather than over it.
        q->rectTransform()->setAnchoredPosition({420, 20});
        scaleQuad(400, 500);
    }
}

void CrossManager::PressedCloseVideo() {
    if (VideoPlayer* p = videoPlayer.get()) p->stop();
    if (GameObject* q = meshVideo.get()) q->setActive(false);
    if (GameObject* bg = BGBlack.get()) bg->setActive(false);
}

// Cancels the waiting delay only; a download already requested or a video on screen is not
// affected.
void CrossManager::StopCoro() { stopRoutine(coro_); }

// Tells whether the quad is switched on, not whether the player is running; it is false if build()
// made no quad.
bool CrossManager::videoShowing() const {
    GameObject* q = meshVideo.get();
    return q && q->activeSelf();
}

void CrossManager::clickCrossPromotionGame() {
    CrossPromotionController* promo = CrossPromotionController::instance();
    if (!promo) return;
    // Only the stored index moves. AndroidAppPackage keeps the value GetVideoURL last chose, so
    // the link still fits the video just seen and the next request brings another one.
    promo->SetIndexVideoOnList();
    // SetUrl fills only the lists, so this is empty until GetVideoURL has made a choice.
    if (promo->AndroidAppPackage.empty()) return;
    CommunityLinks links = CommunityLinks::load();
    std::string link = links.storeLinkTemplate;
    // The 3 is the length of "{0}". Only the first placeholder is replaced, and a template without
    // one is opened unchanged.
    if (size_t at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, promo->AndroidAppPackage);
    if (const auto& opener = AdBridge::openLink()) opener(link);
    else Application::openUrl(link);
}

} // namespace game
