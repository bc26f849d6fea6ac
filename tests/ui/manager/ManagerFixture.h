#pragma once

#include "support/LoadedBoard.h"
#include "support/OpenModule.h"
#include "ui/manager/DRCManagerDlg.h"
#include "ui/manager/ManagerTemplate.h"
#include "user/Tree.h"
#include "user/User.h"
#include "window/Application.h"

#include <gmock/gmock.h>

// The DRC Manager window on a board whose ground plane has a slot. The nets CLK and D1 cross it; ADDR, D0 and
// addr2 do not. D1 and D0 are the class Bus, and ADDR is the class Aux.
class ManagerFixture : public testing::Test
{
protected:
    using Labels = std::vector<std::string>;

    ManagerFixture();

    // A Cross Area rule. Like findings, it is to be added before the window is shown.
    ODB_DRCRule AddRule(const std::string& name, const Labels& nets = {}, const Labels& netClasses = {}) const;
    // An empty name stands for no net, or no class.
    static ODB_DRCError AddError(const ODB_DRCRule& rule, const std::string& text, const std::string& net,
                                 const std::string& netClass = "");
    static void AddValidationError(const ODB_DRCRule& rule, const std::string& text, const std::string& net = "");

    // The way to an item under the Cross Area template.
    static user::TreePath Under(const Labels& labels);

    void Show() { window.ShowModeless(); }
    const CRuleTree& Tree() const { return *window.GetDlgItem<CRuleTree>(IDC_RULE_TREE); }
    void Click(int id) const { user::Click(window, id); }
    void Select(const user::TreePath& path) const { user::ClickItem(Tree(), path); }
    void ChooseHierarchy(const std::string& entry) const { user::Choose(window, IDC_HIERARCHY, entry); }

    Labels Children(const user::TreePath& path) const { return user::LabelsUnder(Tree(), path); }
    user::TreePath Selected() const { return user::SelectedPath(Tree()); }
    int ImageOf(const user::TreePath& path) const { return ItemAt(path).image; }
    int StateOf(const user::TreePath& path) const { return ItemAt(path).stateImage; }
    // The captions of the right-hand column from the top, those of disabled buttons in brackets.
    Labels Buttons() const;

    CApplication application{APP_INTERACTIVE};
    OpenModule module;
    CDRCManagerDlg window{module.manager};

private:
    TreeItem ItemAt(const user::TreePath& path) const;
};
