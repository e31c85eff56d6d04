/*
 * Decodes an animated image into registered sprites and lets a SpriteAnimation on the same object
 * show them. play() loads the whole clip up front, sets the first frame on the Image or
 * SpriteRenderer, then configures and starts the animation. stop() and isPlaying() only ask that
 * component, so the player itself keeps no playback state beyond the frame count.
 */
#include "platform/render/VideoPlayer.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"

namespace game {

namespace {

// A frame as a sprite, marked opaque when every pixel is.
bool toSprite(SDL_Surface* frame, SpriteData& out) {
    if (!spritePixelsFromSurface(frame, out)) return false;
    out.opaque = std::all_of(out.pixels.begin(), out.pixels.end(), [](uint32_t p) { return (p >> 24) == 0xff; });
    return true;
}

} // namespace

// Using a name that is already registered replaces that sprite's pixels under the same id, so
// handles to it show the new picture.
SpriteHandle VideoPlayer::loadPicture(const std::filesystem::path& file, const std::string& name) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        Log::error("The picture {} could not be read: {}", file.string(), IMG_GetError());
        return {};
    }
    SpriteData d;
    d.name = name;
    bool ok = toSprite(raw, d);
    SDL_FreeSurface(raw);
    return ok ? SpriteHandle::fromId(Sprites::add(std::move(d))) : SpriteHandle{};
}

bool VideoPlayer::play() {
    IMG_Animation* clip = IMG_LoadAnimation(file.string().c_str());
    // A null clip and a clip without frames both fail, but only the second has something to free.
    if (!clip || clip->count <= 0) {
        Log::error("The clip {} could not be played: {}", file.string(), clip ? "it has no frames" : IMG_GetError());
        if (clip) IMG_FreeAnimation(clip);
        return false;
    }
    std::vector<SpriteHandle> frames;
    int totalMs = 0;
    // Names are built from the file name and the frame index, as in clip:intro.gif:0, so playing a
    // clip again reuses its registry entries instead of adding more.
    const std::string base = "clip:" + file.filename().string() + ":";
    for (int i = 0; i < clip->count; ++i) {
        SpriteData d;
        d.name = base + std::to_string(i);
        // A frame that cannot be converted is left out together with its delay, so count and pace
        // cover the kept frames only.
        if (!toSprite(clip->frames[i], d)) continue;
        frames.push_back(SpriteHandle::fromId(Sprites::add(std::move(d))));
        // Very short delays are raised to 20 ms, and a clip without a delay table gets 100 ms a
        // frame.
        totalMs += clip->delays ? std::max(clip->delays[i], 20) : 100;
    }
    // The pixels were copied into the sprites, so the clip can go before the animation starts.
    IMG_FreeAnimation(clip);
    if (frames.empty()) return false;
    frames_ = int(frames.size());
    if (Image* img = getComponent<Image>()) img->sprite = frames.front();
    else if (SpriteRenderer* sr = getComponent<SpriteRenderer>()) sr->sprite = frames.front();
    SpriteAnimation* anim = getComponent<SpriteAnimation>();
    if (!anim) anim = gameObject()->addComponent<SpriteAnimation>();
    anim->frames = std::move(frames);
    // One average rate serves the whole clip: delays of 50, 50 and 200 ms give 3 frames in 300 ms,
    // so 10 frames a second with the uneven pauses levelled out.
    anim->framesPerSecond = 1000.f * float(frames_) / float(std::max(totalMs, 1));
    anim->loop = loop;
    anim->ignoreTimeScale = true; // a clip over a held game still plays
    anim->play();
    return true;
}

void VideoPlayer::stop() {
    // Before the first play() there may be no animation, and then this does nothing.
    if (SpriteAnimation* anim = getComponent<SpriteAnimation>()) anim->stop();
}

bool VideoPlayer::isPlaying() const {
    const SpriteAnimation* anim = getComponent<SpriteAnimation>();
    return anim && anim->playing;
}

} // namespace game
