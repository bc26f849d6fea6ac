/*
 * Numbers the controls of the rule manager window, so that the layout and the code handling the
 * controls name each one by the same id.
 */
#pragma once

#include "window/dialogs/DialogTemplate.h"

// The controls of the DRC Manager window.
enum eManagerControl
{
    IDC_RUN = 3,
    IDC_VALIDATE = 4,
    IDC_ADD_CLONE = 5,
    IDC_DELETE = 6,
    IDC_ENABLE = 7,
    IDC_DISABLE = 8,
    IDC_PROPERTIES = 9,
    IDC_PAN_VIEW = 10,
    IDC_POPULATE = 11,
    IDC_PREFERENCES = 12,
    IDC_RULE_TREE = 1000,
    IDC_HIERARCHY = 1001,
    IDC_SORT = 1003,
    IDC_HIERARCHY_LABEL = 1027,
    IDC_SORT_LABEL = 1028
};

DialogTemplate ManagerTemplate();
