#pragma once

#include "window/Wnd.h"
#include "window/drawing/Image.h"

#include <functional>
#include <vector>

class TreeNode;

// An item of a tree. As a parent, null stands for the top level.
using HTREEITEM = TreeNode*;

enum eTreeInsertPlace
{
    TVI_FIRST,
    TVI_LAST
};

struct TreeItem
{
    std::string text;
    int image = 0;
    // Drawn before the image; 0 stands for none.
    int stateImage = 0;
    bool bold = false;
    void* data = nullptr;
};

// A tree in which at most one item is selected.
class CTreeCtrl : public CWnd
{
public:
    struct Handlers
    {
        // Hears of the user's choices only. `previous` may be null.
        std::function<void(HTREEITEM previous, HTREEITEM selected)> selChanged;
        std::function<void()> doubleClicked;
        // Whether the user may edit this label, with F2 or a click on the selected item.
        std::function<bool(HTREEITEM item)> beginLabelEdit;
        // The label stays as it was unless this sets it. Not called for a cancelled edit.
        std::function<void(HTREEITEM item, const std::string& text)> endLabelEdit;
    };

    ~CTreeCtrl() override;

    void SetHandlers(Handlers newHandlers) { handlers = std::move(newHandlers); }
    // All images have one size.
    void SetImageLists(const CImageList& images, const CImageList& stateImages);

    HTREEITEM InsertItem(HTREEITEM parent, const TreeItem& item, eTreeInsertPlace place);
    // With its descendants. When the selected item goes, nothing is selected.
    void DeleteItem(HTREEITEM item);
    // As DeleteItem for each, in far less time where many items are expanded. None may be below another.
    void DeleteItems(const std::vector<HTREEITEM>& items);
    void DeleteChildren(HTREEITEM parent);

    const TreeItem& GetItem(HTREEITEM item) const;
    void SetItemText(HTREEITEM item, const std::string& text);
    void SetItemImages(HTREEITEM item, int image, int stateImage);

    std::vector<HTREEITEM> GetChildItems(HTREEITEM parent) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;

    // Puts the children in the given order, which lists each of them once. What is expanded or selected stays so.
    void ReorderChildren(HTREEITEM parent, const std::vector<HTREEITEM>& order);

    HTREEITEM GetSelectedItem() const;
    // Also brings the item into view.
    void SelectItem(HTREEITEM item);
    // The selected item is no longer drawn as such, but stays selected.
    void ClearHighlight();
    void Expand(HTREEITEM item);

protected:
    void CreateControl(CWnd& dialog, const ControlTemplate& entry) override;

private:
    Handlers handlers;
};
