// main() of the Qt widget tests: a plain QApplication on the offscreen
// platform, no BApplication, and settings of the process's own in which
// the clock face is a plain white picture (none at all when
// DORVANE_NO_FACE is defined, so that the blank face stands in).
#include <QApplication>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	setenv("QT_SCALE_FACTOR", "1", 0);
	::testing::InitGoogleTest(&argc, argv);

	std::string root = (fs::temp_directory_path() / "clock-widget-XXXXXX").string();
	if (mkdtemp(root.data()) == nullptr)
		return 1;
	fs::create_directories(root + "/home");
	setenv("HOME", (root + "/home").c_str(), 1);
	setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
	setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
	const std::string faces = root + "/config/Dorvane/faces";
	fs::create_directories(faces);
#ifndef DORVANE_NO_FACE
	QImage face(83, 83, QImage::Format_RGB32);
	face.fill(Qt::white);
	face.save(QString::fromStdString(faces + "/default_face"), "PNG");
#endif

	int status;
	{
		QApplication app(argc, argv);
		status = RUN_ALL_TESTS();
	}
	std::error_code ec;
	fs::remove_all(root, ec);
	return status;
}
