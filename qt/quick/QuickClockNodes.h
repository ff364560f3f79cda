// QuickClockNodes.h - the Qt Quick clock's drawing as scene graph nodes.
//
// The face is drawn by VectorFace.h, in parts that are kept as textures:
//
//   the dial      the rim, ticks, numerals and focus ring; drawn again only
//                 when the size, the device pixel ratio, the palette, the
//                 enabled state, the focus or the numerals change
//   three fingers each drawn once, upright, into a small texture and turned
//                 to its angle by a transform node: a change of time moves
//                 them and rasterises nothing. Linear filtering over a
//                 transparent border keeps their edges antialiased at any
//                 angle and ratio.
//   the hub       over the fingers
//   the am/pm mark over the fingers, so that none covers it, where
//                 VectorFace::MarkRect() puts it; drawn again when the half
//                 of the day changes, and left out where the face is too
//                 small for it to be read (VectorFace::MarkShown())
//
// Every texture is drawn at the window's device pixel ratio, except that no
// texture is drawn larger than kMaxFacePixels across the face: past that
// size the pictures are drawn at that resolution and enlarged, so that the
// memory the clock takes is bounded at any item size.
#ifndef DORVANE_QUICK_CLOCK_NODES_H
#define DORVANE_QUICK_CLOCK_NODES_H

#include "VectorFace.h"

#include <QPalette>
#include <QRectF>
#include <QSGNode>
#include <QSGTransformNode>

class QQuickWindow;
class QSGImageNode;

// Device pixels across the face's square at most.
inline constexpr int kMaxFacePixels = 2048;

// A transform node that never moves: the software renderer keeps the
// item's transform for the fingers' own transform nodes only below a node
// of a kind it follows, such as a transform node.
class QuickClockNode : public QSGTransformNode {
public:
	QuickClockNode();
	~QuickClockNode() override;

	// Brings the nodes to `state` in `bounds` (the item's rectangle), in
	// `palette`, for `window` at device pixel ratio `ratio`.
	void Update(QQuickWindow* window, const QRectF& bounds, qreal ratio,
	            const VectorFace::State& state, const QPalette& palette);

	// The size in pixels of the dial's texture, for the tests.
	QSize DialPixels() const { return fDialPixels; }

private:
	void Attach();

	// A texture drawn from a key: drawn again when the key changes.
	struct Layer {
		QSGImageNode* image = nullptr;
		QByteArray key;
	};
	struct Finger {
		VectorFace::Finger finger = VectorFace::Finger::None;
		QSGTransformNode* turn = nullptr;
		Layer layer;
	};

	Layer fDial;
	Finger fFingers[3];
	Layer fHub;
	Layer fMark;
	QSize fDialPixels;
};

#endif // DORVANE_QUICK_CLOCK_NODES_H
