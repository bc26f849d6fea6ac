/*
 * Turns the program's arguments into a CommandLine or throws a UsageError. ParseCommandLine walks
 * the arguments once, with SetPath and SetMode refusing repeats, and fills in defaults afterwards.
 * An empty path means "not given" throughout.
 */
#include "app/program/CommandLine.h"

#include "system/Files.h"

#include <string_view>

namespace
{

constexpr std::string_view kUsage = "drchost BOARD [--rules FILE] [--preferences DIR] [--run | --validate]";

std::string RulesFileBeside(std::string board)
{
    // The order matters: "a.board.json" loses both endings and gives "a.rules.json", while
    // "a.json.board" loses only the last and gives "a.json.rules.json".
    for (const std::string_view ending : {".json", ".board"})
    {
        if (board.ends_with(ending))
            board.resize(board.size() - ending.size());
    }
    return board + ".rules.json";
}

void SetPath(std::string& path, const std::string& value, const std::string& what)
{
    // Relies on an empty path being unset, which holds because an empty value is refused below.
    if (!path.empty())
        throw UsageError("more than one " + what);
    if (value.empty())
        throw UsageError("the " + what + " is missing");
    path = value;
}

void SetMode(eHostMode& mode, eHostMode value)
{
    // Giving --run twice is refused as well.
    if (mode != HOSTMODE_INTERACTIVE)
        throw UsageError("more than one of --run and --validate");
    mode = value;
}

} // namespace

UsageError::UsageError(const std::string& problem) : runtime_error(problem + "; usage: " + std::string(kUsage)) {}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        // An option is no value: "--rules --run" lacks the rules file. A file whose name begins so is "./-name".
        const auto takeValue = [&] {
            // Moves `i` on, so the loop does not see the value again. An empty result, for a
            // missing value or an option in its place, makes SetPath throw.
            return ++i < arguments.size() && !arguments[i].starts_with('-') ? arguments[i] : std::string();
        };
        const std::string& argument = arguments[i];
        if (argument == "--rules")
            SetPath(line.rulesFile, takeValue(), "rules file");
        else if (argument == "--preferences")
            SetPath(line.preferencesFolder, takeValue(), "preferences folder");
        else if (argument == "--run")
            SetMode(line.mode, HOSTMODE_RUN);
        else if (argument == "--validate")
            SetMode(line.mode, HOSTMODE_VALIDATE);
        else if (argument.starts_with('-'))
            throw UsageError("unknown option " + argument);
        else
            SetPath(line.boardFile, argument, "board");
    }

    if (line.boardFile.empty())
        throw UsageError("the board is missing");
    // Waits until the loop is done, since --rules may follow the board.
    if (line.rulesFile.empty())
        line.rulesFile = RulesFileBeside(line.boardFile);
    if (line.preferencesFolder.empty())
        line.preferencesFolder = GetUserConfigFolder();
    // Reached with an empty path only if the default folder is empty too.
    if (line.preferencesFolder.empty())
        throw UsageError("neither HOME nor XDG_CONFIG_HOME is set, so --preferences is needed");
    return line;
}
