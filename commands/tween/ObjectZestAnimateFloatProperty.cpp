/*
 * Turns a property name and a float goal into a tween while the command is constructed, leaving
 * playback and completion to the base class.
 */
#include "commands/tween/ObjectZestAnimateFloatProperty.h"

#include <utility>

#include "commands/tween/ObjectZestAnimateProperty.h"

ObjectZestAnimateFloatProperty::ObjectZestAnimateFloatProperty(
    engine::Object* inGameObject, std::string inName, float inFloat, float inDuration,
    engine::EaseType inEaseType, float inDelay, bool inCompletion,
    std::function<void()> inCallbackMethod)
    : _receiver(inGameObject),
      _propertyName(std::move(inName)),
      _targetFloat(inFloat),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay) {
    // `inName` was moved from in the initializer list, so the name must be read from
    // `_propertyName` here.
    SetupTween(MakeZestPropertyTween<float>(inGameObject, _propertyName, inFloat, inDuration,
                                            inEaseType, inDelay),
               inCompletion, std::move(inCallbackMethod));
}
