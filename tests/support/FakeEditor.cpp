/*
 * Writes a shell script into its own folder and polls there for the arguments that the script
 * leaves.
 */
#include "support/FakeEditor.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{

// The arguments go to a partial file that is renamed once complete, so AwaitArguments does not
// read half of them.
constexpr const char* kScript = R"(#!/bin/sh
printf '%s\n' "$@" >"$0.partial" && mv "$0.partial" "${0%/*}/arguments"
)";

} // namespace

FakeEditor::FakeEditor(const std::string& name) : path(folder.Write(name, kScript))
{
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

std::string FakeEditor::AwaitArguments() const
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!std::filesystem::exists(folder.Path("arguments")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return folder.Read("arguments");
}
