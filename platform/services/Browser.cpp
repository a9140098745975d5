#include "platform/services/Browser.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace sk {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

std::vector<std::string> Browser::OpenerCommand(std::string_view url) {
    return {"xdg-open", std::string(url)};
}

bool Browser::Open(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    std::vector<std::string> command = OpenerCommand(url);
    if (!recordOnly_) {
        ReapFinishedOpeners();
        std::vector<char*> argv;
        for (std::string& arg : command) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The browser lives on after the game: none of the game's descriptors goes with it.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return false;
        runningOpeners_.push_back(pid);
    }
    lastCommand_ = std::move(command);
    ++openCount_;
    return true;
}

// The opener is not waited for; finished ones are collected at the next Open so they do not
// linger as zombies.
void Browser::ReapFinishedOpeners() {
    std::erase_if(runningOpeners_, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

void Browser::ClearRecord() {
    lastCommand_.clear();
    openCount_ = 0;
}

}  // namespace sk
