/*
 * Times the net dialog of a rule on a board of 5,000 nets, from construction to close. UseDialog
 * makes the board, module and rule once, outside the timed loop, and each pass opens a new dialog
 * on that same rule. The act function decides what happens while it is open, and a click on Cancel
 * then ends it.
 */
#include "drc/DRCApp.h"
#include "support/BoardBuilder.h"
#include "support/OpenModule.h"
#include "ui/nets/PopulateDlg.h"
#include "user/Grid.h"
#include "user/User.h"
#include "window/Application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

constexpr int kNetCount = 5000;
constexpr int kNetsPerClass = 50;

// Every net is in a class and in a pair.
Board ManyNets()
{
    BoardBuilder builder = BoardBuilder::TwoLayers();
    std::vector<std::string> members;
    for (int pair = 0; pair < kNetCount / 2; ++pair)
    {
        members.insert(members.end(), {Format("LANE%d_P", pair), Format("LANE%d_N", pair)});
        builder.Pair(members.end()[-2], members.back());
        // 25 pairs fill a class, so the first is "Bus 24", after the pair that completes it. 5,000
        // divides by 50, so no net is left without a class. The exchange empties members for the
        // next one.
        if (members.size() == kNetsPerClass)
            builder.NetClass(Format("Bus %d", pair), std::exchange(members, {}));
    }
    return builder;
}

// From the making of the dialog to its end, painting included.
void UseDialog(benchmark::State& state, void (*act)(CDialog&))
{
    const CApplication application(APP_INTERACTIVE);
    const OpenModule module(ManyNets());
    const ODB_DRCRule rule = module.AddRule(DRCRULE_CROSS_AREA);
    for ([[maybe_unused]] auto _ : state)
    {
        // Has to be in place before DoModal, which does not return until the dialog ends.
        const auto opens = user::WhenDialogOpens([&](CDialog& dialog) {
            act(dialog);
            user::Click(dialog, IDCANCEL);
        });
        CDRCPopulateDlg(rule).DoModal();
    }
}

void Look(CDialog&)
{
    user::Wait();
}

void SortAndMoveAll(CDialog& dialog)
{
    auto& list = *dialog.GetDlgItem<CGXClassNetGrid>(CDRCPopulateDlg::IDC_AVAILABLE_NETS);
    user::Choose(dialog, CDRCPopulateDlg::IDC_NET_SORT, "Electrical Nets");
    user::DragOverRows(list, 1, list.GetRowCount(), CGXClassNetGrid::COLUMN_NAME);
    user::Click(dialog, CDRCPopulateDlg::IDC_TO_SELECTED);
    // A move that leaves nets behind would give a time for less work, so it stops the program.
    if (list.GetRowCount() != 0)
        std::abort();
}

} // namespace

BENCHMARK_CAPTURE(UseDialog, Open, Look)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UseDialog, SortAndMoveAll, SortAndMoveAll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The 0 keeps a platform that the environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    CDRCApp application;
    const CModuleStartup startup(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
