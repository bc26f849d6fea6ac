/*
 * Sets up the board, rules and findings that the window tests share, and reads the window back as
 * labels, captions and image numbers. Rules and findings go in through the module before the
 * window is shown; items are then looked up by their label path.
 */
#include "ui/manager/ManagerFixture.h"

#include "support/BoardBuilder.h"
#include "verify/Findings.h"

namespace
{

// The cutout spans x 28 to 32 and y 5 to 45. Routes run from x 5 to 55, so those at y 22 and 28
// (CLK, D1) cross it, while those at y 60, 65 and 70 pass beyond its end. Moving a route changes
// which nets fail in the tests.
Board SlottedBoard()
{
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .Area("GND", "Bottom", Rectangle({0, 0}, {60, 80}), {Rectangle({28, 5}, {32, 45})})
        .Route("CLK", "Top", {{5, 22}, {55, 22}})
        .Route("addr2", "Top", {{5, 70}, {55, 70}})
        .Route("D1", "Top", {{5, 28}, {55, 28}})
        .Route("D0", "Top", {{5, 60}, {55, 60}})
        .Route("ADDR", "Top", {{5, 65}, {55, 65}})
        .NetClass("Bus", {"D1", "D0"})
        .NetClass("Aux", {"ADDR"});
}

RuleNet SubjectNamed(const std::string& net, const std::string& netClass)
{
    return {net.empty() ? ODB_DRCNet() : NetNamed(net), netClass.empty() ? ODB_DRCNetClass() : NetClassNamed(netClass)};
}

} // namespace

ManagerFixture::ManagerFixture() : module(SlottedBoard()) {}

ODB_DRCRule ManagerFixture::AddRule(const std::string& name, const Labels& nets, const Labels& netClasses) const
{
    const ODB_DRCRule rule = module.AddRule(DRCRULE_CROSS_AREA, nets, netClasses);
    rule.SetName(name);
    return rule;
}

ODB_DRCError ManagerFixture::AddError(const ODB_DRCRule& rule, const std::string& text, const std::string& net,
                                      const std::string& netClass)
{
    const auto error = MakeFinding<ODB_DRCError>(DRCERR_AREA_CUTOUT, text, SubjectNamed(net, netClass));
    rule.AddError(error);
    return error;
}

void ManagerFixture::AddValidationError(const ODB_DRCRule& rule, const std::string& text, const std::string& net)
{
    rule.AddValidationError(MakeFinding<ODB_DRCValidationError>(DRCVAL_UNROUTED, text, SubjectNamed(net, "")));
}

// Holds only for the Group/Template hierarchy, where group and template are the two top levels.
user::TreePath ManagerFixture::Under(const Labels& labels)
{
    user::TreePath path = {"Simple Geometry Checks", "Cross Area"};
    path.insert(path.end(), labels.begin(), labels.end());
    return path;
}

ManagerFixture::Labels ManagerFixture::Buttons() const
{
    Labels captions;
    // Tests compare the captions in order, so this list must follow the column from top to bottom.
    for (const int id :
         {IDC_PAN_VIEW, IDC_ENABLE, IDC_DISABLE, IDC_PROPERTIES, IDC_DELETE, IDC_ADD_CLONE, IDC_POPULATE})
    {
        const CWnd& button = *window.GetDlgItem(id);
        if (button.IsWindowVisible())
            captions.push_back(button.IsWindowEnabled() ? button.GetWindowText() : "(" + button.GetWindowText() + ")");
    }
    return captions;
}

TreeItem ManagerFixture::ItemAt(const user::TreePath& path) const
{
    HTREEITEM item = user::FindItem(Tree(), path);
    // The expectation does not end the test, so a missing item yields -1 for both images instead
    // of a null access.
    EXPECT_NE(item, nullptr) << "No item " << testing::PrintToString(path);
    return item ? Tree().GetItem(item) : TreeItem{.image = -1, .stateImage = -1};
}
