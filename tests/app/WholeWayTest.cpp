/*
 * Drives the user interface as a person would: it clones a rule, gives it nets, parameters and
 * reference pins, runs it and checks the finding in the tree and the view. A second host is then
 * opened on the same folder and must show the same without a new run. Of what the first host
 * makes, only the rules file in that folder reaches the second. Functions that take a CDialog are
 * set to act before the click that opens their dialog.
 */
#include "app/files/BoardFile.h"
#include "app/program/Module.h"
#include "app/view/BoardWindow.h"
#include "support/TemporaryFolder.h"
#include "ui/editors/ReferenceDlg.h"
#include "ui/editors/pins/PowerReferencePinDlg.h"
#include "ui/manager/ManagerTemplate.h"
#include "ui/nets/PopulateDlg.h"
#include "user/Grid.h"
#include "user/Tree.h"
#include "user/User.h"
#include "window/Application.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using user::RowWith;
using user::ShownTexts;
using PinMapGrid = CGXPowerPinMapGrid;

constexpr const char* kError = "Not all signal reference layers are correctly decoupled";

const user::TreePath kTemplate = {"Plane Checks", "Proper Reference"};

// Without labels this is the path of the cloned rule itself; with CLK_OUT as the only label it is
// Plane Checks, Proper Reference, Proper Reference (2), CLK_OUT.
user::TreePath UnderRule(const user::TreePath& labels = {})
{
    user::TreePath path = kTemplate;
    path.push_back("Proper Reference (2)");
    path.insert(path.end(), labels.begin(), labels.end());
    return path;
}

// The module's own classes are hidden in its library, so its controls are taken for what they are to the platform.
CGXGridWnd& GridOf(const CDialog& dialog, int id)
{
    return *dialog.GetDlgItem<CGXGridWnd>(id);
}

// One start of the host on the example board, with the module's library and a rules file of its own.
class RunningHost
{
public:
    explicit RunningHost(const TemporaryFolder& folder)
        : commandLine{EXAMPLES_FOLDER "/example.board.json", folder.Path("rules.json"), EXAMPLES_FOLDER "/preferences"}
    {
        view.show();
    }

    const CTreeCtrl& Tree() const { return *manager.GetDlgItem<CTreeCtrl>(IDC_RULE_TREE); }
    QPointF CentreOfView() { return view.GetCanvas().GetViewport().centre; }
    void Click(int id) const { user::Click(manager, id); }

    void ClickToOpen(int id, std::function<void(CDialog&)> action) const
    {
        const auto opened = user::WhenDialogOpens(std::move(action));
        Click(id);
    }

private:
    // Members are built in this order and each is handed earlier ones, so moving a line up could
    // pass on something not yet built. They are destroyed in reverse, the module before the view
    // and the storage it was given.
    const CommandLine commandLine;
    const Board board = ReadBoardFile(commandLine.boardFile);
    RulesFileStorage storage{board, commandLine.rulesFile, [](const std::string& error) { ADD_FAILURE() << error; }};
    BoardWindow view{board, storage, [] {}};
    Module module{commandLine, storage, view};
    CDialog& manager = *module.OpenManagerWindow();
};

void ChooseClockNets(CDialog& dialog)
{
    CGXGridWnd& available = GridOf(dialog, CDRCPopulateDlg::IDC_AVAILABLE_NETS);
    const ROWCOL name = CGXClassNetGrid::COLUMN_NAME;
    user::ClickCell(available, RowWith(available, name, "CLK_MEM"), name);
    // Control adds this row to the selection; a plain click would leave only the second net to be
    // moved.
    user::ClickCell(available, RowWith(available, name, "CLK_OUT"), name, Qt::ControlModifier);
    user::Click(dialog, CDRCPopulateDlg::IDC_TO_SELECTED);
    user::Click(dialog, IDOK);
}

void AddLowPin47(CDialog& dialog)
{
    CGXGridWnd& available = GridOf(dialog, CPowerReferencePinDlg::IDC_AVAILABLE_PINS);
    user::ClickCellButton(available, RowWith(available, CGXPowerPinGrid::COLUMN_PIN, "47"),
                          CGXPowerPinGrid::COLUMN_LEFT_ARROW);
    user::SaveScreenshot(dialog, "example-reference-pins");
    user::Click(dialog, IDOK);
}

