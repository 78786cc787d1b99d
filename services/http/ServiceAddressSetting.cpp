/*
 * Looks up one setting in the environment first and in a file of the persistent data folder
 * second, and trims what it finds to one line.
 */
#include "services/http/ServiceAddressSetting.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Application.h"

namespace KeloUtilities::Networking {

namespace {

// A CRLF ending is cut at the carriage return.
std::string TrimmedLine(std::string text) {
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.erase(text.begin());
    return text;
}

}  // namespace

std::string ReadServiceAddressSetting(const char* environmentVariable, const char* fileName) {
    // A variable that is set but empty still wins: the result is empty and the file is not read.
    if (const char* fromEnvironment = std::getenv(environmentVariable))
        return TrimmedLine(fromEnvironment);
    engine::Application* app = engine::Application::Current();
    if (app == nullptr)
        return {};
    std::ifstream file(app->PersistentDataPath() / fileName);
    std::string line;
    if (file && std::getline(file, line))
        return TrimmedLine(line);
    return {};
}

}  // namespace KeloUtilities::Networking
