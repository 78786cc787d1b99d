/*
 * Decides whether a path may be used by comparing its resolved form with a list of permitted
 * roots. Writable and Readable build their lists afresh on each call, and IsInside resolves path
 * and roots alike before StartsWith compares them; a path that cannot be resolved counts as
 * outside. With no current application Writable is empty, so RequireInside refuses every path
 * checked against it.
 */
#include "foundation/files/GameFolders.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"

namespace {

// The path is made absolute first, since weakly_canonical can leave a relative path relative.
// Parts that do not exist yet are accepted, which a copy target needs. An empty result means
// failure.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return {};
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? std::filesystem::path() : resolved.lexically_normal();
}

// Compares whole parts, so /data/game2 is not below /data/game although its text begins the same
// way.
bool StartsWith(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto pathPart = path.begin();
    for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++pathPart) {
        // A trailing separator leaves an empty last part.
        if (rootPart->empty() && std::next(rootPart) == root.end())
            return true;
        if (pathPart == path.end() || *pathPart != *rootPart)
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::filesystem::path> GameFolders::Writable() {
    std::vector<std::filesystem::path> folders;
    if (const engine::Application* app = engine::Application::Current()) {
        for (const auto& folder : {app->PersistentDataPath(), app->TemporaryCachePath()}) {
            if (!folder.empty())
                folders.push_back(folder);
        }
    }
    return folders;
}

std::vector<std::filesystem::path> GameFolders::Readable() {
    std::vector<std::filesystem::path> folders = Writable();
    for (const auto& root : engine::Resources::Roots())
        folders.push_back(root);
    return folders;
}

bool GameFolders::IsInside(const std::filesystem::path& path,
                           const std::vector<std::filesystem::path>& roots) {
    if (path.empty())
        return false;
    const std::filesystem::path resolved = Resolved(path);
    if (resolved.empty())
        return false;
    return std::any_of(roots.begin(), roots.end(), [&](const std::filesystem::path& root) {
        const std::filesystem::path resolvedRoot = Resolved(root);
        // The empty test matters: an empty root has no parts, so StartsWith would accept any path
        // for it.
        return !resolvedRoot.empty() && StartsWith(resolved, resolvedRoot);
    });
}

void GameFolders::RequireInside(const std::filesystem::path& path,
                                const std::vector<std::filesystem::path>& roots,
                                const std::string& paramName) {
    if (!IsInside(path, roots))
        throw engine::ArgumentException(
            "The path '" + path.string() + "' lies outside the game's folders.", paramName);
}
