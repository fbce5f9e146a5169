/*
 * Parses the arguments, answers help and version itself, and otherwise makes the result of
 * Game::run() the exit status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "tov/BuildConfig.h"

namespace {

// The options, then the scenes --scene can open.
std::string usage() {
    return tov::CommandLine::usage() + "scenes: " + tov::Game::scenes().namesText() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // argv[0], the program name, is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tov::CommandLine::parse(args, error);
    // Usage goes to stderr with status 2 after a parse error, and to stdout with status 0 when
    // asked for.
    if (!options) {
        std::fprintf(stderr, "tovaleen: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("tovaleen %s\n", tov::build::kVersion);
        return 0;
    }
    return tov::Game(*options).run();
}
