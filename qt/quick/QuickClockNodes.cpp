#include "QuickClockNodes.h"

#include <QDataStream>
#include <QImage>
#include <QMatrix4x4>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <algorithm>
#include <cmath>

namespace {

// A texture's key: the values it was drawn from.
template <class... Values>
QByteArray KeyOf(const Values&... values)
{
	QByteArray key;
	QDataStream out(&key, QIODevice::WriteOnly);
	(out << ... << values);
	return key;
}

// A transparent image covering `area` at `scale` device pixels a unit, and
// the rectangle it covers: `area` grown to whole device pixels, so that a
// picture drawn at the device's resolution is shown unresampled.
struct Canvas {
	QImage image;
	QRectF rect;
	double scale = 1;
};

// A painter on the canvas that draws in the item's units, from `origin`
// (in the canvas's units) at its top left. The scale is the painter's, not
// the image's device pixel ratio, which QPainter does not take below 1.
void Begin(QPainter& p, Canvas& c, QPointF origin)
{
	p.begin(&c.image);
	p.scale(c.scale, c.scale);
	p.translate(-origin);
}

Canvas CanvasFor(const QRectF& area, double scale)
{
	const double left = std::floor(area.left() * scale);
	const double top = std::floor(area.top() * scale);
	const QSize pixels(std::max(1, int(std::ceil(area.right() * scale) - left)),
	                   std::max(1, int(std::ceil(area.bottom() * scale) - top)));
	Canvas c;
	c.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
	c.image.fill(Qt::transparent);
	c.scale = scale;
	c.rect = QRectF(left / scale, top / scale, pixels.width() / scale, pixels.height() / scale);
	return c;
}

void Show(QQuickWindow* window, QSGImageNode* node, const Canvas& canvas)
{
	node->setTexture(
	    window->createTextureFromImage(canvas.image, QQuickWindow::TextureHasAlphaChannel));
	node->setRect(canvas.rect);
	node->setSourceRect(QRectF(QPointF(0, 0), canvas.image.size()));
	node->setFiltering(QSGTexture::Linear);
}

QSGImageNode* NewImage(QQuickWindow* window)
{
	QSGImageNode* node = window->createImageNode();
	node->setOwnsTexture(true);
	node->setFiltering(QSGTexture::Linear);
	return node;
}

quint32 Rgba(const QColor& c)
{
	return c.rgba();
}

} // namespace

QuickClockNode::QuickClockNode()
{
	fFingers[0].finger = VectorFace::Finger::Hour;
	fFingers[1].finger = VectorFace::Finger::Minute;
	fFingers[2].finger = VectorFace::Finger::Second;
}

