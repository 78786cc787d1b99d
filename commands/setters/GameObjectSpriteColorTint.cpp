/*
 * Starts a colour tween on the sprite renderer and completes from the tween's end callback, or
 * directly when no tween started.
 */
#include "commands/setters/GameObjectSpriteColorTint.h"

#include "commands/effects/EaseBounceQRB.h"
#include "commands/setters/ColorTintTween.h"

GameObjectSpriteColorTint::GameObjectSpriteColorTint(engine::SpriteRenderer* inRenderer,
                                                     float inDuration, const engine::Color& inColor,
                                                     engine::EaseType inEase)
    : _renderer(inRenderer), _tintColor(inColor), _duration(inDuration), _tintEase(inEase) {
    EaseBounceQRB::Register();
}

void GameObjectSpriteColorTint::Execute() {
    engine::SpriteRenderer* renderer = _renderer.Get();
    // The null test comes first, so Play never gets a missing renderer. Play returns false before
    // it stores the callback, so one run completes by one path only.
    if (!renderer || !ColorTintTween::Play(_driver, SharedSelf(), renderer, _tintColor, _duration,
                                           _tintEase, [this] { OnComplete(); }))
        OnComplete();
}
