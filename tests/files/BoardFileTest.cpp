/*
 * Checks how board files in JSON become a Board, how a Board is written back, and what is said
 * about a file that cannot be used. Most tests take the one sample text, swap a piece of it with
 * Changed, write it into a temporary folder and read it with ReadBoardFile. ProblemOf turns the
 * outcome into text, "none" for a file that was accepted, so that good and bad files are checked
 * in the same way.
 */
#include "app/files/BoardFile.h"

#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{

constexpr const char* kBoard = R"({"format": 1, "name": "example", "clearance": 0.2,
"layers": [{"name": "Top", "type": "signal", "thickness": 0.035},
           {"name": "Core", "type": "dielectric", "thickness": 0.2, "permittivity": 4.3},
           {"name": "Ground", "type": "plane", "thickness": 0.018}],
"nets": [{"name": "GND", "voltage": 0}, {"name": "P", "kneeFrequency": 2e9, "clock": true}, {"name": "N"}],
"netClasses": [{"name": "Clocks", "nets": ["P", "N"]}],
"electricalNets": [{"name": "N", "positive": ["P"], "negative": ["N"]}],
"components": [{"name": "U1", "type": "ic", "pins": [
  {"name": "1", "net": "P", "at": [5, 20], "layers": ["Top", "Top"], "size": [0.6, 0.3], "pairedWith": "2",
   "low": ["3"]},
  {"name": "2", "net": "N", "at": [5, 19], "layers": ["Top", "Top"], "size": [0.6, 0.4], "pairedWith": "1"},
  {"name": "3", "at": [5, 18], "layers": ["Ground", "Top"], "size": [1, 1], "angle": 30, "drill": 0.5}]}],
"vias": [{"net": "GND", "at": [4, 18], "layers": ["Top", "Ground"], "diameter": 0.6, "drill": 0.3}],
"paths": [{"net": "P", "layer": "Top", "width": 0.15, "points": [[5, 20], [-700, 20]]}],
"areas": [{"net": "GND", "layer": "Ground", "outline": [[0, 0], [60, 0], [60, 40]],
           "holes": [[[50, 5], [52, 5], [52, 7]]]}],
"fromTos": [{"net": "N", "from": [5, 19], "fromLayer": "Top", "to": [55, 19], "toLayer": "Ground"}]})";

// Has to match the area's outline in kBoard to the letter, spaces included, or Changed will not
// find it.
constexpr const char* kOutline = "[[0, 0], [60, 0], [60, 40]]";

// Replaces only the first match, so the text must be long enough to hit the right place: "0.3"
// alone would hit a pad's size, while "0.3}" hits the via's drill. For text that is not in kBoard,
// replace throws std::out_of_range.
std::string Changed(const std::string& from, const std::string& to)
{
    std::string text = kBoard;
    return text.replace(text.find(from), from.size(), to);
}

// What is said of the file, without the file's name in front.
std::string ProblemOf(const std::string& path)
{
    // Only a FileError becomes text; another exception passes through and fails the test.
    try
    {
        ReadBoardFile(path);
        return "none";
    }
    catch (const FileError& error)
    {
        EXPECT_THAT(error.what(), StartsWith(path + ": "));
        return std::string(error.what()).substr(path.size() + 2);
    }
}

TEST(BoardFile, GivesTheBoardInDatabaseUnits)
{
    const TemporaryFolder folder;
    const LoadedBoard loaded(ReadBoardFile(folder.Write("a.board.json", kBoard)));
    const Board& board = loaded.GetBoard();

    // One millimetre is 1,500,000 database units, so 0.2 mm becomes 300,000 and the path's -700 mm
    // becomes -1,050,000,000. The layer's thickness below is in metres instead.
    EXPECT_EQ(board.clearance, 300000);
    EXPECT_DOUBLE_EQ(LayerNamed("Ground").GetThickness(), 18e-6);
    EXPECT_EQ(LayerNamed("Core").GetBoardDataInterface()->GetPermittivity(1e9), 4.3);
    // A voltage of 0 still makes a supply net, whereas P gives no voltage and is none.
    EXPECT_TRUE(NetNamed("GND").IsPowerSupply());
    EXPECT_FALSE(NetNamed("P").IsPowerSupply());
    // The electrical net is named "N", so N is the main net for P too; as the negative side, N is
    // branch 2.
    EXPECT_EQ(NetNamed("P").GetAssNet().GetMainNetByName(), NetNamed("N"));
    EXPECT_EQ(NetNamed("N").GetDiffNetBranch(), 2);
    EXPECT_TRUE(NetNamed("N").GetBoardDataInterface()->HasUnroutedSegments());
    EXPECT_EQ(PathOfNet("P").GetLastTrace().GetEnd(END_FINISH), (SYS_Point{-1050000000, 30000000}));
    // This pin lists its layers from Ground to Top, against the order of the stack, and still gets
    // a pad on both.
    EXPECT_EQ(PinNamed("U1.3").GetPadCount(), 2);

    const BoardComponent& chip = board.components[0];
    // Pin 1 gives no "high", so the first list is empty, and its "low" puts pin 3 in the second.
    // Pin 2 gives neither and gets null, although it is paired with pin 1.
    EXPECT_THAT(chip.DescribePowerReference(chip.pins[0]), Pointee(FieldsAre(IsEmpty(), ElementsAre(&chip.pins[2]))));
    EXPECT_THAT(chip.DescribePowerReference(chip.pins[1]), IsNull());
}

