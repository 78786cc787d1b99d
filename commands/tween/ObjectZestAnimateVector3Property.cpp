/*
 * Prepares a tween of a named vector property at construction; the base class then handles
 * Execute, Cancel and the callback.
 */
#include "commands/tween/ObjectZestAnimateVector3Property.h"

#include <utility>

#include "commands/tween/ObjectZestAnimateProperty.h"

ObjectZestAnimateVector3Property::ObjectZestAnimateVector3Property(
    engine::Object* inGameObject, std::string inName, const engine::Vector3& inVector,
    float inDuration, engine::EaseType inEaseType, float inDelay, bool inCompletion,
    std::function<void()> inCallbackMethod)
    : _receiver(inGameObject),
      _propertyName(std::move(inName)),
      _targVector(inVector),
      _duration(inDuration),
      _easeType(inEaseType),
      _delay(inDelay) {
    // Uses the member because `inName` is already empty of its text after the move. The vector
    // type must match the one given to ZestCommand.
    SetupTween(MakeZestPropertyTween<engine::Vector3>(inGameObject, _propertyName, inVector,
                                                      inDuration, inEaseType, inDelay),
               inCompletion, std::move(inCallbackMethod));
}
