// Starts the local fake of the game service so the leaderboard can be tried
// by hand: it prints the address and the CA file to trust, then serves until
// its input closes (Ctrl-D) or it is interrupted.
//
//     build/test/tests/solvane_fake_game_service /tmp/fake-service
//     SOLVANE_GAME_SERVICE_URL=<printed address> SOLVANE_CA_FILE=<printed CA> ...

#include <filesystem>
#include <iostream>
#include <string>

#include "tests/support/FakeGameService.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "solvane-fake-game-service";
    try {
        std::filesystem::create_directories(folder);
        solvane::testing::FakeGameService service(folder);
        service.SetRivals({{9001, "Maple Mover", 420},
                           {9002, "Quartz Queen", 365},
                           {9003, "Sprocket", 290},
                           {9004, "Lumen Leap", 120}});
        std::cout << "game service: " << service.BaseUrl() << "\n"
                  << "trust CA:     " << service.CaCertificate().string() << "\n"
                  << "Ctrl-D stops it." << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception& error) {
        std::cerr << "fake game service: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
