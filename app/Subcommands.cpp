#include <iostream>

#include "app/CommandLine.hpp"
#include "app/SimulateCommand.hpp"
#include "state/save/SaveDump.hpp"

namespace app {
namespace {

int RunSave(std::span<const std::string> args) {
    if (args.size() != 2 || args[0] != "dump") {
        std::cerr << "usage: spotkick save dump FILE\n";
        return kExitUsage;
    }
    return RunSaveDump(args[1], std::cout, std::cerr);
}

int RunSimulateTool(std::span<const std::string> args) {
    return RunSimulate(args, std::cout, std::cerr);
}

}  // namespace

// One row per tool: {"name", "name ARGS   what it does", &RunName}.
const std::vector<Subcommand>& Subcommands() {
    static const std::vector<Subcommand> table = {
        {"save", "save dump FILE      print the save record in FILE as JSON", &RunSave},
        {"simulate",
         "simulate --tournaments N [--seed S] [--team T] [--json]   play N tournaments "
         "without a window: how far each team got",
         &RunSimulateTool},
    };
    return table;
}

}  // namespace app
