// The bitmap face's transparent corners show the widget's window colour,
// light or dark, and follow a change of the palette.
#include <DorvaneClockWidget.h>

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Puts the face make-face draws in place of the plain test face, for one
// test, and the plain one back after it. The face is read once in a
// process: this test must run before any other clock is made.
class MadeFace {
public:
	MadeFace()
	    : fPath(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() +
	            "/Dorvane/faces/default_face")
	{
		fs::rename(fPath, fPath + ".plain");
		fs::copy_file(DORVANE_DEFAULT_FACE, fPath);
	}
	~MadeFace()
	{
		fs::remove(fPath);
		fs::rename(fPath + ".plain", fPath);
	}

private:
	std::string fPath;
};

QPalette Palette(QColor window, QColor text)
{
	QPalette p(window);
	p.setColor(QPalette::Window, window);
	p.setColor(QPalette::WindowText, text);
	return p;
}

TEST(BitmapGround, TheCornersShowTheWindowColour)
{
	MadeFace face;
	QWidget form;
	auto* layout = new QVBoxLayout(&form);
	auto* clock = new DorvaneClockWidget;
	layout->addWidget(clock);
	form.setPalette(Palette(QColor(0x20, 0x22, 0x26), Qt::white));
	form.show();
	ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
	const auto corner = [&] {
		QCoreApplication::processEvents();
		const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
		// Inside the focus ring along the edge, outside the dial.
		const QPoint at = clock->mapTo(&form, QPoint(5, 5)) * shown.devicePixelRatio();
		return shown.pixelColor(at).rgb();
	};
	EXPECT_EQ(corner(), QColor(0x20, 0x22, 0x26).rgb()) << "dark";
	form.setPalette(Palette(QColor(0xee, 0xee, 0xec), Qt::black));
	EXPECT_EQ(corner(), QColor(0xee, 0xee, 0xec).rgb()) << "light, after a change";
}

} // namespace
