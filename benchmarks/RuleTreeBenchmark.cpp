// The DRC Manager window with 5,000 nets in one rule and 10,000 findings, laid out and painted.

#include "support/BoardBuilder.h"
#include "support/OpenModule.h"
#include "ui/manager/DRCManagerDlg.h"
#include "ui/manager/ManagerTemplate.h"
#include "user/User.h"
#include "verify/Findings.h"
#include "window/Application.h"

#include <benchmark/benchmark.h>

namespace
{

constexpr int kNetCount = 5000;
constexpr int kFindingsPerNet = 2;

Board ManyNets()
{
    // Coprime to the count, so the names come in no order.
    constexpr int kStride = 1237;
    BoardBuilder builder = BoardBuilder::TwoLayers();
    // With no common factor, the products modulo 5,000 give each number from 0 to 4,999 once: N0,
    // N1237, N2474, N3711, N4948, N1185. The largest product, 4,999 * 1,237, still fits an int.
    for (int net = 0; net < kNetCount; ++net)
        builder.Net(Format("N%d", net * kStride % kNetCount));
    return builder;
}

struct LargeTree
{
    LargeTree()
    {
        for (const ODB_DRCNet& net : All<ODB_DRCNet>())
            rule.IncludeNet(net);
        window.ShowModeless();
        tree = window.GetDlgItem<CRuleTree>(IDC_RULE_TREE);
        ReportFindings();
    }

    // As a run does.
    void ReportFindings()
    {
        // The rule and the window are told separately, here and for each finding below, because no
        // engine runs that would call the window as its listener.
        rule.ClearErrors();
        window.OnFindingsCleared(rule);
        for (const ODB_DRCNet& net : NetsOf(rule))
        {
            for (int count = 0; count < kFindingsPerNet; ++count)
            {
                const auto error = MakeFinding<ODB_DRCError>(DRCERR_AREA_GAP, "Path crosses a gap", {net});
                rule.AddError(error);
                window.OnErrorAdded(error);
            }
        }
        rule.SetDone(true);
    }

    // The order of these members matters: each is built from, or needs, the ones above it, and
    // they are destroyed in reverse, the window before the module.
    CApplication application{APP_BATCH};
    OpenModule module{ManyNets()};
    ODB_DRCRule rule = module.AddRule(DRCRULE_CROSS_AREA);
    CDRCManagerDlg window{module.manager};
    // Set in the constructor, once the window has been shown.
    CRuleTree* tree = nullptr;
};

// As the user does with the tree's expand-all key on each top-level item.
void ExpandAll(CTreeCtrl& tree, HTREEITEM parent = nullptr)
{
    // A null parent stands for the root, so the default call starts at the top-level items.
    for (HTREEITEM child : tree.GetChildItems(parent))
    {
        tree.Expand(child);
        ExpandAll(tree, child);
    }
}

void Build(benchmark::State& state, eHierarchy hierarchy)
{
    // Made outside the loop, so only the rebuild and the painting that follows are timed, with all
    // 10,000 findings present.
    LargeTree large;
    for ([[maybe_unused]] auto pass : state)
    {
        large.tree->Rebuild(hierarchy);
        user::Wait();
    }
}

void RunAndRefresh(benchmark::State& state, eHierarchy hierarchy, bool expanded)
{
    LargeTree large;
    large.tree->Rebuild(hierarchy);
    if (expanded)
        ExpandAll(*large.tree);
    // Needs the Rebuild above, since the result of FindItem is used unchecked. The selection is on
    // a finding that the first pass clears.
    large.tree->SelectItem(large.tree->FindItem(RuleTreeItem::Of(*ErrorsOf(large.rule).begin()))->item);
    // Handles what the setup left pending, so that the first pass is not charged for it.
    user::Wait();
    for ([[maybe_unused]] auto pass : state)
    {
        large.ReportFindings();
        // States and order are refreshed in the existing tree after the findings are replaced; no
        // pass calls Rebuild.
        large.tree->UpdateItemStates();
        large.tree->SortNetItems();
        user::Wait();
    }
}

BENCHMARK_CAPTURE(Build, GroupTemplate, HIERARCHY_GROUP_TEMPLATE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build, ClassNet, HIERARCHY_CLASS_NET)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAndRefresh, GroupTemplate, HIERARCHY_GROUP_TEMPLATE, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAndRefresh, ClassNet, HIERARCHY_CLASS_NET, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAndRefresh, GroupTemplateExpanded, HIERARCHY_GROUP_TEMPLATE, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunAndRefresh, ClassNetExpanded, HIERARCHY_CLASS_NET, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
