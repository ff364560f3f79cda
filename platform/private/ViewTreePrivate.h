// ViewTreePrivate.h - what ViewTree.cpp provides to the other kits: the
// tree of views in a window and its geometry.
#ifndef DORVANE_VIEW_TREE_PRIVATE_H
#define DORVANE_VIEW_TREE_PRIVATE_H

#include <View.h>
#include <Window.h>

#include <QPointF>
#include <QRectF>

#include <vector>

namespace platform_internal {

// The child list of a view or a window: the index'th child, or null when
// out of range; the first view named `name` among the children and their
// descendants, depth first, or null.
BView* ChildAt(const std::vector<BView*>& children, int32 index);
BView* FindView(const std::vector<BView*>& children, const char* name);

// Attaching calls AttachedToWindow() down the tree, detaching
// DetachedFromWindow() and lets the window forget the views.
void AttachTree(BView* view, BWindow* window, BView* parent);
void DetachTree(BView* view);
QPointF ViewOffset(const BView* view); // own (0, 0) in window coordinates
QRectF VisibleRect(const BView* view); // window coordinates
// A point in window coordinates in the view's own.
BPoint ToLocal(const BView* view, QPointF windowPos);
bool Shown(const BView* view); // neither it nor an ancestor hidden
BView* HitTest(BWindow* window, QPointF windowPos);
// Any change of any view's geometry bumps the generation.
void BumpGeometry();
uint64 GeometryGeneration();

} // namespace platform_internal

#endif // DORVANE_VIEW_TREE_PRIVATE_H