void SetParametersAndPins(CDialog& dialog)
{
    user::EnterInCell(GridOf(dialog, CDRCRuleParamDlg::IDC_PARAM_GRID), 1, CGXParamGrid::COLUMN_VALUE, "2");

    user::Click(dialog, CDRCRuleReferenceDlg::IDC_INCOMPLETE_ONLY);
    CGXGridWnd& map = GridOf(dialog, CDRCRuleReferenceDlg::IDC_PIN_MAP);
    // Has to be set before the click below, which opens the pin dialog while this one is still
    // open.
    const auto assigned = user::WhenDialogOpens(AddLowPin47);
    user::ClickCellButton(map, RowWith(map, PinMapGrid::COLUMN_PIN, "U1.38"), PinMapGrid::COLUMN_PIN);
    user::SaveScreenshot(dialog, "example-properties");
    user::Click(dialog, IDOK);
}

void ExpectParametersAndPins(CDialog& dialog)
{
    // Only the first value was entered by SetParametersAndPins; the other four are those it left
    // alone.
    EXPECT_THAT(ShownTexts(GridOf(dialog, CDRCRuleParamDlg::IDC_PARAM_GRID), CGXParamGrid::COLUMN_VALUE),
                ElementsAre("2", "1.5", "0.75", "15", "7.5"));

    user::Click(dialog, CDRCRuleReferenceDlg::IDC_INCOMPLETE_ONLY);
    const CGXGridWnd& map = GridOf(dialog, CDRCRuleReferenceDlg::IDC_PIN_MAP);
    const ROWCOL row = RowWith(map, PinMapGrid::COLUMN_PIN, "U1.38");
    EXPECT_EQ(map.GetValue(row, PinMapGrid::COLUMN_LOW_PINS), "40, 47");
    EXPECT_EQ(map.GetValue(row, PinMapGrid::COLUMN_HIGH_PINS), "42");
    EXPECT_EQ(map.GetValue(row, PinMapGrid::COLUMN_CONFIRMED), kChecked);
    // Cancelled, so that looking leaves the rule as it was.
    user::Click(dialog, IDCANCEL);
}

// CLK_OUT changes its reference plane at a via that has no capacitor near it.
void ExpectAndPanToTheError(RunningHost& host)
{
    EXPECT_THAT(user::LabelsUnder(host.Tree(), UnderRule()), ElementsAre("CLK_MEM", "CLK_OUT"));
    EXPECT_THAT(user::LabelsUnder(host.Tree(), UnderRule({"CLK_MEM"})), IsEmpty());
    EXPECT_THAT(user::LabelsUnder(host.Tree(), UnderRule({"CLK_OUT"})), ElementsAre(kError));

    // The finding must be the chosen item before the pan button is pressed, as the button itself
    // names no place.
    user::ClickItem(host.Tree(), UnderRule({"CLK_OUT", kError}));
    host.Click(IDC_PAN_VIEW);
    EXPECT_NEAR(host.CentreOfView().x(), 50, 1);
    EXPECT_NEAR(host.CentreOfView().y(), 50.5, 1);
}

TEST(WholeWay, ARuleIsMadeAndRunOnTheExampleAndIsAllThereAtTheNextStart)
{
    const CApplication application(APP_INTERACTIVE);
    // Outlives both hosts, as it holds the rules file that one leaves for the other.
    const TemporaryFolder folder;
    {
        // The block ends this host before the second is built, so the second starts from the file
        // and not beside a living host.
        RunningHost first(folder);
        user::ClickItem(first.Tree(), kTemplate);
        first.Click(IDC_ADD_CLONE);
        first.ClickToOpen(IDC_POPULATE, ChooseClockNets);
        first.ClickToOpen(IDC_PROPERTIES, SetParametersAndPins);
        first.Click(IDC_RUN);
        ExpectAndPanToTheError(first);
        first.Click(IDOK);
    }

    RunningHost second(folder);
    // IDC_RUN is not clicked here: the finding has to come from the stored rule.
    ExpectAndPanToTheError(second);
    user::ClickItem(second.Tree(), UnderRule());
    second.ClickToOpen(IDC_PROPERTIES, ExpectParametersAndPins);
}

} // namespace
