/*
 * Describes the rule manager window as data: its title and size, then one entry per control with
 * an id, a kind, a text and a rectangle. The ids come from the header's enumeration, and through
 * them other code reaches the controls.
 */
#include "ui/manager/ManagerTemplate.h"

DialogTemplate ManagerTemplate()
{
    // Rectangles read left, top, width, height, in the units of the window size above them. The
    // tree ends at 7 + 218 = 225, so the column of buttons that starts at 232 stays clear of it;
    // widening the tree means moving that column.
    return {"DRC Manager",
            {315, 334},
            {{IDC_RULE_TREE, CONTROL_TREE, "", {7, 3, 218, 292}},
             {IDC_HIERARCHY_LABEL, CONTROL_LABEL, "Display Hierarchy", {249, 9, 58, 11}},
             {IDC_HIERARCHY, CONTROL_COMBO_BOX, "", {231, 22, 76, 33}},
             {IDC_PAN_VIEW, CONTROL_BUTTON, "Pan View", {232, 52, 71, 14}},
             {IDC_ENABLE, CONTROL_BUTTON, "Enable", {232, 78, 71, 14}},
             {IDC_DISABLE, CONTROL_BUTTON, "Disable", {232, 98, 71, 14}},
             {IDC_PROPERTIES, CONTROL_BUTTON, "Properties", {232, 118, 71, 14}},
             {IDC_DELETE, CONTROL_BUTTON, "Delete", {232, 146, 71, 14}},
             {IDC_ADD_CLONE, CONTROL_BUTTON, "Add/Clone", {232, 165, 71, 14}},
             {IDC_POPULATE, CONTROL_BUTTON, "Populate with Nets", {232, 184, 71, 14}},
             {IDC_VALIDATE, CONTROL_BUTTON, "Validate", {257, 247, 50, 14}},
             {IDC_RUN, CONTROL_BUTTON, "Run", {257, 268, 50, 14}},
             {IDOK, CONTROL_DEFAULT_BUTTON, "OK", {257, 297, 50, 14}},
             {IDC_SORT_LABEL, CONTROL_LABEL, "Sort nets", {100, 304, 37, 10}},
             {IDC_SORT, CONTROL_SORTED_COMBO_BOX, "", {86, 314, 69, 32}},
             {IDC_PREFERENCES, CONTROL_DEFAULT_BUTTON, "DRC Preferences", {174, 313, 71, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {257, 313, 50, 14}}}};
}
