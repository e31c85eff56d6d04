/*
 * Opens the game's pages in the browser, shares a screenshot and asks for reviews.
 * CommunityController gathers its links as it wakes, from the JSON section laid over built-in
 * defaults, and each link then goes through open(), which refuses an empty one. A share has two
 * stages, because the picture comes back through a callback that may outlive the controller, and
 * the shared event tells the outcome. A review request turns to the controller's store page when
 * no prompt was shown, so that fallback needs a live CommunityController.
 */
#include "services/Community.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instances.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Text.h"
#include "platform/resources/Resources.h"
#include "platform/services/DesktopShell.h"
#include "services/AdBridge.h"
#include "services/ScreenTexts.h"
#include "services/ServiceSettings.h"

namespace game {

namespace fs = std::filesystem;

CommunityLinks CommunityLinks::load() {
    CommunityLinks links;
    auto doc = Resources::loadJson("data/services");
    // A missing file or one that is not an object gives the built-in links, with no warning from
    // here.
    if (!doc || !doc->is_object()) return links;
    auto section = doc->find("community");
    if (section == doc->end()) return links;
    if (!section->is_object()) {
        Log::warning("services.json: \"community\" is not an object; the built-in links are used");
        return links;
    }
    // The out argument carries the default in and the result out: an absent key keeps it silently,
    // a value of another type keeps it with a warning, and an empty text does replace it.
    auto text = [&](const char* key, std::string& out) {
        auto f = section->find(key);
        if (f == section->end()) return;
        if (f->is_string()) out = f->get<std::string>();
        else Log::warning("services.json: community.{} is not a text; keeping '{}'", key, out);
    };
    text("packageId", links.packageId);
    text("storeLinkTemplate", links.storeLinkTemplate);
    text("pageUrl", links.pageUrl);
    text("picturesUrl", links.picturesUrl);
    text("websiteUrl", links.websiteUrl);
    text("shareText", links.shareText);
    return links;
}

namespace {

// A line across the bottom of the screen for a few seconds, over everything.
void showNote(const std::string& line) {
    GameObject* root = GameObject::createRect("ShareNote");
    Canvas* canvas = root->addComponent<Canvas>();
    canvas->sortOrder = 30000;
    GameObject* strip = GameObject::createRect("Strip", root);
    RectTransform* rt = strip->rectTransform();
    // The anchors span the full width at the bottom edge, so a width delta of 0 means as wide as
    // the canvas, while 56 is the height itself.
    rt->setAnchors({0, 0}, {1, 0});
    rt->setSizeDelta({0, 56});
    rt->setAnchoredPosition({0, 40});
    Image* bg = strip->addComponent<Image>();
    bg->color = Color{0, 0, 0, 0.7f};
    // Keeps the strip from taking clicks meant for the screen under it.
    bg->raycastTarget = false;
    GameObject* label = GameObject::createRect("Text", strip);
    label->rectTransform()->setAnchors({0, 0}, {1, 1});
    label->rectTransform()->setSizeDelta({-40, 0});
    Text* t = label->addComponent<Text>();
    t->text = line;
    t->fontSize = 22;
    t->color = Color::white();
    destroy(root, 5.f);
}

} // namespace

CommunityController* CommunityController::instance() { return instanceOf<CommunityController>(); }

void CommunityController::awake() {
    // A duplicate leaves here with owner_ still false, so its onDestroy() does not release the
    // claim held by the first one.
    if (!Engine::current().instances().claim(this)) {
        destroy(this);
        return;
    }
    owner_ = true;
    CommunityLinks links = CommunityLinks::load();
    url = links.storeLinkTemplate;
    // Only the first mark is filled. With the template "x/{0}" and the package "a.b", at is 2 and
    // three characters are replaced, giving "x/a.b"; a template without the mark is used
    // unchanged.
    if (size_t at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, links.packageId);
    urlFacebook = links.pageUrl;
    urlInstagram = links.picturesUrl;
    urlMoregames = ServiceSettings::get().storePageUrl;
    urlWebsite = links.websiteUrl;
    if (AdBridge* bridge = AdBridge::instance()) urlYoutube = bridge->youtubeUrl;
}

void CommunityController::onDestroy() {
    if (owner_) Engine::current().instances().release(this);
}

void CommunityController::open(const std::string& link, const char* what) {
    if (link.empty()) {
        Log::warning("No {} link is set; nothing opens", what);
        return;
    }
    // The bridge's opener when a test set one, else the system browser (http(s) only).
    if (const auto& opener = AdBridge::openLink()) opener(link);
    else if (!Application::openUrl(link)) Log::warning("The {} link {} could not be opened", what, link);
}

void CommunityController::OpenFacebook() { open(urlFacebook, "community page"); }
void CommunityController::OpenInstagram() { open(urlInstagram, "pictures page"); }
void CommunityController::OpenYoutube() {
    // Asks the bridge again because it may have appeared, or changed its link, after awake(); an
    // empty link there keeps the one already held.
    if (AdBridge* bridge = AdBridge::instance(); bridge && !bridge->youtubeUrl.empty()) urlYoutube = bridge->youtubeUrl;
    open(urlYoutube, "video channel");
}
void CommunityController::MoreGame() { open(urlMoregames, "more games"); }

void CommunityController::RateGame() {
    if (url.empty()) {
        Log::warning("Unable to open URL, invalid OS");
        return;
    }
    open(url, "store page");
}

fs::path CommunityController::shareFolder() {
    fs::path pictures = DesktopShell::picturesFolder();
    // An empty result passes on that there is no pictures folder; joining the name to an empty
    // path would give a folder relative to the working directory.
    return pictures.empty() ? fs::path{} : pictures / "Stick Archers";
}

void CommunityController::ShareGame() {
    fs::path folder = shareFolder();
    std::error_code ec;
    // The result of create_directories() is ignored because it is false for a folder that already
    // exists; is_directory() decides. Passing ec makes both report trouble without throwing.
    if (folder.empty() || (fs::create_directories(folder, ec), !fs::is_directory(folder, ec))) {
        Log::error("Nothing shared: no pictures folder to put the picture in");
        shared.raise({});
        return;
    }
    fs::path file = folder / sharedFileName;
    // The callback holds a Ref instead of a bare this, so it can tell whether the controller still
    // exists when the picture is done.
    Ref<CommunityController> self(this);
    ScreenCapture::get().request(file, [self, file, folder](bool written) {
        if (!written) {
            if (self) self->shared.raise({});
            return;
        }
        Log::info("Shared a picture of the game: {}", file.string());
        // Shown before the test of self, so the player learns the path even if the controller has
        // gone.
        showNote(ScreenTexts::get().format("CommunitySharedTo", {file.string()}));
        if (!self) return;
        if (self->showFolder) self->showFolder(folder);
        else DesktopShell::openFolder(folder);
        self->shared.raise(file);
    });
}

InAppReviewManager* InAppReviewManager::Instance() { return instanceOf<InAppReviewManager>(); }

void InAppReviewManager::awake() {
    if (!Engine::current().instances().claim(this)) return; // the first one is the one asked
    owner_ = true;
}

void InAppReviewManager::onDestroy() {
    if (owner_) Engine::current().instances().release(this);
}

void InAppReviewManager::RequestReview() {
    // An unset flow and one that returns false both lead to the store page; the first test also
    // matters because calling an empty std::function throws.
    if (reviewFlow && reviewFlow()) {
        Log::info("The review prompt was shown");
        return;
    }
    Log::info("No review prompt here; opening the store page");
    if (CommunityController* c = CommunityController::instance()) c->RateGame();
    else Log::warning("No community links to open the store page with");
}

void SocialSdkController::awake() {
    initialised_ = true;
    Log::info("Social kit: app activation reported");
}

void SocialSdkController::Login() { Log::info("Canceled Login"); }

void SocialSdkController::Share(const std::string& link) {
    Log::info("Share link Error: no social network on this desk ({})", link);
}

} // namespace game