TEST(BoardFile, ReadsBackEveryKey)
{
    Board board = BoardBuilder::FourLayers()
                      .Supply("VCC", 3.3)
                      .Net("A", 3e8)
                      .ElectricalNet({"A", "B"})
                      .Pair("P", "N")
                      .NetClass("Pairs", {"N", "P"})
                      .Pin("U1.P", "P", {1, 2}, {.size = {0.5, 0.2}, .angle = 30, .high = {"V"}, .pairedWith = "N"})
                      .Pin("U1.N", "N", {1, 3}, {.layer = "Bottom", .low = {"V"}})
                      .Pin("U1.V", "VCC", {1, 4}, {.through = true})
                      .Capacitor("C1", "A", {3, 3}, "B", {4, 3})
                      .Via("A", {7, 7}, "Ground", "Power")
                      .Path("A", "Top", {{3, 3}, {7, 7}}, 0.25)
                      .Area("VCC", "Power", Rectangle({0, 0}, {9, 9}), {Circle({7, 7}, 1)})
                      .FromTo("B", {4, 3}, {8, 3}, "Bottom");
    board.nets[1].frequency = 1e8;
    board.nets[1].clock = board.nets[2].ignored = true;
    const TemporaryFolder folder;

    // Compares texts instead of boards: what was written is read and written again, so a value
    // that the reader drops or changes makes the two differ.
    EXPECT_EQ(BoardFileText(ReadBoardFile(folder.Write("a.board.json", BoardFileText(board)))), BoardFileText(board));
}

TEST(BoardFile, TakesWhatIsOddButHasOnlyOneMeaning)
{
    const TemporaryFolder folder;
    const auto readWith = [&](const std::string& usual, const std::string& odd) {
        return ReadBoardFile(folder.Write("a.board.json", Changed(usual, odd)));
    };
    // 1e-9 mm is 0.0015 database units. It is read as 1 and not rounded down to 0, a width that a
    // file may not give.
    EXPECT_EQ(readWith("0.15", "1e-9").paths[0].width, 1);
    EXPECT_EQ(readWith("4.3", "0").layers[1].permittivity, 0);
    EXPECT_EQ(readWith("2e9", "-1").nets[1].kneeFrequency, 0);
    // Repeats are dropped and the order of first mention stays: N is net 2 and P is net 1.
    EXPECT_THAT(readWith(R"(["P", "N"])", R"(["N", "P", "N"])").netClasses[0].nets, ElementsAre(2, 1));
    // Naming P twice in one list is accepted, but naming it as both positive and negative is
    // refused in NamesThePlaceAndTheProblem.
    EXPECT_THAT(readWith(R"(["P"],)", R"(["P", "P"], "nets": [],)").electricalNets[0].nets, ElementsAre(1));
    EXPECT_EQ(readWith(R"("name": "U1")", R"("name": "U\"  \\  1")").components[0].name, "U\"  \\  1");
}

// A ring may meet itself at a point or along an edge as long as its edges do not cross; rings that
// do cross are refused in the next test. The last outline ends on its first point, which gives a
// closing edge of no length.
TEST(BoardFile, TakesRingsThatTouchThemselves)
{
    const char* outlines[] = {
        // Two squares that share a corner.
        "[[0, 0], [10, 0], [10, 10], [20, 10], [20, 20], [10, 20], [10, 10], [0, 10]]",
        // A notch whose tip lies on the bottom edge.
        "[[0, 0], [20, 0], [20, 20], [12, 20], [10, 0], [8, 20], [0, 20]]",
        // A slit of no width, and two squares joined by a strip of none along the bottom edge.
        "[[0, 0], [20, 0], [20, 20], [10, 20], [10, 5], [10, 20], [0, 20]]",
        "[[0, 0], [20, 0], [20, 10], [10, 10], [10, 0], [5, 0], [5, 10], [0, 10]]",
        // Repeated points.
        "[[0, 0], [20, 0], [20, 0], [20, 20], [0, 20], [0, 0]]",
    };
    const TemporaryFolder folder;
    for (const char* outline : outlines)
        EXPECT_EQ(ProblemOf(folder.Write("a.board.json", Changed(kOutline, outline))), "none") << outline;
}

