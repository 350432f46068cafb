/*
 * Builds the shared texture and clip records, which callers then hold as const, and keeps the play
 * state of animations and sounds. A play call here makes no sound or movement itself: it counts
 * the call and stamps a clock for others to read.
 */
#include "platform/core/Media.h"

#include "platform/core/Engine.h"

namespace hr {

Texture makeTexture(std::string name, glm::vec4 color, std::string pattern, glm::vec4 accent) {
    auto t = std::make_shared<TextureData>();
    t->name = std::move(name);
    t->color = color;
    t->pattern = std::move(pattern);
    t->accent = accent;
    return t;
}

Texture Material::texture(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

void AnimationPlayer::play(std::string_view clip) {
    lastPlayed_ = std::string(clip);
    ++playCount_;
    playedAt_ = engine().time().time();
}

AudioClip makeAudioClip(std::string name, std::string recipe, float lengthSeconds) {
    auto c = std::make_shared<AudioClipData>();
    c->name = std::move(name);
    c->recipe = std::move(recipe);
    c->lengthSeconds = lengthSeconds;
    return c;
}

void AudioSource::onCreate() {
    if (playOnCreate) play();
}

void AudioSource::onUpdate() {
    // Without a clip there is no length to reach, so the source keeps playing until stop().
    // Started at 10.0 with a 1.0 second clip, it ends on the first update at or after 11.0.
    if (playing_ && !loop && clip &&
        engine().time().unscaledTime() - startedAt_ >= clip->lengthSeconds)
        playing_ = false;
}

void AudioSource::play() {
    playing_ = true;
    ++playCount_;
    startedAt_ = engine().time().unscaledTime();
}

void AudioSource::stop() {
    playing_ = false;
}

} // namespace hr
