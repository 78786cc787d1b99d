/*
 * Two kinds of content share one path syntax: object trees, made by builders held in a
 * process-wide table, and data files, looked up below a list of root folders. Instantiate makes a
 * root object, attaches it and runs the builder on it. File access goes through Find, and
 * LoadText, TryLoadJson and LoadJson each build on the one before, adding parsing and then an
 * exception for a missing asset. The table and the root list are statics created on first use, and
 * nothing here locks them against concurrent changes.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Template {
    Resources::TemplateBuilder builder;
    std::function<std::unique_ptr<Transform>()> makeTransform;
};

// By hash: the paths share long folder prefixes, which an ordered map compares
// again at every level of a search, and a turn asks for templates by path
// for nearly every effect it places.
std::unordered_map<std::string, Template>& Templates() {
    // Built on the first call, so a registration made during static initialisation finds a ready
    // map.
    static std::unordered_map<std::string, Template> templates;
    return templates;
}

std::vector<std::filesystem::path>& RootList() {
    // The initialiser runs once: changing the variable after first use has no effect. The folder
    // from the environment is searched first; the other is relative to the working directory.
    static std::vector<std::filesystem::path> roots = [] {
        std::vector<std::filesystem::path> found;
        if (const char* fromEnvironment = std::getenv("SOLVANE_RESOURCES"))
            found.emplace_back(fromEnvironment);
        found.emplace_back("assets/Resources");
        return found;
    }();
    return roots;
}

// "Prefabs/Gameplay/Davi/ClassicDiz" gives "ClassicDiz"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::Register(const std::string& path, TemplateBuilder builder,
                         std::function<std::unique_ptr<Transform>()> makeTransform) {
    ValidatePath(path);
    // Registering a path again replaces its earlier builder.
    Templates()[path] = {std::move(builder), std::move(makeTransform)};
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    Register(path, std::move(builder), [] { return std::make_unique<Transform>(); });
}

bool Resources::HasTemplate(const std::string& path) {
    return Templates().count(path) != 0;
}

void Resources::UnregisterTemplate(const std::string& path) {
    Templates().erase(path);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto found = Templates().find(path);
    if (found == Templates().end()) {
        Log::Error("Resources: no template at '" + path + "'");
        return nullptr;
    }
    // Adding other templates while the builder runs leaves this reference valid, but this entry
    // itself must stay registered until the builder returns.
    const Template& entry = found->second;
    std::unique_ptr<GameObject> owned(new GameObject(LastPart(path), entry.makeTransform()));
    // Set before Adopt, so the object is already on hold when it joins its parent.
    owned->_building = true;
    GameObject* root = GameObject::Adopt(std::move(owned), parent);
    try {
        entry.builder(*root);
    } catch (...) {
        // A failed builder leaves no half-built tree under the parent; the caller still gets the
        // exception.
        Object::DestroyImmediate(root);
        throw;
    }
    root->SetBuilding(false);
    return root;
}

std::optional<std::filesystem::path> Resources::GeneratedRoot() {
    // The environment variable wins over the folder compiled in.
    if (const char* generated = std::getenv("SOLVANE_GENERATED_RESOURCES"))
        return std::filesystem::path(generated);
#ifdef SOLVANE_GENERATED_RESOURCES_DIR
    return std::filesystem::path(SOLVANE_GENERATED_RESOURCES_DIR);
#else
    return std::nullopt;
#endif
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    RootList() = std::move(roots);
}

const std::vector<std::filesystem::path>& Resources::Roots() {
    return RootList();
}

void Resources::ValidatePath(std::string_view path) {
    auto refuse = [&](const char* why) {
        throw ArgumentException("Resource path '" + std::string(path) + "' " + why, "path");
    };
    if (path.empty())
        refuse("is empty");
    if (path.find('\0') != std::string_view::npos)
        refuse("contains a NUL character");
    // A colon is refused anywhere, which covers drive prefixes such as "C:".
    if (path.front() == '/' || path.front() == '\\' || path.find(':') != std::string_view::npos) {
        refuse("must be relative to the resource root");
    }
    if (path.find('\\') != std::string_view::npos)
        refuse("must use '/' between folders");
    // Checks whole parts between slashes: "a/.." is refused at its second part, while "a..b"
    // passes. Backslashes were refused above, so '/' is the only separator left to split on.
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            refuse("must stay inside the resource root");
        start = end + 1;
    }
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
    ValidatePath(path);
    // Roots form the outer loop, so "x.json" in an earlier root wins over an exact "x" in a later
    // one.
    for (const auto& root : RootList()) {
        for (const std::string& candidate : {std::string(path), std::string(path) + ".json"}) {
            std::filesystem::path file = root / candidate;
            // With an error code, a missing or inaccessible file counts as not found instead of
            // throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error))
                return file;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<std::filesystem::path> file = Find(path);
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    // A file that exists but cannot be opened is an error, unlike a missing one, which gives
    // nothing.
    if (!in)
        throw ResourceException("Resource '" + std::string(path) + "' could not be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::ordered_json> Resources::TryLoadJson(std::string_view path) {
    std::optional<std::string> text = LoadText(path);
    if (!text)
        return std::nullopt;
    try {
        return JsonText::Parse(*text);
    } catch (const FormatException& refused) {
        throw ResourceException("Resource '" + std::string(path) + "' " + refused.what());
    }
}

nlohmann::ordered_json Resources::LoadJson(std::string_view path) {
    std::optional<nlohmann::ordered_json> json = TryLoadJson(path);
    if (!json)
        throw ResourceException("Resource '" + std::string(path) + "' was not found");
    // The explicit move avoids copying the whole tree out of the optional.
    return std::move(*json);
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    ValidatePath(folder);
    std::vector<std::string> found;
    for (const auto& root : RootList()) {
        // A root without this folder yields an empty iteration and is passed over.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(root / std::string(folder), error)) {
            if (!entry.is_regular_file() || entry.path().extension() != extension)
                continue;
            std::string name = std::string(folder) + "/" + entry.path().stem().string();
            // An asset present in several roots is listed once.
            if (std::find(found.begin(), found.end(), name) == found.end())
                found.push_back(name);
        }
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace engine