TEST(BoardFile, NamesThePlaceAndTheProblem)
{
    // The place named can differ from the place changed: taking "pairedWith" from pin 2 is
    // reported at pin 1, whose partner no longer points back. Edges count from 0 and the last
    // leads back to the first point, so the hole's edge 3 runs from (52, 7) to (50, 5) and meets
    // edge 1 at x = 50.6667.
    const struct
    {
        // Text in kBoard, its replacement, and the full message after the file's name. An escape
        // such as \n in a raw string reaches the file as two characters, so it is the JSON reader
        // that decodes it.
        std::string good, bad, problem;
    } cases[] = {
        {R"("format": 1)", R"("format": 2)", "format: must be 1"},
        {R"("plane",)", R"("plane",,)", "line 4, column 47: not valid JSON"},
        {"2e9", "2e999", "line 5, column 72: the number is too large"},
        {R"("width": 0.15,)", "", "paths[0].width: is missing"},
        {"0.15", R"("thin")", "paths[0].width: must be a number"},
        {"0.15", "0", "paths[0].width: must be greater than 0"},
        {"0.3}", "-0.3}", "vias[0].drill: must not be negative"},
        {"0.15", "1e30", "paths[0].width: must be at most 500 mm"},
        {"0.018", "-1", "layers[2].thickness: must be greater than 0"},
        {"true", "1", "nets[1].clock: must be true or false"},
        {R"({"name": "N"})", "7", "nets[2]: must be an object"},
        {R"({"name": "N"})", R"({"name": "P"})", R"(nets[2].name: there is already a net "P")"},
        {R"("plane")", R"("gold")", R"(layers[2].type: must be one of "signal", "plane", "dielectric")"},
        {R"("layer": "Top")", R"("layer": "to\np")", R"(paths[0].layer: there is no layer "to?p")"},
        {R"("layer": "Top")", R"("layer": "Core")", R"(paths[0].layer: "Core" is not a metal layer)"},
        {"-700", "-700.1", "paths[0].points[1][0]: must be between -700 and 700 mm"},
        {"[4, 18]", "[4, 18, 0]", "vias[0].at: must be a list of two numbers"},
        {", [-700, 20]", "", "paths[0].points: must have at least 2 points"},
        {", [52, 7]", "", "areas[0].holes[0]: must have at least 3 points"},
        {R"(["N"])", R"(["P"])", R"(electricalNets[0].negative[0]: the net "P" is in an electrical net already)"},
        {R"("N", "positive")", R"("GND", "positive")", "electricalNets[0].name: must name one of its own nets"},
        {R"(["3"])", R"(["4"])", R"(components[0].pins[0].low[0]: there is no pin "4")"},
        {R"({"name": "N"})", R"({"name": "N\u0000X"})", "nets[2].name: must not hold a NUL character"},
        // Printed and stored, such a name turned into another: "A\nB" became "A B".
        {R"({"name": "N"})", R"({"name": "A\nB"})", "nets[2].name: must not hold a control character (0x0A)"},
        {R"("Clocks")", R"("Clo\tcks")", "netClasses[0].name: must not hold a control character (0x09)"},
        {R"("U1")", R"("U1\r")", "components[0].name: must not hold a control character (0x0D)"},
        {R"({"name": "3")", R"({"name": "\u001b[3")",
         "components[0].pins[2].name: must not hold a control character (0x1B)"},
        {R"("Core")", R"("Co\u007fre")", "layers[1].name: must not hold a control character (0x7F)"},
        {R"(, "pairedWith": "1")", "",
         "components[0].pins[0].pairedWith: must name another pin that is paired with this one"},
        // What lay inside such a ring changed with the segments of a path over it, and so did the findings.
        {kOutline, "[[0, 0], [60, 40], [60, 0], [0, 40]]", "areas[0].outline: edges 0 and 2 cross at (30, 20)"},
        {"[[50, 5], [52, 5], [52, 7]]", "[[50, 5], [52, 5], [50, 6], [52, 7]]",
         "areas[0].holes[0]: edges 1 and 3 cross at (50.6667, 5.66667)"},
        // The notch's tip passes the bottom edge by two database units.
        {kOutline, "[[0, 0], [20, 0], [20, 20], [12, 20], [10, -1e-6], [8, 20], [0, 20]]",
         "areas[0].outline: edges 0 and 3 cross at (10, 0)"},
    };
    const TemporaryFolder folder;
    for (const auto& [good, bad, problem] : cases)
        EXPECT_EQ(ProblemOf(folder.Write("a.board.json", Changed(good, bad))), problem);
    EXPECT_EQ(ProblemOf(folder.Write("empty.board.json", "")), "line 1, column 1: not valid JSON");
    // Only the start of the message is compared, for a file that does not exist and, below, for
    // the folder itself given as the file.
    EXPECT_THAT(ProblemOf(folder.Path("absent.board.json")), StartsWith("cannot be read"));
    EXPECT_THAT(ProblemOf(folder.Path()), StartsWith("cannot be read"));
}

} // namespace
