// main() of the C++ tests of the Qt Quick clock: Qt Gui on the offscreen
// platform, at the scale the environment gives (1 unless told), with the
// build tree's QML modules.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	setenv("QT_SCALE_FACTOR", "1", 0);
	::testing::InitGoogleTest(&argc, argv);
	QGuiApplication app(argc, argv);
	return RUN_ALL_TESTS();
}
