#pragma once

#include "support/LoadedBoard.h"
#include "support/OpenModule.h"
#include "ui/manager/DRCManagerDlg.h"
#include "ui/manager/ManagerTemplate.h"
#include "user/Grid.h"
#include "user/Tree.h"
#include "user/User.h"
#include "window/Application.h"

#include <gmock/gmock.h>

// The DRC Manager window on a board with the signal nets N2 (100 MHz), N10 and LONE. The chip U1 has the supply pins
// 1 and 7 (GND), 8 (3.3 V) and 9 (12 V); its model gives pin 2 (N2) references on both sides, pin 3 (N10) a low one,
// and pin 10 (N10) none. U2 has one supply pin, and U3, on LONE, only its signal pin.
class EditorFixture : public testing::Test
{
protected:
    using Texts = std::vector<std::string>;

    EditorFixture();

    static user::TreePath PathTo(const ODB_DRCRule& rule);
    const CRuleTree& Tree();

    // Opens the rule's property dialog from the window, and closes it with the button after the action.
    void Edit(const ODB_DRCRule& rule, int button, const std::function<void(CDialog&)>& action);

    CApplication application{APP_INTERACTIVE};
    OpenModule module;
    CDRCManagerDlg window{module.manager};
};

// As "low pins / high pins", with " confirmed" where the user has; "none" for a pin without a reference.
std::string ReferenceOf(const ODB_DRCRule& rule, const std::string& pin);
