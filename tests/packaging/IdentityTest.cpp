// The identity resources of the files the build makes, byte for byte. The
// same strings are checked in the installed files by check-identity.sh.
#include <Resources.h>

#include <gtest/gtest.h>

namespace {

// Reads the built library itself, so a resource lost or changed on the way into the file shows
// here. A failed open ends the test, because the later checks need its contents.
TEST(Identity, LibraryCarriesItsSignatureTypeAndVersion)
{
	BResources res(DORVANE_LIBRARY_FILE);
	ASSERT_EQ(res.InitCheck(), B_OK) << DORVANE_LIBRARY_FILE;
	std::string text;
	ASSERT_EQ(res.GetAppSignature(&text), B_OK);
	EXPECT_EQ(text, "application/x-vnd.Vantre-Dorvane");
	ASSERT_EQ(res.GetFileType(&text), B_OK);
	EXPECT_EQ(text, "application/x-vnd.Be-elfexecutable");

	version_info v;
	ASSERT_EQ(res.GetVersion(&v), B_OK);
	EXPECT_EQ(v.major, 0u);
	EXPECT_EQ(v.middle, 9u);
	EXPECT_EQ(v.minor, 0u);
	EXPECT_EQ(v.variety, uint32(B_VERSION_BETA));
	EXPECT_EQ(v.internal, 1u);
	EXPECT_EQ(v.short_info, "Library for Date & Time");
	EXPECT_EQ(v.long_info, "This library makes calculation with date & time an ease and also "
	                       "provides BControls you can use to get userinput\n");
	// Signature, file type and version make three; an extra resource would fail here even with
	// those intact.
	EXPECT_EQ(res.CountResources(), 3);
}

#ifdef CLOCKDEMO_FILE
// Compiled in when the build defines CLOCKDEMO_FILE.
TEST(Identity, ClockdemoCarriesItsSignature)
{
	BResources res(CLOCKDEMO_FILE);
	ASSERT_EQ(res.InitCheck(), B_OK) << CLOCKDEMO_FILE;
	std::string text;
	ASSERT_EQ(res.GetAppSignature(&text), B_OK);
	EXPECT_EQ(text, "application/x-vnd.Kesk-Generic");
	// The signature is the sole resource, so the program carries neither a file type nor a
	// version.
	EXPECT_EQ(res.CountResources(), 1);
}
#endif

} // namespace
