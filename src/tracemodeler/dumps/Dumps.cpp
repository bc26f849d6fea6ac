/*
 * Decides whether a run is dumped, builds the file name, and writes a text report and a binary
 * dump side by side. The environment is read anew at each call. Both files share one path and
 * differ only in their extension.
 */
#include "tracemodeler/dumps/Dumps.h"

#include "system/Files.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace
{

constexpr std::size_t kMaxNetNameLength = 32;

bool AreDumpsWanted()
{
    // Only the first character counts: "0" and "01" turn the dumps off, while "1" and an empty
    // value turn them on.
    const char* wanted = std::getenv("TRACE_MODELER_VWR_EXPORT");
    return wanted && wanted[0] != '0';
}

// Empty, or ending in a separator.
std::string DumpFolder(const ODB_DRCHighSpeed& provider)
{
    // A variable that is set but empty still takes precedence over the log path, and gives a path
    // relative to the working directory.
    const char* chosen = std::getenv("TRACE_MODELER_DEBUG_PATH");
    const std::string folder = chosen ? chosen : provider.GetLogPath();
    return folder.empty() || folder.ends_with('/') || folder.ends_with('\\') ? folder : folder + '/';
}

std::string NetNameForFile(const cTMDumpedRun& run)
{
    const std::vector<cTMENetRecord>& records = run.graph.GetENets();
    const auto own = std::ranges::find(records, cTMENetRecord::ENET_OWN, &cTMENetRecord::kind);
    std::string name = own == records.end() ? "" : run.provider.GetElecNetName(own->eNet).substr(0, kMaxNetNameLength);
    // Separators would lead into another folder, so "A/B.1" becomes "A_B_1". The replacement keeps
    // the length, so the limit applied above still holds.
    std::ranges::replace_if(
        name, [](char c) { return c == '/' || c == '\\' || c == '.'; }, '_');
    return name.empty() ? "Unknown" : name;
}

std::string BuildDumpPath(const cTMDumpedRun& run, const std::string& prefix, int runNumber)
{
    return DumpFolder(run.provider) + Format("%s%s_%i.txt", prefix.c_str(), NetNameForFile(run).c_str(), runNumber);
}

std::string ReplaceExtension(const char* extension, const std::string& path)
{
    // Without a dot, rfind gives npos and the extension is simply appended.
    return path.substr(0, path.rfind('.')) + extension;
}

// The folder may be shared, and a link put at a dump's name by another user must not lead the dump to a file of ours.
void WriteDumpFile(const std::string& path, const std::ostringstream& content)
{
    std::ignore = ReplaceWithNewFile(path, content.view());
}

void WriteDumpFiles(const cTMDumpedRun& run, const std::string& path, std::time_t startTime)
{
    std::ostringstream report;
    WriteTextReport(run, startTime, REPORT_IN_MILS, report);
    WriteDumpFile(ReplaceExtension(".txt", path), report);
    // Each file is composed in memory first and handed over whole.
    std::ostringstream dump(std::ios::binary);
    WriteBinaryDump(run, dump);
    WriteDumpFile(ReplaceExtension(".dat", path), dump);
}

} // namespace

void WriteDebugDumps(const cTMDumpedRun& run, const std::string& prefix, int runNumber, std::time_t startTime)
{
    if (AreDumpsWanted())
        WriteDumpFiles(run, BuildDumpPath(run, prefix, runNumber), startTime);
}
