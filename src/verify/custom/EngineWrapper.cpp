/*
 * Runs an external rule engine for a custom rule and opens its result in a text editor. Verify
 * only looks whether the control file exists and can be read. Run first writes debug dumps, and
 * for a verified rule then reads the entries, loads the library, enters the project folder and
 * executes the engine. What fails on that way is thrown as ControlFileError, which Run turns into
 * a reported problem.
 */
#include "verify/custom/EngineWrapper.h"

#include "drc/DRCDatabase.h"
#include "drc/support/FileExists.h"
#include "host/Ranges.h"
#include "system/CurrentDirectory.h"
#include "system/DebugOutput.h"
#include "system/DynamicLibrary.h"
#include "system/Files.h"
#include "system/Process.h"
#include "tracemodeler/TraceModeler.h"
#include "verify/custom/ControlFile.h"
#include "verify/custom/ODEngine.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace
{

constexpr const char* kWrongControlFile = "Wrong control file";
constexpr const char* kFactoryName = "?ODEngineFactory@@YAPAVOD_PureInterface@@XZ";

using EngineFactory = decltype(ODEngineFactory);

class DebugLogger final : public ODEngine_Logger
{
public:
    void Log(const char* message) override { OutputDebugString(message ? message : ""); }
};

void DumpAreas()
{
    for (const ODB_DRCArea& area : All<ODB_DRCArea>())
    {
        OutputDebugString("\nAREAAAAAAAAAAAAAAAA\n");
        for (const DBD_GeomHdr& contour : GetContours(area.GetGeometry()))
        {
            for (const SYS_Point vertex : contour.vertices)
                OutputDebugString(Format("vertex x= %i, y = %i\n", vertex.x, vertex.y));
        }
    }
}

// Only the modeler's debug dumps come of it.
void ModelFirstNet(CDRCDatabase* database)
{
    const ODB_DRCAssNet assNet = (*All<ODB_DRCNet>().begin()).GetAssNet();
    if (!assNet)
        return;
    ODB_DRCHighSpeed provider(database);
    cTraceModeler modeler(&provider);
    modeler.ENA_PIN = false;
    modeler.VER_LAY = 3;
    modeler.HOR_NEI = 3;
    modeler.MAX_ANG = 15;
    modeler.Model(provider.GetCreateEnetHandle(assNet), false);
}

// Six entries take far less. Whatever may follow them is not read.
constexpr std::size_t kControlTextRoom = 1 << 16;

// Only a regular file: a named pipe would be waited for, and a device read for ever. `cut` tells whether the file
// goes on beyond the text.
std::string ReadControlText(const std::string& path, bool& cut)
{
    std::error_code error;
    // One byte more than the limit is asked for, to tell a file that ends there from one that goes
    // on: 65536 bytes give `cut` false, 65537 give true, and the extra byte is dropped.
    std::string text = ReadFileStart(NativePath(path), kControlTextRoom + 1, error);
    if (error)
        throw ControlFileError(path + ' ' + DescribeReadError(error));
    cut = text.size() > kControlTextRoom;
    text.resize(std::min(text.size(), kControlTextRoom));
    return text;
}

// An entry that reaches the end of a text that was cut may go on beyond it.
ControlFile ReadEntries(std::istream& text, bool cut)
{
    try
    {
        ControlFile control = ReadControlFile(text);
        // The reader skips white space after the last value, so stopping short of the end proves
        // that the value is complete even in a cut text.
        if (!cut || !text.eof())
            return control;
    }
    catch (const ControlFileError&)
    {
        // A failure at the end of a cut text may come from the cut alone, so it gets the message
        // about the length instead of the one about a missing entry.
        if (!cut || !text.eof())
            throw;
    }
    throw ControlFileError(Format("the entries do not end within the first %zu bytes", kControlTextRoom));
}

bool CanBeRead(const std::string& path)
{
    std::error_code error;
    // Only the error counts here; the entries themselves are not checked until Run.
    ReadFileStart(NativePath(path), 1, error);
    return !error;
}

EngineFactory* LoadFactory(const std::string& library)
{
    try
    {
        return DynamicLibrary(library).GetFunction<EngineFactory>(kFactoryName);
    }
    catch (const DynamicLibraryError& error)
    {
        // Turned into the one kind of error that Run catches, as in EnterProject.
        throw ControlFileError(error.what());
    }
}

CurrentDirectoryScope EnterProject(const std::string& folder)
{
    try
    {
        return CurrentDirectoryScope(folder);
    }
    catch (const std::system_error& error)
    {
        throw ControlFileError(std::string("cannot enter the project folder ") + error.what());
    }
}

void Execute(OD_PureInterface* engine, const ControlFile& control)
{
    if (!engine)
        throw ControlFileError(control.library + " gives no engine");
    const CurrentDirectoryScope inProject = EnterProject(control.project);
    // The result lies in the project, also when the engine leaves it for another folder.
    std::error_code unknown;
    // Must come after entering the project, because a relative path is resolved against the
    // current directory. If that fails, the name is used as it was written.
    const std::filesystem::path whole = std::filesystem::absolute(NativePath(control.result), unknown);
    const std::string result = unknown ? control.result : whole.string();
    engine->SetDesign(control.design.c_str());
    engine->SetDrc(control.drc.c_str());
    engine->SetModels(control.models.c_str());
    DebugLogger logger;
    // False from the engine only means that no editor is opened; Run still answers true.
    if (engine->Execute(&logger))
        StartTextEditor("notepad.exe", result);
}

} // namespace

bool ODEngine_Wrapper::Verify()
{
    if (!listener || !GetHostRule())
        return false;
    const auto bracket = Bracket(*listener);
    // Set before Validate, whose answer is not looked at. Run reads the control file afresh.
    GetHostRule().SetVerified(true);
    Validate();
    return true;
}

CDRCRuleVerifier::eValidation ODEngine_Wrapper::Validate()
{
    const std::string path = GetWrapper().GetFileName();
    if (!FileExists(path))
        ReportProblem(DRCVAL_NO_CONTROL_FILE, "Control file doesn't exist");
    else if (!CanBeRead(path))
        ReportProblem(DRCVAL_BAD_CONTROL_FILE, kWrongControlFile);
    return VALIDATION_COMPLETE;
}

bool ODEngine_Wrapper::Run()
{
    if (!GetHostRule())
        return false;
    // The dumps name no database when they list objects, so the default has to be in place before
    // them.
    SDB::SetDefaultDB(database);
    DumpAreas();
    ModelFirstNet(database);
    // The dumps above are made for an unverified rule too. Check needs the listener, so a missing
    // one ends the run here.
    if (!listener || !GetHostRule().IsVerified())
        return false;

    try
    {
        Check();
        return true;
    }
    catch (const ControlFileError& error)
    {
        ReportProblem(DRCVAL_BAD_CONTROL_FILE, Format("%s: %s", kWrongControlFile, error.what()));
        return false;
    }
}

void ODEngine_Wrapper::Check()
{
    bool cut = false;
    std::istringstream text(ReadControlText(GetWrapper().GetFileName(), cut));
    const ControlFile control = ReadEntries(text, cut);
    EngineFactory* factory = LoadFactory(control.library);
    // Opened only once the entries are read and the factory is found, so those failures are
    // reported without a bracket. A missing engine or project folder shows up inside it.
    const auto bracket = Bracket(*listener);
    Execute(factory(), control);
}
