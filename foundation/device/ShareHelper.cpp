/*
 * Hands text, files and images to the Android share utilities, preparing a file first where one is
 * needed. The screenshot path runs as a coroutine: it deletes the previous picture, asks for a
 * capture at the end of the frame, polls frame by frame until the file exists, then shares it and
 * runs the callback. A screenshot that cannot be prepared or does not appear in time is logged and
 * the callback still runs, whereas sharing text as a file lets its exceptions reach the caller.
 */
#include "foundation/device/ShareHelper.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "foundation/device/AndroidDeviceUtilities.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/routines/CoroutineRunner.h"

namespace fs = std::filesystem;

namespace {

// A file in one of the application's folders, the folder made when missing.
fs::path FileIn(const fs::path& (engine::Application::*folder)() const, const char* what,
                const char* name) {
    const engine::Application* app = engine::Application::Current();
    // The member pointer lets one helper serve both the persistent and the temporary folder. A
    // missing application or an empty folder path throws before the disk is touched.
    if (!app || (app->*folder)().empty())
        throw engine::InvalidOperationException(std::string("There is no ") + what +
                                                " folder to write " + name + " in.");
    const fs::path& directory = (app->*folder)();
    std::error_code error;
    // A folder that already exists is not an error here, so repeated shares pass and only a real
    // failure throws.
    fs::create_directories(directory, error);
    if (error)
        throw engine::IOException("Could not create " + directory.string() + ": " +
                                  error.message());
    return directory / name;
}

// Removing a file that does not exist sets no error, so the first share, with no earlier picture,
// passes too.
void RemoveOld(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error)
        throw engine::IOException("Could not delete " + path.string() + ": " + error.message());
}

// Callers may leave the callback out, and calling an empty std::function would throw.
void Complete(const ShareHelper::Callback& callback) {
    if (callback)
        callback();
}

}  // namespace

void ShareHelper::ShareScreenshot(const std::string& shareText, const std::string& androidSubject,
                                  const std::string& androidSharePrompt,
                                  Callback onCompleteCallback) {
    KeloUtilities::CoroutineRunner* runner = KeloUtilities::CoroutineRunner::Instance();
    // Without a runner the callback runs inside this call, before it returns, and nothing is
    // captured or shared.
    if (!runner) {
        engine::Log::Warning("ShareHelper: no frames left to take a screenshot in");
        Complete(onCompleteCallback);
        return;
    }
    runner->StartRoutine(ShareScreenshotRoutine(shareText, androidSubject, androidSharePrompt,
                                                std::move(onCompleteCallback)));
}

// The strings and the callback are taken by value because the coroutine outlives the call that
// started it; references to the caller's arguments could dangle after the first wait.
engine::Routine ShareHelper::ShareScreenshotRoutine(std::string shareText,
                                                    std::string androidSubject,
                                                    std::string androidSharePrompt,
                                                    Callback onCompleteCallback) {
    // An old picture is removed first, so what is shared is always this capture.
    fs::path path;
    bool ready = true;
    try {
        path = FileIn(&engine::Application::PersistentDataPath, "persistent data",
                      SHARE_SCREENSHOT_FILE);
        RemoveOld(path);
    } catch (const std::exception& exception) {
        ErrorReporter::LogHandledException(exception);
        ready = false;
    }
    if (!ready) {
        Complete(onCompleteCallback);
        co_return;
    }

    co_await engine::WaitForEndOfFrame{};
    // The capture gets only the file name while the loop below watches the full path, so both must
    // lead to the same file in the persistent data folder.
    engine::ScreenCapture::CaptureScreenshot(SHARE_SCREENSHOT_FILE);
    // A capture that never lands (no renderer, a failed write) must not hold the
    // caller's callback forever.
    const double deadline = engine::Time::RealtimeAsDouble() + SCREENSHOT_TIMEOUT;
    // Only existence is tested, which is why a leftover picture would end the wait at once. The
    // file is looked for before the clock: with a deadline of 110.0, a picture found at 110.2 is
    // still shared, while a missing one gives up there.
    while (!fs::exists(path)) {
        if (engine::Time::RealtimeAsDouble() >= deadline) {
            ErrorReporter::LogHandledException(engine::IOException(
                "The screenshot " + path.string() + " was not written in time"));
            Complete(onCompleteCallback);
            co_return;
        }
        // Yields until the next frame between checks, so the wait does not block the game.
        co_await engine::NextFrame{};
    }
    DoNativeImageShare(path.string(), shareText, androidSubject, androidSharePrompt);
    Complete(onCompleteCallback);
}

void ShareHelper::ShareText(const std::string& shareText, const std::string& androidSubject,
                            const std::string& androidSharePrompt) {
    KeloUtilities::AndroidDeviceUtilities::ShareText(shareText, androidSubject, androidSharePrompt);
}

void ShareHelper::ShareTextAsFile(const std::string& shareText, const std::string& androidSubject,
                                  const std::string& androidSharePrompt) {
    const fs::path path =
        FileIn(&engine::Application::TemporaryCachePath, "temporary cache", TEMP_LOG_FILENAME);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(shareText.data(), static_cast<std::streamsize>(shareText.size()));
        // Closing flushes the buffered text, so the single check after it covers a failed open,
        // write or flush, and the file is complete before it is shared.
        file.close();
        if (!file)
            throw engine::IOException("Could not write " + path.string());
    }
    ShareFile(path.string(), "text/plain", androidSubject, androidSharePrompt);
}

void ShareHelper::ShareFile(const std::string& fileAtPath, const std::string& androidMimeType,
                            const std::string& androidSubject,
                            const std::string& androidSharePrompt) {
    KeloUtilities::AndroidDeviceUtilities::ShareFile(fileAtPath, androidMimeType, "",
                                                     androidSubject, androidSharePrompt);
}

void ShareHelper::ShareImageAtPathWithText(const std::string& imagePath,
                                           const std::string& prefillText,
                                           const std::string& androidSubjectText,
                                           const std::string& androidShareDialogueText) {
    DoNativeImageShare(imagePath, prefillText, androidSubjectText, androidShareDialogueText);
}

void ShareHelper::DoNativeImageShare(const std::string& imagePath, const std::string& prefillText,
                                     const std::string& androidSubjectText,
                                     const std::string& androidShareDialogueText) {
    KeloUtilities::AndroidDeviceUtilities::ShareImageAtPathWithText(
        imagePath, prefillText, androidSubjectText, androidShareDialogueText);
}
