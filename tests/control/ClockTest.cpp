/*
 * Gives the clock tests a private settings tree and a shown window with one control. The guard
 * saves three environment variables and points them into a temporary directory, where faces are
 * then written as files, so it has to exist before a control first reads the face. The window
 * helper runs the event loop after showing and after quitting, so that drawing and deletion are
 * done on return.
 */
#include "ClockTest.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Restore(const char* name, bool had, const std::string& value)
{
	if (had)
		setenv(name, value.c_str(), 1);
	else
		unsetenv(name);
}

} // namespace

SettingsGuard::SettingsGuard()
{
	// The values are copied into strings before the first setenv, which may invalidate the
	// pointers getenv returned. The flags keep an unset variable apart from an empty one.
	const char* home = getenv("HOME");
	const char* config = getenv("XDG_CONFIG_HOME");
	const char* data = getenv("XDG_DATA_DIRS");
	fHadHome = home != nullptr;
	fHadConfig = config != nullptr;
	fHadData = data != nullptr;
	fOldHome = home ? home : "";
	fOldConfig = config ? config : "";
	fOldData = data ? data : "";

	fs::create_directories(fRoot + "/home");
	setenv("HOME", (fRoot + "/home").c_str(), 1);
	setenv("XDG_CONFIG_HOME", (fRoot + "/config").c_str(), 1);
	setenv("XDG_DATA_DIRS", (fRoot + "/data1:" + fRoot + "/data2").c_str(), 1);
	fs::create_directories(FaceDirectory());
}

// The body runs before the members are destroyed, so the variables are back before fTemp goes.
SettingsGuard::~SettingsGuard()
{
	Restore("HOME", fHadHome, fOldHome);
	Restore("XDG_CONFIG_HOME", fHadConfig, fOldConfig);
	Restore("XDG_DATA_DIRS", fHadData, fOldData);
}

std::string SettingsGuard::FaceDirectory() const
{
	return fRoot + "/config/Dorvane/faces";
}

std::string SettingsGuard::FacePath() const
{
	return FaceDirectory() + "/default_face";
}

void SettingsGuard::WriteFace(const std::string& bytes) const
{
	std::ofstream(FacePath(), std::ios::binary | std::ios::trunc) << bytes;
}

void SettingsGuard::WritePlainFace(int width, int height, rgb_color colour) const
{
	WritePicture(FacePath(), width, height, colour);
}

std::string SettingsGuard::InstalledFacePath(int folder) const
{
	const std::string dir = fRoot + "/data" + std::to_string(folder) + "/Dorvane/faces";
	fs::create_directories(dir);
	return dir + "/default_face";
}

void SettingsGuard::WritePicture(const std::string& path, int width, int height, rgb_color colour)
{
	QImage image(width, height, QImage::Format_RGB32);
	image.fill(QColor(colour.red, colour.green, colour.blue));
	// The format is named because the face's path has no extension to tell it by.
	image.save(QString::fromStdString(path), "PNG");
}

ClockWindow::ClockWindow()
    : window(
          new BWindow(BRect(100, 100, 202, 202), "clock test", B_TITLED_WINDOW, B_NOT_RESIZABLE)),
      clock(new TestClock())
{
	window->AddChild(clock);
	window->Show();
	dvtest::ProcessEvents();
}

ClockWindow::~ClockWindow()
{
	// Quit() needs the window locked and deletes it together with the clock, so neither is deleted
	// here.
	window->Lock();
	window->Quit();
	dvtest::ProcessEvents();
}
