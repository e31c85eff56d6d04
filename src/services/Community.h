#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/events/Event.h"

namespace game {

// The game's outward links, from the "community" section of resources/data/services.json.
struct CommunityLinks {
    std::string packageId = "com.stickarchers.game";
    // The store page of an app; "{0}" stands for its package identifier.
    std::string storeLinkTemplate = "https://store.example.com/app/{0}";
    std::string pageUrl, picturesUrl, websiteUrl;
    std::string shareText = "Stick Archers";
    static CommunityLinks load();
};

// Opens the community pages and the store page in the system browser (http(s) only), and shares
// a picture of the screen: on a desk the picture is written to the user's pictures folder and
// that folder is shown, with the path on screen as well.
class CommunityController : public Component {
    GAME_COMPONENT(CommunityController)
public:
    static CommunityController* instance();
    static constexpr const char* sharedFileName = "shared img.png";

    std::string url; // the app's own store page, made when the component starts
    std::string urlYoutube, urlFacebook, urlInstagram, urlMoregames, urlWebsite;

    void awake() override;
    void onDestroy() override;

    void OpenFacebook();
    void OpenInstagram();
    void OpenYoutube();
    void MoreGame();
    void RateGame();
    // Pictures the finished frame into the pictures folder and hands it to the desktop.
    void ShareGame();
    // Shows the folder of a shared picture (the file manager on a desk; tests look instead).
    std::function<bool(const std::filesystem::path&)> showFolder;
    // Raised with the written picture (empty when it could not be taken).
    Event<const std::filesystem::path&> shared;

    // Where a shared picture goes: the pictures folder's "Stick Archers" folder.
    static std::filesystem::path shareFolder();

private:
    void open(const std::string& link, const char* what);
    bool owner_ = false;
};

// Asks for a review. A desk has no in-app review prompt, so the request reports that and the
// store page opens instead; a test (or a platform that has one) hands in its own flow.
class InAppReviewManager : public Component {
    GAME_COMPONENT(InAppReviewManager)
public:
    static InAppReviewManager* Instance();
    // Returns false when the review prompt cannot be had.
    std::function<bool()> reviewFlow;
    void awake() override;
    void onDestroy() override;
    void RequestReview();

private:
    bool owner_ = false;
};

// The social network's kit. On a desk there is none to start: it reports the app's activation
// in the log once, as the kit would, and its login and link sharing say they are not there.
class SocialSdkController : public Component {
    GAME_COMPONENT(SocialSdkController)
public:
    void awake() override;
    bool initialised() const { return initialised_; }
    void Login();
    void Share(const std::string& link);

private:
    bool initialised_ = false;
};

} // namespace game
