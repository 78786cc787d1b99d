/*
 * Maps a captured frame to the fields of a report frame and writes frames out as JSON text.
 * Missing file and class names are filled in, while function and line are copied as they are.
 * ToJsonArray goes through ToString, and so ToJson, for each frame.
 */
#include "analytics/reporting/models/SentryStackFrameModel.h"

#include "analytics/reporting/StackCapture.h"

namespace Kelo::Reporting::Sentry::Models {

SentryStackFrameModel SentryStackFrameModel::FromManagedStackFrame(const CapturedFrame& frame) {
    SentryStackFrameModel model;
    if (!frame.file.empty()) {
        // "src/game/Shop.cpp" gives "Shop.cpp"; a path without a slash is kept whole.
        const std::size_t slash = frame.file.find_last_of('/');
        model.filename = slash == std::string::npos ? frame.file : frame.file.substr(slash + 1);
    } else {
        model.filename = frame.declaringClass.empty() ? UNKNOWN_FRAME_VALUE : frame.declaringClass;
    }
    model.function = frame.function;
    model.declaringClass =
        frame.declaringClass.empty() ? UNKNOWN_FRAME_VALUE : frame.declaringClass;
    model.line = frame.line;
    return model;
}

nlohmann::ordered_json SentryStackFrameModel::ToJson() const {
    // An ordered_json keeps insertion order, so the order of these assignments is the order in the
    // text.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["filename"] = filename;
    json["function"] = function;
    json["declaringClass"] = declaringClass;
    json["line"] = line;
    return json;
}

std::vector<std::string> ToJsonArray(const std::vector<SentryStackFrameModel>& frames) {
    std::vector<std::string> texts;
    texts.reserve(frames.size());
    for (const auto& frame : frames)
        texts.push_back(frame.ToString());
    return texts;
}

}  // namespace Kelo::Reporting::Sentry::Models
