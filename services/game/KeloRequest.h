#pragma once

#include <fmt/format.h>

#include <concepts>
#include <exception>
#include <string>

#include "engine/core/Event.h"
#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonObject.h"
#include "foundation/logging/ErrorReporter.h"
#include "services/game/KeloRequestBase.h"
#include "services/game/KeloResponse.h"

namespace KeloServices {

// A game-service call whose answer carries a TResponseType payload. The
// subclass names the endpoint, method, body and failure text; this class
// parses the envelope and raises exactly one of the two events per call.
template <class TResponseType>
requires std::derived_from<TResponseType, IJsonifiable>
class KeloRequest : public KeloRequestBase {
public:
    using RequestCompletedDelegate = engine::Event<const TResponseType&>;

    RequestCompletedDelegate& ThisRequestCompletedEvent() { return _thisRequestCompletedEvent; }

protected:
    KeloRequest() {
        static const auto noCompletionHandler = [](const TResponseType&) {};
        _thisRequestCompletedEvent.Add(noCompletionHandler);
    }

    void OnSuccessfulAnswer(const std::string& responseText) override {
        KeloResponse<TResponseType> parsed;
        try {
            parsed = JsonObject::FromJson<KeloResponse<TResponseType>>(responseText);
        } catch (const std::exception& error) {
            ErrorReporter::LeaveBreadcrumb(
                fmt::format("{0}. Error: Malformed JSON. {1}", FailMessage(),
                            ErrorReporter::StoredTextForBreadcrumb(responseText)));
            ErrorReporter::LogHandledException(error);
            // An answer the game cannot read is a failure like any other, so
            // callers waiting on one of the two events always get one.
            RequestFailed(FailureType::Error, {});
            return;
        }
        if (IsValidMetaResponse(parsed.Meta()))
            RequestCompleted(parsed.Response());
        else
            RequestFailed(FailureType::Error, parsed.Meta());
    }

private:
    void RequestCompleted(const TResponseType& response) {
        MarkSucceeded();
        Guarded("completion", [&] { _thisRequestCompletedEvent.Raise(response); });
        Release();
    }

    RequestCompletedDelegate _thisRequestCompletedEvent;
};

}  // namespace KeloServices
