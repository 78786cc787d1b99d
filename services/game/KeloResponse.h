#pragma once

#include <concepts>
#include <tuple>

#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonField.h"
#include "services/game/KeloMetaResponse.h"

namespace KeloServices {

// The envelope of every game-service answer: {"meta": {...}, "response": {...}}.
// An answer that reports a failure needs no payload; one that reports success
// is only as valid as its payload.
template <class TResponseType>
requires std::derived_from<TResponseType, IJsonifiable>
class KeloResponse : public IJsonifiable {
public:
    const KeloMetaResponse& Meta() const { return meta; }
    const TResponseType& Response() const { return response; }

    bool IsValid() const override { return !meta.DidComplete() || response.IsValid(); }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("meta", &KeloResponse::meta),
                          JsonField("response", &KeloResponse::response)};
    }

private:
    KeloMetaResponse meta;
    TResponseType response;
};

}  // namespace KeloServices
