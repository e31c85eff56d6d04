#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/time/Routine.h"

namespace game {

class Image;
class VideoPlayer;

// The promoted game's links, switches and daily video rotation. Every switch is a stored value
// that only SetUrl writes, and nothing in the game calls SetUrl (the advert lab does, to try
// it): so every display request ends hidden.
class CrossPromotionController : public Component {
    GAME_COMPONENT(CrossPromotionController)
public:
    static CrossPromotionController* instance();
    static constexpr const char* folderName = "promotion"; // in the data folder

    std::string iconURL, bannerURL, videoURL;
    std::vector<std::string> videoURLList, AndroidAppPackageList, IOSAppIdList;
    std::string AndroidAppPackage, IOSAppID;
    SpriteHandle appIcon, appBanner;
    bool EnableCrossPromotion = false;
    bool isReadyVideo = false;

    static bool EnableVideoOnStart();
    static bool EnableVideoOnEndgame();
    static bool EnableIconOnMenu();
    static bool EnableIconOnEndgame(); // the same stored switch as the menu icon
    static bool EnableBannerOnSetting();
    static bool EnableBannerOnEndGame();

    void awake() override;
    void onDestroy() override;

    void SetUrl(const std::string& icon, const std::string& banner, const std::string& videoList,
                const std::string& androidList, const std::string& iosList, int startVideo, int endVideo,
                int menuIcon, int endIcon, int settingBanner, int endgameBanner, int enable);
    std::string GetVideoURL();
    void SetIndexVideoOnList();
    // Downloads an image into the promotion folder and hands it back as a sprite (invalid on failure).
    void GetImage(const std::string& url, std::function<void(SpriteHandle)> callback);
    void GetText(const std::string& url, std::function<void(const std::string&)> callback);
    // The local file of a video: at once when it was downloaded before, else after downloading.
    // Empty on failure, and for a link whose file name is not a plain one.
    void GetVideo(const std::string& url, std::function<void(const std::filesystem::path&)> callback);
    // A desk cannot launch other apps' packages.
    bool CheckAppInstallation(const std::string& bundleId) const;

    // Whole days since 1 August 2021 in local time.
    static long long rotationDay(double nowEpoch);
    // The last piece of a link's path when it is a plain file name ("", "..", slashes refused).
    static std::string plainFileName(const std::string& url);
    static std::filesystem::path folder();

private:
    bool owner_ = false;
};

// Puts the promotion on screen: the icon on the menu, the banner on the end screens and a short
// video over them; a tap opens the promoted game's store page.
class CrossManager : public Component {
    GAME_COMPONENT(CrossManager)
public:
    static CrossManager* instance();

    Ref<Image> sprIcon, sprBanner;
    Ref<GameObject> BoxIcon, BoxBanner, BGBlack, closeVideo;
    Ref<VideoPlayer> videoPlayer;
    Ref<GameObject> meshVideo;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The menu's icon leaves with the menu: a match has none.
    void update() override;

    void ShowIcon();
    void HideIcon();
    void ShowBanner();
    void HideBanner();
    void ShowVideoEndgame(float time, float sizex, float sizey);
    void ShowVideoQC(float time, float sizex, float sizey);
    void ChangeVitriVideo();
    void PressedCloseVideo();
    void StopCoro();
    void clickCrossPromotionGame();
    bool videoShowing() const;

private:
    void build();
    Routine startVideoRoutine(float time, float sizex, float sizey, bool backdrop);
    Routine endVideoRoutine(float time, float sizex, float sizey);
    void showVideo(bool backdrop);
    void scaleQuad(float sizex, float sizey);
    RoutineHandle coro_;
    bool owner_ = false;
};

} // namespace game
