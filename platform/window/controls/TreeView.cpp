/*
 * Draws the tree, tracks its selected node and lets the user edit labels. Qt asks a TreeNode for
 * its text, font and icon through data, and the icon comes from the view's cache of joined
 * pictures. A selection by the user arrives in selectionChanged, which updates `selected` and then
 * calls the handler; Select and LeaveSubtree set `selected` first, so that the same path stays
 * silent. Label edits go through LabelEditor, which leaves both the permission and the storing of
 * the text to the handlers.
 */
#include "window/controls/TreeView.h"

#include "window/NativeWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <unordered_set>
#include <utility>

namespace
{

constexpr int kImageGap = 2;

QPixmap PixmapAt(const CImageList& images, int index)
{
    // A negative index turns into a huge unsigned number, so the one comparison rejects both ends
    // and gives an empty pixmap.
    const auto position = static_cast<std::size_t>(index);
    return position < images.size() ? ToQPixmap(images[position]) : QPixmap();
}

QPixmap SideBySide(const QPixmap& left, const QPixmap& right)
{
    // Two images of 16 by 16 give 34 by 16: 16 + 2 + 16 wide, and as high as the taller one.
    QPixmap both(left.width() + kImageGap + right.width(), std::max(left.height(), right.height()));
    both.fill(Qt::transparent);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + kImageGap, 0, right);
    return both;
}

// Every node is below the null root.
bool IsBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* root)
{
    // Climbs from the node towards the top. A top-level node has a null parent, which is how it
    // matches the null root; a null node is below nothing.
    return node && (node->parent() == root || IsBelow(node->parent(), root));
}

// Those below `parent` that stay, whether or not their own parents are expanded.
void CollectExpanded(const QTreeWidgetItem* parent, const std::unordered_set<const QTreeWidgetItem*>& going,
                     std::vector<QTreeWidgetItem*>& expanded)
{
    for (int index = 0; index < parent->childCount(); ++index)
    {
        QTreeWidgetItem* child = parent->child(index);
        // Skips the whole subtree, since the descendants go with their parent and must not be
        // touched later.
        if (going.contains(child))
            continue;
        if (child->isExpanded())
            expanded.push_back(child);
        CollectExpanded(child, going, expanded);
    }
}

