/*
 * Models one small board and checks the two dumps that a run writes when the environment asks for
 * them, a text report and a binary file. The fixture points the dump folder at a temporary one;
 * the tests call Model and look at what turns up there. Three tests deal with whether, where and
 * under which name dumps appear, the last two with their content. Those expected values follow
 * from the fixture's board and settings, so a change there must be carried into kReport and the
 * binary field list.
 */
#include "tracemodeler/dumps/Dumps.h"

#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "support/TemporaryFolder.h"
#include "tracemodeler/TraceModeler.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

using testing::HasSubstr;
using testing::MatchesRegex;

namespace
{

// The slash and the dot must not reach a file name: the dumps of this net are expected as
// Pre_A_B_C_ and a number.
constexpr const char* kNet = "A/B.C";
constexpr double kMil = 0.0254;

// Goes through millimetres to database units: 100 mils are 2.54 mm, which at 1.5e6 units per mm
// gives 3810000.
constexpr int Mils(double mils)
{
    return Mm(mils * kMil);
}

// Checks the fields of a binary dump one after the other.
class Fields
{
public:
    explicit Fields(std::string bytes) : bytes(std::move(bytes)) {}
    // Bytes left over after the last expected field fail the test too.
    ~Fields() { EXPECT_EQ(position, bytes.size()); }

    // The type of each argument picks the format: a plain literal is a key with its terminating
    // zero, a string_view is bare bytes, and 0 and 0.0 are read as int and double. The comma fold
    // keeps the arguments in file order.
    template <class... Types>
    void Are(Types... expected)
    {
        (Is(expected), ...);
    }

private:
    void Is(const char* key) { IsRaw(std::string(key) + '\0'); }
    void Is(std::string_view raw) { IsRaw(std::string(raw)); }
    void Is(int value) { EXPECT_EQ(Take<int>(), value) << "before byte " << position; }
    // The tolerance is relative, so an expected 0.0 has to match exactly.
    void Is(double value) { EXPECT_NEAR(Take<double>(), value, std::abs(value) * 1e-9) << "before byte " << position; }

    void IsRaw(const std::string& text)
    {
        EXPECT_EQ(bytes.substr(position, text.size()), text);
        position += text.size();
    }

    template <class Type>
    Type Take()
    {
        Type value;
        // Asking at() for the last byte of the value makes a file that ends too early throw before
        // anything is copied. With 4 bytes at position 0 it checks byte 3 and steps back to byte
        // 0.
        std::memcpy(&value, &bytes.at(position + sizeof value - 1) + 1 - sizeof value, sizeof value);
        position += sizeof value;
        return value;
    }

    std::string bytes;
    std::size_t position = 0;
};

// A pin, a trace along a strip of ground, a via to nowhere and a from-to.
class Dumps : public testing::Test
{
protected:
    // These four settings show up again in both dumps, for example as "Pin Coupling: DISABLED" and
    // as ENA_PIN 0.
    Dumps()
    {
        modeler.ENA_PIN = false;
        modeler.VER_LAY = 3;
        modeler.ARE_DIS = 0.005;
        modeler.MIN_ARE = 0.0001;
        setenv("TRACE_MODELER_DEBUG_PATH", folder.Path().c_str(), 1);
    }

    // The environment belongs to the whole process, so a variable left set would reach the tests
    // that run afterwards.
    ~Dumps() override
    {
        unsetenv("TRACE_MODELER_VWR_EXPORT");
        unsetenv("TRACE_MODELER_DEBUG_PATH");
    }

    // A null setting leaves the variable as it is and does not clear it, so it means "not set"
    // only before the first call with a value.
    void Model(const char* exportSetting)
    {
        if (exportSetting)
            setenv("TRACE_MODELER_VWR_EXPORT", exportSetting, 1);
        modeler.Model(provider.GetCreateEnetHandle(NetNamed(kNet).GetAssNet()), true);
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(file.path().filename());
        // Directory order is unspecified. Sorted, the .dat of a single run is entry 0 and its .txt
        // entry 1, which the tests rely on.
        std::ranges::sort(names);
        return names;
    }

