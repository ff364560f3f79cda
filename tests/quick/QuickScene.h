// QuickScene.h - a window holding one Clock, made from QML, for the C++
// tests of the Qt Quick clock.
#ifndef DORVANE_TESTS_QUICK_SCENE_H
#define DORVANE_TESTS_QUICK_SCENE_H

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The window's own colour, which shows wherever the clock draws nothing.
inline const QColor kBackdrop(0x20, 0xc0, 0x20);

// The palette the tests draw with: every colour the face uses, distinct.
inline QPalette TestPalette()
{
	QPalette p(QColor(0xdd, 0xdd, 0xdd), QColor(0xff, 0xff, 0xff));
	p.setColor(QPalette::WindowText, QColor(0, 0, 0));
	p.setColor(QPalette::Highlight, QColor(0, 0, 0xff));
	p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
	return p;
}

// A window `side` + 40 units square with a Clock of `side` at (20, 20);
// `clockProperties` is QML put in the Clock's body.
class QuickScene {
public:
	explicit QuickScene(int side, const QByteArray& clockProperties = {})
	{
		QGuiApplication::setPalette(TestPalette());
		const QByteArray qml = "import QtQuick\nimport QtQuick.Window\nimport Dorvane\n"
		                       "Window { width: " +
		                       QByteArray::number(side + 40) +
		                       "; height: " + QByteArray::number(side + 40) + "; color: '" +
		                       kBackdrop.name().toLatin1() +
		                       "'; visible: true\n"
		                       "  Clock { objectName: 'clock'; x: 20; y: 20; width: " +
		                       QByteArray::number(side) + "; height: " + QByteArray::number(side) +
		                       "\n" + clockProperties + "\n  }\n}\n";
		QQmlComponent component(&fEngine);
		component.setData(qml, QUrl(QStringLiteral("file:///scene.qml")));
		fRoot.reset(component.create());
		if (fRoot == nullptr) {
			ADD_FAILURE() << component.errorString().toStdString();
			return;
		}
		fWindow = qobject_cast<QQuickWindow*>(fRoot.get());
		fClock = fWindow->findChild<QQuickItem*>(QStringLiteral("clock"));
		EXPECT_TRUE(QTest::qWaitForWindowExposed(fWindow));
	}

	QQuickWindow* Window() const { return fWindow; }
	QQuickItem* Clock() const { return fClock; }
	void Set(int h, int m, int s)
	{
		fClock->setProperty("hours", h);
		fClock->setProperty("minutes", m);
		fClock->setProperty("seconds", s);
	}
	// The window's picture in device pixels, its ratio set (grabWindow
	// leaves it at 1).
	QImage Grab() const
	{
		QImage image = fWindow->grabWindow();
		image.setDevicePixelRatio(double(image.width()) / fWindow->width());
		return image;
	}

	// The device pixel of the grabbed image at `angle` degrees clockwise
	// from 12 and `distance` parts of the dial's radius from the centre.
	QPoint At(const QImage& image, double angle, double distance) const
	{
		const double dpr = image.devicePixelRatio();
		const double half = fClock->width() / 2;
		const double r = half * 0.92;
		const double a = angle * M_PI / 180;
		const double x = (20 + half + std::sin(a) * distance * r) * dpr;
		const double y = (20 + half - std::cos(a) * distance * r) * dpr;
		return QPoint(int(std::floor(x)), int(std::floor(y)));
	}

private:
	QQmlEngine fEngine;
	std::unique_ptr<QObject> fRoot;
	QQuickWindow* fWindow = nullptr;
	QQuickItem* fClock = nullptr;
};

#endif // DORVANE_TESTS_QUICK_SCENE_H