// Joins the items with lines, which most styles leave out.
class BranchLinesStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Calls the common style's drawing directly, past the style that the proxy wraps, because
        // that one does draw the lines.
        if (element == PE_IndicatorBranch)
            QCommonStyle::drawPrimitive(element, option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

TreeNode::TreeNode(TreeItem item) : item(std::move(item))
{
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

QVariant TreeNode::data(int, int role) const
{
    // Null until the node is in a tree, and then there is no icon to give.
    const auto* view = static_cast<const TreeView*>(treeWidget());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(item.text);
    if (role == Qt::DecorationRole && view)
        return view->PictureOf(item);
    if (role == Qt::FontRole && item.bold)
    {
        // Only the weight is set on this font; the delegate takes the rest from the view's font.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

bool TreeNode::operator<(const QTreeWidgetItem& other) const
{
    // Used by sortChildren, so the order follows the ranks that ReorderChildren gives and not the
    // text.
    return rank < static_cast<const TreeNode&>(other).rank;
}

void TreeNode::SetText(const std::string& text)
{
    item.text = text;
    emitDataChanged();
}

class TreeView::LabelEditor : public QStyledItemDelegate
{
public:
    explicit LabelEditor(TreeView& view) : QStyledItemDelegate(&view), view(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& mayEdit = view.handlers.beginLabelEdit;
        // Without an editor Qt starts no edit, so a missing handler means that labels can't be
        // edited.
        return mayEdit && mayEdit(view.NodeAt(index)) ? QStyledItemDelegate::createEditor(parent, option, index)
                                                      : nullptr;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The base version would write to the model. Here the text changes only if the handler
        // sets it.
        if (view.handlers.endLabelEdit)
            view.handlers.endLabelEdit(view.NodeAt(index), static_cast<QLineEdit*>(editor)->text().toStdString());
    }

private:
    TreeView& view;
};

TreeView::TreeView(const CTreeCtrl::Handlers& handlers, QWidget* parent) : QTreeWidget(parent), handlers(handlers)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(SelectedClicked | EditKeyPressed);
    setItemDelegate(new LabelEditor(*this));

    auto* lines = new BranchLinesStyle;
    // setStyle doesn't take ownership, so the view becomes the parent that deletes the style.
    lines->setParent(this);
    setStyle(lines);

    // The column is as wide as the labels in view, so long ones are reached by scrolling rather than cut short.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    // With precision 0 Qt measures just the visible rows, so the width must be worked out again
    // whenever the view scrolls vertically.
    header()->setResizeContentsPrecision(0);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { resizeColumnToContents(0); });

    connect(this, &QTreeWidget::itemDoubleClicked, this, [&handlers] {
        if (handlers.doubleClicked)
            handlers.doubleClicked();
    });
}

void TreeView::SetImageLists(const CImageList& newImages, const CImageList& newStateImages)
{
    images = newImages;
    stateImages = newStateImages;
    // The cached pictures were made from the old lists under the same index pairs.
    pictures.clear();
    const QPixmap image = PixmapAt(images, 0);
    // Leaves room for a state image beside an image, because Qt would shrink a wider picture to
    // the icon size.
    setIconSize(SideBySide(image, image).size());
}

QIcon TreeView::PictureOf(const TreeItem& item) const
{
    const auto [entry, isNew] = pictures.try_emplace({item.image, item.stateImage});
    if (isNew)
    {
        QPixmap picture = PixmapAt(images, item.image);
        if (item.stateImage != 0)
            picture = SideBySide(PixmapAt(stateImages, item.stateImage), picture);
        entry->second.addPixmap(picture);
        // The colours carry meaning, so the highlight must not tint them.
        entry->second.addPixmap(picture, QIcon::Selected);
    }
    return entry->second;
}

void TreeView::Select(TreeNode* node)
{
    // Set before the current item changes, so selectionChanged finds nothing new and doesn't
    // report a choice that the user didn't make.
    selected = node;
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(node);
}

void TreeView::LeaveSubtree(const TreeNode* root, bool withRoot)
{
    // The selected node and Qt's current item are tested apart, as they can differ, for instance
    // after LeaveSubtree has cleared the current item.
    const auto goes = [&](const QTreeWidgetItem* node) { return IsBelow(node, root) || (withRoot && node == root); };
    if (goes(selected))
        selected = nullptr;
    if (goes(currentItem()))
        selectionModel()->clear();
}

void TreeView::DeleteNodes(const std::vector<TreeNode*>& nodes)
{
    if (nodes.empty())
        return;
    const std::unordered_set<const QTreeWidgetItem*> going(nodes.begin(), nodes.end());
    std::vector<QTreeWidgetItem*> expanded;
    // Must run before collapseAll, which wipes out the very state that is collected here.
    CollectExpanded(invisibleRootItem(), going, expanded);

    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());

    for (const TreeNode* node : nodes)
        LeaveSubtree(node, true);
    collapseAll();
    qDeleteAll(nodes);
    for (QTreeWidgetItem* node : expanded)
        node->setExpanded(true);
    // The layout has to be done at once: until then the scroll bars lack their final range and
    // would cut off the restored values.
    executeDelayedItemsLayout();
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
}

void TreeView::resizeEvent(QResizeEvent* event)
{
    // Makes the column at least as wide as the view, even when the labels are short.
    header()->setMinimumSectionSize(viewport()->width());
    QTreeWidget::resizeEvent(event);
}

void TreeView::selectionChanged(const QItemSelection& now, const QItemSelection& before)
{
    QTreeWidget::selectionChanged(now, before);
    // An empty `now` means that the highlight was just removed, which leaves the selected node as
    // it was.
    TreeNode* chosen = now.isEmpty() ? selected : NodeAt(now.first().topLeft());
    if (chosen == selected)
        return;
    // Updated before the call, so a handler that asks for the selected item gets the new one.
    TreeNode* previous = std::exchange(selected, chosen);
    if (handlers.selChanged)
        handlers.selChanged(previous, chosen);
}

// The user can select another item, but never none.
QItemSelectionModel::SelectionFlags TreeView::selectionCommand(const QModelIndex& index, const QEvent*) const
{
    // A click on empty space has an invalid index and changes nothing; on an item, the selection
    // is replaced whatever keys are held.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}
