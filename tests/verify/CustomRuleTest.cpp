/*
 * Tests the rule that reads a control file, loads the engine library named there, runs it in the
 * project folder and opens the result. The fixture supplies a temporary project, a fake xdg-open
 * and its own configuration folder. Most tests alter `control`, call Run, then look at the rule's
 * findings and the files left on disk; RunText takes texts that Run cannot form. The last test
 * feeds the parser directly, without a rule.
 */
#include "RuleRun.h"
#include "support/FakeEditor.h"
#include "system/CurrentDirectory.h"
#include "system/Files.h"
#include "system/Profile.h"
#include "verify/custom/ControlFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace
{

// Sets an environment variable for the object's lifetime. Only the pointer to the name is kept, so
// the name must outlive the object, as a literal does.
class Variable
{
public:
    Variable(const char* name, const std::string& value) : name(name)
    {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        setenv(name, value.c_str(), 1);
    }

    // A variable that did not exist before is removed again, not left behind with an empty value.
    ~Variable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

class CustomRule : public testing::Test
{
protected:
    void Run(const ControlFile& control)
    {
        RunText(Format("ODlibrary = %s\nproject = %s\ndesign = %s\ndrc = %s\nmodels = %s\nresult = %s",
                       control.library.c_str(), control.project.c_str(), control.design.c_str(), control.drc.c_str(),
                       control.models.c_str(), control.result.c_str()));
    }

    void RunText(const std::string& text)
    {
        const std::filesystem::path before = std::filesystem::current_path();
        CDRCRuleCustomFile(rule).SetFileName(project.Write("control.drc", text));
        run.Run();
        // Checked after each run that goes through here, so refusals and an engine that throws
        // must restore the current directory too.
        EXPECT_EQ(std::filesystem::current_path(), before);
    }

    void ExpectRefusal(const std::string& reason) const
    {
        // ElementsAre with one matcher demands exactly one finding, so a finding left over from an
        // earlier run of the same rule would fail here.
        EXPECT_THAT(FindingsOf(rule),
                    ElementsAre(AllOf(
                        Field(&Finding::type, DRCVAL_BAD_CONTROL_FILE),
                        Field(&Finding::description, AllOf(StartsWith("Wrong control file: "), HasSubstr(reason))))));
        // A relative result name could land in the current directory or in the project, so both
        // are searched. A test that has already produced result.txt must remove it before
        // expecting a refusal.
        EXPECT_FALSE(std::filesystem::exists("result.txt") || std::filesystem::exists(project.Path("result.txt")));
    }

    // The order of these members matters: the folders come before the variables and the control
    // file that use their paths. Destruction runs backwards, so the environment is restored before
    // the folders go.
    TemporaryFolder project;
    FakeEditor opener{"xdg-open"};
    // Put first on the search path, the fake is found before an installed xdg-open.
    Variable path{"PATH", opener.Folder() + ":" + std::getenv("PATH")};
    Variable configuration{"XDG_CONFIG_HOME", project.Path()};
    // The test engine writes design, drc and models, one per line, to result.txt in its working
    // folder, whatever the result entry says. That entry shows up only in the path given to the
    // editor.
    ControlFile control{TINY_ENGINE_LIBRARY, project.Path(), "a.board", "a.rules", "models", "result.txt"};

    RuleRun run{BoardBuilder::TwoLayers()
                    .Route("CLK", "Top", {{2, 5}, {8, 5}})
                    .Area("GND", "Bottom", Rectangle({0, 0}, {10, 10}))};
    ODB_DRCRule rule = run.AddRule(DRCRULE_CUSTOM_FILE);
};

} // namespace

TEST_F(CustomRule, RunsTheEngineInItsProjectAndOpensTheResult)
{
    // Long enough to show that a value of 5000 characters reaches the engine uncut.
    control.models = std::string(5000, 'm');
    Run(control);
    EXPECT_EQ(project.Read("result.txt"), "a.board\na.rules\n" + control.models + "\n");
    EXPECT_EQ(opener.AwaitArguments(), project.Path("result.txt") + "\n");
    EXPECT_THAT(FindingsOf(rule), IsEmpty());
    EXPECT_TRUE(rule.IsVerified());
    EXPECT_FALSE(rule.IsDone());
}

TEST_F(CustomRule, ABackslashSeparatesInThePathsThatTheModuleFollows)
{
    for (std::string* value : {&control.library, &control.project})
        std::ranges::replace(*value, '/', '\\');
    // The design goes to the engine as written, backslash included, while the result path reaches
    // the opener as out/result.txt.
    control.design = R"(boards\a.board)";
    control.result = R"(out\result.txt)";
    Run(control);
    EXPECT_THAT(project.Read("result.txt"), StartsWith(control.design));
    EXPECT_EQ(opener.AwaitArguments(), project.Path("out/result.txt") + "\n");
}

TEST_F(CustomRule, OpensOnlyASuccessfulResultAndPrefersTheConfiguredEditor)
{
    const FakeEditor editor;
    std::filesystem::create_directories(GetUserConfigFolder());
    ASSERT_TRUE(WritePrivateProfileString(R"(Software\Tarnwell\DRCManager)", "GPEditor", editor.Path(),
                                          GetUserConfigFolder() / "registry.ini"));
    // The failed run names failed.txt, so opening it by mistake would show among the editor's
    // arguments, which must hold result.txt alone.
    Run({control.library, control.project, "fail", "b", "c", "failed.txt"});
    EXPECT_EQ(project.Read("result.txt"), "fail\nb\nc\n");
    Run(control);
    EXPECT_EQ(editor.AwaitArguments(), project.Path("result.txt") + "\n");
}

TEST_F(CustomRule, OpensTheResultInTheProjectWhereverTheEngineEnds)
{
    control.drc = "wander";
    control.project = "project";
    std::filesystem::create_directory(project.Path("project"));
    // The relative project is resolved from here, yet the opener must receive the full path.
    const CurrentDirectoryScope inFolder(project.Path());
    Run(control);
    EXPECT_EQ(opener.AwaitArguments(), project.Path("project/result.txt") + "\n");
}

TEST_F(CustomRule, SaysWhyTheEngineCannotBeStarted)
{
    RunText("ODlibrary = a\nproject = b\ndesign = c\ndrc = d\nmodels = e\n");
    ExpectRefusal("\"result = value\"");
    Run({"/no/such/engine.so", control.project, "a", "b", "c", "d"});
    ExpectRefusal("/no/such/engine.so");
    // A real library that loads but lacks the factory function, so this run gets one step further
    // than the one before.
    Run({"libm.so.6", control.project, "a", "b", "c", "d"});
    ExpectRefusal("has no function ODEngineFactory");
    Run({control.library, "/no/such/project", "a", "b", "c", "d"});
    ExpectRefusal("/no/such/project");

    const Variable absent("TINY_ENGINE_ABSENT", "1");
    Run(control);
    ExpectRefusal("gives no engine");
}

TEST_F(CustomRule, AnEngineThatThrowsEndsOnlyItsRule)
{
    control.design = "throw";
    Run(control);
    EXPECT_THAT(DescriptionsOf(rule), ElementsAre(HasSubstr("could not be checked")));
}

TEST_F(CustomRule, ValidationLooksForTheFileButNotIntoIt)
{
    // The path exists but is a folder, which is reported like a missing control file.
    CDRCRuleCustomFile(rule).SetFileName(project.Path());
    run.Run();
    EXPECT_EQ(FindingsOf(rule), (Findings{{DRCVAL_NO_CONTROL_FILE, "", {}, "Control file doesn't exist"}}));
    EXPECT_TRUE(rule.IsVerified());

    CDRCRuleCustomFile(rule).SetFileName(project.Write("control.drc", "nonsense"));
    // Validate does not parse, so the nonsense goes unreported; Run would refuse it.
    run.Validate();
    EXPECT_THAT(FindingsOf(rule), IsEmpty());
}

TEST_F(CustomRule, AControlFileThatIsNoRegularFileIsRefusedAtOnce)
{
    // A named pipe was waited for without end, and a device would be read for ever.
    mkfifo(project.Path("pipe").c_str(), S_IRUSR | S_IWUSR);
    for (const std::string& path : {project.Path("pipe"), std::string("/dev/zero")})
    {
        CDRCRuleCustomFile(rule).SetFileName(path);
        run.Validate();
        EXPECT_EQ(FindingsOf(rule), (Findings{{DRCVAL_BAD_CONTROL_FILE, "", {}, "Wrong control file"}})) << path;
    }
}

namespace
{

// All that this process has read so far.
long BytesReadSoFar()
{
    // The rchar entry counts bytes returned by read calls even when they come from the page cache,
    // so cached reads are not missed.
    std::ifstream io("/proc/self/io");
    std::string key;
    long count = 0;
    while (io >> key >> count && key != "rchar:")
        ;
    return count;
}

} // namespace

TEST_F(CustomRule, ReadsOfAControlFileOnlyWhatItsEntriesNeed)
{
    // A huge file was read whole, twice, and held in memory.
    constexpr long kHugeFile = 64L << 20;
    const std::string huge = project.Write("huge.drc", "");
    // Extends the empty file with zeros to 64 MiB. The run may read at most a 64th of that, 1 MiB,
    // which leaves room for its other reading.
    std::filesystem::resize_file(huge, kHugeFile);
    CDRCRuleCustomFile(rule).SetFileName(huge);
    const long before = BytesReadSoFar();
    run.Run();
    EXPECT_LT(BytesReadSoFar() - before, kHugeFile / 64);
    ExpectRefusal("expected \"ODlibrary = value\"");

    const std::string entries =
        Format("ODlibrary = %s\nproject = %s\ndesign = a\ndrc = b\nmodels = ", control.library.c_str(),
               control.project.c_str());
    // The filler follows the last value, so it is ignored although the file exceeds 65536 bytes.
    // In the second text the long models value pushes the result entry past that limit.
    RunText(entries + "c\nresult = result.txt\n" + std::string(100'000, '#'));
    EXPECT_EQ(project.Read("result.txt"), "a\nb\nc\n");
    std::filesystem::remove(project.Path("result.txt"));
    RunText(entries + std::string(100'000, 'c') + "\nresult = result.txt\n");
    ExpectRefusal("the entries do not end within the first 65536 bytes");
}

TEST_F(CustomRule, WritesDiagnosticsOnlyOnRequest)
{
    // A failing design keeps the opener out of these runs.
    control.design = "fail";
    const auto standardError = [&](const std::string& request) {
        const Variable debugging("DRC_DEBUG_OUTPUT", request);
        testing::internal::CaptureStderr();
        Run(control);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(standardError(""), "");
    EXPECT_THAT(standardError("1"), AllOf(StartsWith("\nAREAAAAAAAAAAAAAAAA\n"),
                                          HasSubstr("vertex x= 15000000, y = 0\n"), HasSubstr("tiny engine at work")));
}

TEST(ControlFiles, AllowAnyWhiteSpaceButOnlyOneOrderOfKeys)
{
    const auto read = [](const std::string& text) {
        std::istringstream stream(text);
        return ReadControlFile(stream);
    };
    // Blanks and line ends may surround the equals sign, only the first one splits, so design is
    // "c=d", and "more" after the last value is ignored.
    const ControlFile control = read("ODlibrary=a project\t=\n b\r\ndesign =c=d\n\n drc= e models = f result = g more");
    EXPECT_EQ(control.library + control.project + control.design + control.drc + control.models + control.result,
              "abc=defg");

    // Among the refused texts are a blank before the first key, two keys swapped, a value of two
    // words and a last key without a value.
    for (const char* text : {"", " ODlibrary=a project=b design=c drc=d models=e result=f",
                             "ODlibrary=a design=c project=b drc=d models=e result=f",
                             "ODlibrary=a project=two words design=c drc=d models=e result=f",
                             "ODlibrary=a project=b design=c drc=d models=e result= "})
        EXPECT_THROW(read(text), ControlFileError) << text;
}
