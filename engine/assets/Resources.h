#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"

namespace engine {

class GameObject;
class Transform;

// A data asset that is missing, unreadable or malformed. The message names the
// resource path and the problem.
class ResourceException : public Exception {
public:
    explicit ResourceException(const std::string& message) : Exception(message) {}
    const char* TypeName() const noexcept override { return "ResourceException"; }
};

// Content by resource path ("Prefabs/Gameplay/Davi/ClassicDiz",
// "ScriptableObjectSingletons/PaintedBoardMatches"). Templates are builder
// functions that make a fresh object tree; data assets are files below the
// resource roots. Paths are relative: absolute paths and ".." are refused.
class Resources {
public:
    using TemplateBuilder = std::function<void(GameObject& root)>;

    // The builder fills in a root object that is on hold (no Awake) until it
    // returns, as if the whole tree had been loaded at once.
    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    template <typename TTransform>
    static void RegisterTemplateWith(const std::string& path, TemplateBuilder builder) {
        Register(path, std::move(builder),
                 [] { return std::unique_ptr<Transform>(new TTransform()); });
    }
    static bool HasTemplate(const std::string& path);
    static void UnregisterTemplate(const std::string& path);

    // A new tree from the template, named after the path's last part; null with
    // an error logged when there is no such template.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

    // Folders searched in order for data assets (the build's generated assets,
    // then the shipped ones).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // Where the build writes the assets it generates ($SOLVANE_GENERATED_RESOURCES,
    // else the build's own folder), searched before the shipped ones.
    static std::optional<std::filesystem::path> GeneratedRoot();

    // Refuses paths that could leave the resource roots (throws ArgumentException).
    static void ValidatePath(std::string_view path);
    // The file of a data asset: the path as given, or with ".json" added.
    static std::optional<std::filesystem::path> Find(std::string_view path);
    static bool Exists(std::string_view path) { return Find(path).has_value(); }

    // The text of a data asset, or nothing when it is missing.
    static std::optional<std::string> LoadText(std::string_view path);
    // A JSON data asset. Throws ResourceException naming the path when it is
    // missing or not JSON.
    static nlohmann::ordered_json LoadJson(std::string_view path);
    // The same, but nothing when the asset is missing (still throws when malformed).
    static std::optional<nlohmann::ordered_json> TryLoadJson(std::string_view path);
    // Every data asset directly in a folder, as resource paths without extension, sorted.
    static std::vector<std::string> List(std::string_view folder,
                                         std::string_view extension = ".json");

private:
    static void Register(const std::string& path, TemplateBuilder builder,
                         std::function<std::unique_ptr<Transform>()> makeTransform);
};

}  // namespace engine