void QuickClockNode::Update(QQuickWindow* window, const QRectF& bounds, qreal ratio,
                            const VectorFace::State& state, const QPalette& palette)
{
	if (fDial.image == nullptr) {
		// Joined to the tree once they have their textures (Attach()): a
		// renderer may look at an image node's texture as soon as it is in.
		fDial.image = NewImage(window);
		for (Finger& f : fFingers) {
			f.turn = new QSGTransformNode;
			f.layer.image = NewImage(window);
			f.turn->appendChildNode(f.layer.image);
		}
		fHub.image = NewImage(window);
		fMark.image = NewImage(window);
	}
	const QRectF square = VectorFace::FaceSquare(bounds);
	const double side = square.width();
	// Device pixels a unit: the window's, up to the cap across the face.
	const double scale = side > 0 ? std::min<double>(ratio, kMaxFacePixels / side) : 0;
	const auto hideAll = [&] {
		for (Layer* layer :
		     {&fDial, &fFingers[0].layer, &fFingers[1].layer, &fFingers[2].layer, &fHub, &fMark}) {
			layer->image->setRect(QRectF());
			layer->key.clear();
		}
	};
	if (!(side * scale >= 1) || !state.time.isValid()) {
		hideAll();
		return;
	}
	const double r = VectorFace::DialRadius(bounds);
	const QPalette::ColorGroup group =
	    state.enabled ? palette.currentColorGroup() : QPalette::Disabled;
	const QByteArray colours = KeyOf(Rgba(palette.color(group, QPalette::WindowText)),
	                                 Rgba(palette.color(group, QPalette::Highlight)),
	                                 Rgba(palette.color(group, QPalette::Window)), state.enabled);

	// The dial, in the face's square.
	const QByteArray dialKey = KeyOf(side, scale, colours, state.focus, state.numerals);
	if (dialKey != fDial.key) {
		Canvas c = CanvasFor(square, scale);
		QPainter p;
		Begin(p, c, c.rect.topLeft());
		VectorFace::DrawDial(p, square, state, palette);
		p.end();
		fDialPixels = c.image.size();
		Show(window, fDial.image, c);
		fDial.key = dialKey;
	}

	// Each finger upright, its pivot at the origin, turned round the centre.
	const double border = 2 / scale; // transparent, for the filtering to blend into
	for (Finger& f : fFingers) {
		const bool held = state.held == f.finger;
		const QColor colour = VectorFace::FingerColour(f.finger, state, palette);
		const QByteArray key = KeyOf(r, scale, Rgba(colour), held);
		if (key != f.layer.key) {
			const VectorFace::FingerShape shape = VectorFace::ShapeOf(f.finger, held);
			const double pen = shape.pen * r;
			const QSizeF size(pen + 2 * border, (shape.length + shape.tail) * r + pen + 2 * border);
			Canvas c = CanvasFor(QRectF(QPointF(0, 0), size), scale);
			// Centred across, its tip at the top.
			c.rect.moveTo(-c.rect.width() / 2, -shape.length * r - pen / 2 - border);
			QPainter p;
			Begin(p, c, c.rect.topLeft());
			p.setRenderHint(QPainter::Antialiasing, true);
			p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
			p.drawLine(QPointF(0, -shape.length * r), QPointF(0, shape.tail * r));
			p.end();
			Show(window, f.layer.image, c);
			f.layer.key = key;
		}
		QMatrix4x4 turn;
		turn.translate(float(square.center().x()), float(square.center().y()));
		turn.rotate(float(VectorFace::FingerAngle(f.finger, state.time)), 0, 0, 1);
		f.turn->setMatrix(turn);
	}

	// The hub, in a square of a sixth of the radius round the centre.
	const QByteArray hubKey = KeyOf(r, scale, colours);
	if (hubKey != fHub.key) {
		const double half = 0.08 * r;
		Canvas c = CanvasFor(QRectF(0, 0, 2 * half, 2 * half), scale);
		QPainter p;
		Begin(p, c, QPointF(0, 0));
		VectorFace::DrawHub(p, QPointF(c.rect.width() / 2, c.rect.height() / 2), r, state, palette);
		p.end();
		c.rect.moveCenter(QPointF(0, 0));
		Show(window, fHub.image, c);
		fHub.key = hubKey;
	}
	QRectF hub = fHub.image->rect();
	hub.moveCenter(square.center());
	fHub.image->setRect(hub);

	Attach();

	// The mark, where it can be read (the face's rule, in units, as the
	// press on it has it).
	if (!VectorFace::MarkShown(bounds)) {
		fMark.image->setRect(QRectF());
		fMark.key.clear();
		return;
	}
	const bool pm = state.time.hour() >= 12;
	const QByteArray markKey = KeyOf(bounds, scale, colours, pm, state.amText, state.pmText);
	if (markKey != fMark.key) {
		const double pad = 0.02 * r; // the frame's pen reaches past the mark's rectangle
		const QRectF mark = VectorFace::MarkRect(bounds).adjusted(-pad, -pad, pad, pad);
		Canvas c = CanvasFor(mark, scale);
		QPainter p;
		Begin(p, c, c.rect.topLeft());
		VectorFace::DrawMark(p, bounds, state, palette);
		p.end();
		Show(window, fMark.image, c);
		fMark.key = markKey;
	}
	if (fMark.image->parent() == nullptr)
		appendChildNode(fMark.image);
}

void QuickClockNode::Attach()
{
	if (fDial.image->parent() != nullptr)
		return;
	// Bottom to top: the dial, the fingers, the hub, then the mark.
	appendChildNode(fDial.image);
	for (Finger& f : fFingers)
		appendChildNode(f.turn);
	appendChildNode(fHub.image);
}

QuickClockNode::~QuickClockNode()
{
	// The nodes not yet in the tree are not deleted with it.
	if (fDial.image != nullptr && fDial.image->parent() == nullptr) {
		delete fDial.image;
		for (Finger& f : fFingers)
			delete f.turn; // with its image
		delete fHub.image;
	}
	if (fMark.image != nullptr && fMark.image->parent() == nullptr)
		delete fMark.image;
}
