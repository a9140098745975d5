#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Allocator.hpp"
#include "app/Application.hpp"
#include "app/CommandLine.hpp"

int main(int argc, char** argv) {
    app::TuneAllocator();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty())
        if (const app::Subcommand* tool = app::FindSubcommand(args.front()))
            return tool->run(std::span(args).subspan(1));

    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "spotkick: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return app::kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return app::kExitOk;
    }
    int code = app::kExitFailure;
    {
        app::Application game(parsed.options, app::Application::kQuickExit);
        code = game.Run();
    }
    if (app::Application::kQuickExit) {
        // The C library's streams are flushed; nothing else is left to do (see kQuickExit).
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
