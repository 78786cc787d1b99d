/*
 * Plays the demo scene from loading to unloading, with simulated touches as input and a local
 * ingest service as the receiving end. SetUp writes the settings file and registers the scene;
 * loading the scene then starts a client that reads its endpoint and token from there. The test
 * presses buttons, steps frames so that the presses take effect, and polls the HTTP client to move
 * the uploads along. It judges the result by the requests received and by the raw queue text in
 * the preferences.
 */
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "analytics/client/Constants.h"
#include "analytics/client/Vexlo.h"
#include "analytics/game/demo/VexloDemo.h"
#include "analytics/game/demo/VexloDemoSceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/analytics/client/VexloFixture.h"
#include "tests/support/FakeIngestService.h"

namespace {

using engine::Vector2;
using solvane::testing::FakeIngestService;
using solvane::testing::VexloFixture;

// The demo scene as a developer uses it: its settings file points it at the
// loopback ingest service, and every control is pressed through the pointer.
class VexloDemoSceneTest : public VexloFixture {
protected:
    void SetUp() override {
        VexloFixture::SetUp();
        engine::Screen::SetSize({540, 960});
        service = std::make_unique<FakeIngestService>(dataDir / "tls");
        http = std::make_unique<engine::HttpClient>(*app,
                                                    engine::HttpClientSettings{service->CaFile()});
        // The endpoint and the token are the installation's settings.
        std::filesystem::create_directories(dataDir / "data");
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before a scene can start a client.
        std::ofstream(dataDir / "data" / "analytics.json")
            << nlohmann::json{{"sandboxUrl", service->BaseUrl()}, {"token", "demo-token"}}.dump();
        engine::SceneManager::RegisterScene(VexloDemoSceneBuilder::SCENE_NAME,
                                            &VexloDemoSceneBuilder::Build);
    }

    void TearDown() override {
        // After a passing run the scene has already ended its client. This covers a test that
        // stopped early, and it comes before the HTTP client is destroyed.
        VexloKit::Vexlo::Shutdown();
        http.reset();
        service.reset();
        engine::Screen::SetSize(engine::Screen::DEFAULT_SIZE);
        VexloFixture::TearDown();
    }

    // Finds the button by its object's name; if several share the name, the last one found is
    // pressed. A missing button ends only this helper, and the test carries on.
    void Press(const char* buttonName) {
        engine::GameObject* button = nullptr;
        for (engine::Button* candidate : engine::Object::FindObjectsOfType<engine::Button>())
            if (candidate->GetGameObject()->Name() == buttonName)
                button = candidate->GetGameObject();
        ASSERT_NE(button, nullptr) << buttonName;
        const auto* rect = static_cast<const engine::RectTransform*>(button->GetTransform());
        const auto corners = rect->WorldCorners();
        // The middle of two opposite corners is the centre: (100, 200) and (300, 260) give (200,
        // 230).
        const Vector2 at{(corners[0].x + corners[2].x) * 0.5f,
                         (corners[0].y + corners[2].y) * 0.5f};
        engine::PointerInput::Require().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, at);
        // A frame between down and up lets the button see the press before the release.
        Step();
        engine::PointerInput::Require().QueueUp(engine::PointerInput::FIRST_TOUCH_ID, at);
        Step();
    }

    void WaitForRequests(std::size_t count) {
        for (int i = 0; i < 500 && (service->RequestCount() < count || http->ActiveCount() > 0);
             ++i)
            http->Poll(20);
        ASSERT_EQ(service->RequestCount(), count);
    }

    // The fixture's own Stored helper reads the default namespace, while the demo keeps its queue
    // in another, so the key is put together here.
    static std::string StoredQueueIn(const std::string& storageNamespace) {
        return engine::PlayerPrefs::GetString("namespace::" + storageNamespace + "::" +
                                              VexloKit::Constants::ANALYTICS_RECORDS_QUEUE_KEY);
    }

    std::unique_ptr<FakeIngestService> service;
    std::unique_ptr<engine::HttpClient> http;
};

TEST_F(VexloDemoSceneTest, ButtonsDriveTheClientAndThreeLargeEventsGoOutInParts) {
    engine::SceneManager::LoadScene(VexloDemoSceneBuilder::SCENE_NAME);
    // The scene is built on the next frame and its client starts before the one after.
    StepFrames(2);
    ASSERT_TRUE(VexloKit::Vexlo::IsInitialized());
    // The session opened on start goes out at once, with the demo's token.
    WaitForRequests(1);
    const auto first = service->Requests().at(0);
    EXPECT_NE(first.authorization.find("demo-token"), std::string::npos);
    const nlohmann::json opened = nlohmann::json::parse(first.body)["session_opens"];
    ASSERT_EQ(opened.size(), 1u);

    // Within the upload delay everything waits in the demo's own namespace.
    Press("ExpireSessionButton");
    for (int i = 0; i < 3; ++i)
        Press("TagLargeEventButton");
    // Pressed too early on purpose: the delay holds even for an explicit upload, and the request
    // count stays at 1.
    Press("UploadButton");
    http->Poll(20);
    EXPECT_EQ(service->RequestCount(), 1u);
    // A run of 100 x's is enough to tell that a large event is in the stored text.
    EXPECT_NE(StoredQueueIn(VexloDemo::STORAGE_NAMESPACE).find(std::string(100, 'x')),
              std::string::npos);
    EXPECT_EQ(StoredQueueIn(VexloKit::Constants::STORAGE_NAMESPACE), "");

    // Enough for the demo, whose delay is thus shorter than that of the fixture's configuration,
    // where a record still waits after 60 seconds.
    Advance(21.0);
    Press("UploadButton");
    // Waits for idle transfers and not for a number, since the count of parts is not fixed. It
    // relies on the next part being under way by the time the count is read again.
    for (int i = 0; i < 500 && http->ActiveCount() > 0; ++i)
        http->Poll(20);
    ASSERT_GE(service->RequestCount(), 3u) << "three large events fit no single payload";

    std::size_t largeEvents = 0;
    // Starts with the session of request 0, which the loop below skips.
    std::set<std::string> sessionIds{opened[0]["id"].get<std::string>()};
    const auto requests = service->Requests();
    for (std::size_t i = 1; i < requests.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        // The split counts two for a character, but plain ASCII is sent as one byte, so a body
        // stays near half the limit. The 4096 leave room for the header, which the split does not
        // count.
        EXPECT_LE(requests[i].body.size(), VexloKit::Constants::MAX_PAYLOAD_SIZE / 2 + 4096);
        const nlohmann::json body = nlohmann::json::parse(requests[i].body);
        for (const auto& event : body["events"])
            if (event["name"] == std::string(VexloDemo::LARGE_EVENT_NAME_LENGTH, 'x'))
                ++largeEvents;
        for (const auto& open : body["session_opens"])
            sessionIds.insert(open["id"].get<std::string>());
    }
    EXPECT_EQ(largeEvents, 3u);
    // Expire + open began a second session rather than resuming the first.
    EXPECT_EQ(sessionIds.size(), 2u);
    // With the three events received, none may remain in the queue, or a later upload would send
    // it twice.
    EXPECT_EQ(StoredQueueIn(VexloDemo::STORAGE_NAMESPACE).find(std::string(100, 'x')),
              std::string::npos);

    // Leaving the scene ends the client it started.
    engine::SceneManager::UnloadScene(VexloDemoSceneBuilder::SCENE_NAME);
    // Unloading, like loading, is given frames to take effect before the client is checked.
    StepFrames(2);
    EXPECT_FALSE(VexloKit::Vexlo::IsInitialized());
}

}  // namespace
