/*
 * Prepares a tween of a named int property at construction and gives it to the base class, which
 * plays it at Execute. An unregistered name therefore fails here, in the constructor, and not when
 * the command runs.
 */
#include "commands/tween/ObjectZestAnimateIntProperty.h"

#include <utility>

#include "commands/tween/ObjectZestAnimateProperty.h"

ObjectZestAnimateIntProperty::ObjectZestAnimateIntProperty(engine::Object* inGameObject,
                                                           std::string inName, int inTargetInt,
                                                           float inDuration,
                                                           engine::EaseType inEaseType,
                                                           float inDelay, bool inCompletion,
                                                           std::function<void()> inCallbackMethod)
    : _receiver(inGameObject),
      _propertyName(std::move(inName)),
      _targetInt(inTargetInt),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay) {
    // The explicit int must match ZestCommand<int>, whose SetupTween takes only an int tween.
    SetupTween(MakeZestPropertyTween<int>(inGameObject, _propertyName, inTargetInt, inDuration,
                                          inEaseType, inDelay),
               inCompletion, std::move(inCallbackMethod));
}
