// main() of every GUI test program: Qt on the offscreen platform at a
// fixed scale unless the environment says otherwise, one application
// object for all tests.
#include <Application.h>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	setenv("QT_SCALE_FACTOR", "1", 0);
	::testing::InitGoogleTest(&argc, argv);
	auto* app = new BApplication("application/x-vnd.dorvane-tests");
	const int status = RUN_ALL_TESTS();
	delete app;
	return status;
}
