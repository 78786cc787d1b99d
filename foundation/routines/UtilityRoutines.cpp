/*
 * Provides a routine that lets a fixed number of frames pass and then makes an optional callback.
 */
#include "foundation/routines/UtilityRoutines.h"

namespace KeloUtilities {

namespace {

constexpr int SEND_MESSAGE_CALLBACK_FRAMES = 3;

engine::Routine WaitFramesThenCall(std::function<void()> callBack) {
    // Started in frame 10, the routine resumes in 11, 12 and 13 and calls back in 13.
    for (int frame = 0; frame < SEND_MESSAGE_CALLBACK_FRAMES; ++frame)
        co_await engine::NextFrame{};
    if (callBack)
        callBack();
}

}  // namespace

engine::Routine UtilityRoutines::WaitForVireoSendMessageCallback(std::function<void()> callBack) {
    return WaitFramesThenCall(std::move(callBack));
}

}  // namespace KeloUtilities
