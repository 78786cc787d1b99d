#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

// Sharing through the device's share sheet: a fresh screenshot, text, text as
// a file, or any file.
class ShareHelper {
public:
    ShareHelper() = delete;

    using Callback = std::function<void()>;

    // In the persistent data folder.
    static constexpr const char* SHARE_SCREENSHOT_FILE = "screenshot.png";
    // In the temporary cache folder.
    static constexpr const char* TEMP_LOG_FILENAME = "log.txt";
    // Real seconds the screenshot may take to appear before the share is given up.
    static constexpr double SCREENSHOT_TIMEOUT = 10.0;

    // Captures the screen at the end of this frame and shares the picture with
    // `shareText` once the file is there; returns at once. `onCompleteCallback`
    // runs after the share call (or when the screenshot fails), not when the
    // user has finished sharing.
    static void ShareScreenshot(const std::string& shareText, const std::string& androidSubject,
                                const std::string& androidSharePrompt,
                                Callback onCompleteCallback = {});
    static void ShareText(const std::string& shareText, const std::string& androidSubject,
                          const std::string& androidSharePrompt);
    // Writes the text to "log.txt" in the temporary cache folder (replacing it)
    // and shares that file as text/plain. A failed write throws
    // engine::IOException before anything is shared.
    static void ShareTextAsFile(const std::string& shareText, const std::string& androidSubject,
                                const std::string& androidSharePrompt);
    static void ShareFile(const std::string& fileAtPath, const std::string& androidMimeType,
                          const std::string& androidSubject, const std::string& androidSharePrompt);
    static void ShareImageAtPathWithText(const std::string& imagePath,
                                         const std::string& prefillText,
                                         const std::string& androidSubjectText,
                                         const std::string& androidShareDialogueText);

private:
    static engine::Routine ShareScreenshotRoutine(std::string shareText, std::string androidSubject,
                                                  std::string androidSharePrompt,
                                                  Callback onCompleteCallback);
    static void DoNativeImageShare(const std::string& imagePath, const std::string& prefillText,
                                   const std::string& androidSubjectText,
                                   const std::string& androidShareDialogueText);
};
