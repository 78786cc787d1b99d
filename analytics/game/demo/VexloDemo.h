#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A developer tool, never opened by the game: each control of its scene calls
// one public operation of the analytics client, so a person can watch what
// the client records and uploads. Its records live under their own storage
// namespace, apart from the game's.
//
// The ingest endpoint and token come from the installation's settings (see
// VexloKit::IngestSettings), never from the code.
class VexloDemo : public engine::Behaviour {
public:
    static constexpr const char* STORAGE_NAMESPACE = "VexloDemo";
    // Large enough that three of these exceed one upload payload together.
    static constexpr std::size_t LARGE_EVENT_NAME_LENGTH = 43690;

    void SetKeychainDisplay(engine::Text* label) { _keychainDisplay = label; }

    void OpenSession();
    void CloseSession();
    void ExpireAndOpenNewSession();
    void SetRandomDimensions();
    void SetCustomDimensionsA();
    void SetCustomDimensionsB();
    void TagEvent();
    void SetPlayerId();
    void Upload();
    void TagLargeEvent();
    void SetKeychainValue(const std::string& value);
    // The demo keeps no keychain: these controls do nothing.
    void RefreshKeychainDisplay() {}
    void SetKeychainValueToUnixTimeStamp() {}

protected:
    void Start() override;
    // The client this demo started lives no longer than its scene: it follows
    // the application, which goes first at the end of the process.
    void OnDestroy() override;

private:
    static std::string NowMillisecondsText();

    engine::Ref<engine::Text> _keychainDisplay;
    bool _startedClient = false;
};
