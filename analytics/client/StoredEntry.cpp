/*
 * Keeps a copy of a stored text that could not be read and reports the failure, leaving the
 * original entry for the caller to overwrite.
 */
#include "analytics/client/StoredEntry.h"

#include "engine/core/Exceptions.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/logging/ErrorReporter.h"

namespace VexloKit {

void StoredEntry::ReportDiscarded(const std::string& preferenceKey, const std::string& text,
                                  const std::exception& reason) {
    const std::string backupKey = preferenceKey + ".unreadable";
    // The first unreadable text wins: when a backup already exists, a later text goes only into
    // the breadcrumb.
    if (!engine::PlayerPrefs::HasKey(backupKey))
        engine::PlayerPrefs::SetString(backupKey, text);
    ErrorReporter::LeaveBreadcrumb("Discarded unreadable analytics entry \"" + preferenceKey +
                                   "\": \"" + ErrorReporter::StoredTextForBreadcrumb(text) + "\"");
    ErrorReporter::LogHandledException(engine::InvalidOperationException(
        "Unreadable analytics entry " + preferenceKey + " replaced: " + reason.what()));
}

}  // namespace VexloKit
