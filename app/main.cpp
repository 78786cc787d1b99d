// The Solvane executable: reads the command line and runs the game.
#include <exception>
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameApp.h"

// Exit codes: 0 after help, 2 for a command line that cannot be parsed, 1 for an exception,
// otherwise what Run returns.
int main(int argc, char** argv) {
    const ParsedAppOptions parsed = AppOptions::Parse(argc, argv);
    if (!parsed.options) {
        std::cerr << "solvane: " << parsed.error << "\n" << AppOptions::USAGE;
        return 2;
    }
    if (parsed.options->help) {
        std::cout << AppOptions::USAGE;
        return 0;
    }
    try {
        // Constructed inside the try, so a failure during set-up is reported too.
        GameApp game(*parsed.options);
        return game.Run();
    } catch (const std::exception& failure) {
        std::cerr << "solvane: " << failure.what() << "\n";
        return 1;
    }
}