    TemporaryFolder folder;
    // The ground strip spans y from 180 to 260 mils, so its centre line is at 220 and its width
    // 80. It reaches past both ends of the trace, and the dumps show only the stretch from x = 100
    // to 500 that runs along it.
    LoadedBoard loaded{BoardBuilder()
                           .SignalLayer("Top", kMil)
                           .Dielectric(8 * kMil, 4.5)
                           .PlaneLayer("Mid", kMil)
                           .Dielectric(8 * kMil, 4.5)
                           .PlaneLayer("End", 2 * kMil)
                           .Supply("GND", 0)
                           .Area("GND", "Mid", Rectangle({0, 180 * kMil}, {20, 260 * kMil}))
                           .Pin("U1.1", kNet, {100 * kMil, 200 * kMil})
                           .Path(kNet, "Top", {{100 * kMil, 200 * kMil}, {500 * kMil, 200 * kMil}}, 6 * kMil)
                           .Via(kNet, {500 * kMil, 200 * kMil})
                           .FromTo(kNet, {500 * kMil, 200 * kMil}, {600 * kMil, 300 * kMil})};
    ODB_DRCHighSpeed provider{SDB::GetDefaultDB()};
    cTraceModeler modeler{&provider};
};

TEST_F(Dumps, AreWrittenOnlyOnRequestAndNumberedByRun)
{
    Model(nullptr);
    Model("0abc");
    EXPECT_THAT(Files(), testing::IsEmpty());

    Model("yes");
    ASSERT_THAT(Files(), testing::ElementsAre(MatchesRegex("Pre_A_B_C_[0-9]+\\.dat"), testing::EndsWith(".txt")));
    // The number is read from the file because the first one is not fixed; only the step of one to
    // the next run is checked.
    const int run = ParseInt(Files()[0].substr(std::strlen("Pre_A_B_C_")));
    Model("1");
    EXPECT_THAT(Files(), testing::Contains(Format("Pre_A_B_C_%d.txt", run + 1)));
}

TEST_F(Dumps, TakeThePlaceOfALinkAtTheirNameAndLeaveItsTargetAlone)
{
    Model("1");
    // The first run is needed only to learn its number, so that the links can be laid where the
    // next run will write.
    const int next = ParseInt(Files()[0].substr(std::strlen("Pre_A_B_C_"))) + 1;
    const std::string victim = folder.Write("victim", "mine");
    for (const char* extension : {"txt", "dat"})
        std::filesystem::create_symlink(victim, folder.Path(Format("Pre_A_B_C_%d.%s", next, extension)));

    Model("1");
    EXPECT_EQ(folder.Read("victim"), "mine");
    for (const char* extension : {"txt", "dat"})
    {
        const std::string dump = folder.Path(Format("Pre_A_B_C_%d.%s", next, extension));
        // symlink_status looks at the name itself. A plain status would follow a link to the
        // victim and report a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dump))) << dump;
        EXPECT_GT(std::filesystem::file_size(dump), 0u) << dump;
    }
}

TEST_F(Dumps, GoIntoAFolderOfAnyLengthOrNowhere)
{
    // The two names add 403 characters to the path, while each alone stays near 200.
    const std::string deep = folder.Path(std::string(200, 'a') + "/" + std::string(200, 'b') + ".d");
    setenv("TRACE_MODELER_DEBUG_PATH", deep.c_str(), 1);
    Model("1");
    // The missing folder must not be created either, since its first part would be listed here.
    EXPECT_THAT(Files(), testing::IsEmpty());

    std::filesystem::create_directories(deep);
    Model("1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(deep), {}), 2);
}

// Lengths are in mils here. Node 2 has three edges because the trace, the via and the from-to meet
// there. The offsets in the cross section count from the lower edge of the trace: its centre lies
// at 6 / 2 = 3, and that of the area 20 further, at 23.
constexpr const char* kReport = R"(One DBU = 6.66667e-10 meters
Trace Coupling:              ENABLED
Self coupling:               ENABLED
Area fills:                  ENABLED
Pin Coupling:                DISABLED
Non-parallel Coupling:       ENABLED
Differential Pairs Coupling: ENABLED
Merge adjacent lines:        ENABLED
Vertical layer range:             3
Horizontal neighbor limit:         10
Maximum number of coupled traces:  25
Maximum trace angle (degrees):     35
Horizontal coupling distance:    0.00254 meters
Minimum coupling distance         0.000254 meters
Area search distance:            0.005 meters
Minimum area length:              0.0001 meters


**** STACKUP ****
0 Signal Layer Thickness=1 Resistivity=1.724e-08
- Dielectric Layer Thickness=8 Epsilon=4.5
1 Signal Layer Thickness=1 Resistivity=1.724e-08
- Dielectric Layer Thickness=8 Epsilon=4.5
2 Plane Layer Thickness=2 Resistivity=1.724e-08

elec_net 1  :A/B.C (Primary net)
Tot. number of NGraph nodes: 3

NGraph Nodes:
=============
(1) node# 3 (600,300) ;layer=0;connected edges: 1
(2) node# 2 (500,200) ;layer=0;connected edges: 3
(3) node# 1 (100,200) ;layer=0;connected edges: 2


TLE 1
======
(1) node num.2 (500,200) ;layer=0
(2) node num.1 (100,200) ;layer=0
seg 1: (100,200,500,200); Length=400[th]; Width=6[th]; nodes:1,2 E_NET:A/B.C

cross section conductors:
-------------------------
Segment 1: OffSet=3; (100,200,500,200) Width:6 Nodes:1,2 L:0
Area 1: OffSet=23; (100,220,500,220) Width:80 L:1

Pin, Via, FromTo Edges:
=======================
(1) From To Edge:        e_net: A/B.C
----------------------
node num.3 (600,300) ;layer=0;connected edges: 1
node num.2 (500,200) ;layer=0;connected edges: 3

(2) Via Edge:        e_net: A/B.C
-----------------
node num.2 (500,200) ;layer=0;connected edges: 3

(3) Pin Edge:        e_net: A/B.C
-----------------
node num.1 (100,200) ;layer=0;connected edges: 2

)";

TEST_F(Dumps, ReportEveryField)
{
    Model("1");
    const std::string report = folder.Read(Files().at(1));
    const std::size_t body = report.find("One DBU");
    // The two times differ from run to run, so only their shape is checked; everything from "One
    // DBU" on must match exactly.
    EXPECT_THAT(report.substr(0, body), MatchesRegex("Started at: [A-Za-z0-9: ]{24}\n\nTime: [A-Za-z0-9: ]{24}\n\n"));
    EXPECT_EQ(report.substr(body), kReport);

    std::ostringstream inUnits;
    // The same result in database units: 400 mils are 10.16 mm or 1.524e+07 units, and 6 mils are
    // 228600.
    WriteTextReport({modeler, *modeler.GetResult(), provider}, 0, REPORT_IN_DATABASE_UNITS, inUnits);
    EXPECT_THAT(inUnits.str(),
                HasSubstr("(3810000,7620000,19050000,7620000); Length=1.524e+07[DBU]; Width=228600[DBU]"));
}

TEST_F(Dumps, HoldEveryFieldInBinary)
{
    using namespace std::string_view_literals;
    // Metres per mil, as the binary dump holds thicknesses, widths and lengths in metres but
    // coordinates in database units.
    constexpr double kM = 2.54e-5;
    constexpr double kCopper = 1.724e-8;
    Model("1");
    Fields fields(folder.Read(Files().at(0)));

    fields.Are("NG Binary Dump ", "DBU_LEN", 1 / 1.5e9);
    fields.Are("ENA_CPL", 1, "ENA_SEL", 1, "ENA_ARE", 1, "ENA_PIN", 0, "ENA_NON", 1, "ENA_DIF", 1, "MER_ADJ", 1);
    fields.Are("VER_LAY", 3, "HOR_NEI", 10, "MAX_CPL", 25, "MAX_ANG", 35);
    fields.Are("CPL_DIS", 0.00254, "MIN_CPL", 0.000254, "ARE_DIS", 0.005, "MIN_ARE", 0.0001);

    fields.Are("LAY_NUM", 5, "LAY_LST");
    const auto layers = provider.GetStackupLayerPars();
    const auto dielectric = [&](const std::string& name) {
        // The names of the dielectrics are taken from the provider because the board does not set
        // them. The cast is needed, as a size_t would fit the int and the double overload equally
        // well and not compile.
        fields.Are(-1, 0, 8 * kM, 4.5, 0.0, static_cast<int>(name.size()), std::string_view(name));
    };
    // Layer number, kind (1 signal, 2 plane), thickness, epsilon, resistivity, then the length of
    // the name and its bytes without a terminator.
    fields.Are(0, 1, kM, 1.0, kCopper, 3, "Top"sv);
    dielectric(layers[1].name);
    fields.Are(1, 1, kM, 1.0, kCopper, 3, "Mid"sv);
    dielectric(layers[3].name);
    fields.Are(2, 2, 2 * kM, 1.0, kCopper, 3, "End"sv);

    fields.Are("NOD_NUM", 3, "NOD_LST");
    // Five values per node: number, layer, x, y and count of connected edges, in the order of the
    // text report.
    fields.Are(3, 0, Mils(600), Mils(300), 1, 2, 0, Mils(500), Mils(200), 3, 1, 0, Mils(100), Mils(200), 2);

    fields.Are("EDG_NUM", 4, "EDG_LST");
    fields.Are("frt", "ndn", 2, "ndl", 3, 2, 5, "A/B.C"sv);
    fields.Are("trl", "ndn", 2, "ndl", 2, 1, 0);
    fields.Are("sgn", 1, "sgl", 1, 2, Mils(100), Mils(200), Mils(500), Mils(200), 6 * kM, 400 * kM, 0, 0, 5, "A/B.C"sv);
    // The ground piece has 0 for both of its nodes, since it belongs to no node of the graph.
    fields.Are("gdn", 1, "gdl", 0, 0, Mils(100), Mils(220), Mils(500), Mils(220), 80 * kM, 400 * kM, 1, 0, 3, "GND"sv);
    fields.Are("cdn", 2, "cdl", 3 * kM, 6 * kM, 0, 0, 1, 0, 23 * kM, 80 * kM, 1, 0, 0, 0);
    fields.Are("via", "ndn", 1, "ndl", 2, 5, "A/B.C"sv);
    fields.Are("pin", "ndn", 1, "ndl", 1, 5, "A/B.C"sv);
}

} // namespace
