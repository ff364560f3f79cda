// Paths, the user's directories, points and rectangles.
#include "TempDir.h"

#include <FindDirectory.h>
#include <Path.h>
#include <Rect.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets (or unsets) an environment variable for one test and puts it back.
class EnvGuard {
public:
	// The old value is saved before the change so that the destructor can restore it. A null value
	// removes the variable while "" sets it to empty, and the table below needs both cases.
	EnvGuard(const char* name, const char* value) : fName(name)
	{
		if (const char* old = getenv(name))
			fOld = old;
		if (value)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}
	~EnvGuard()
	{
		if (fOld)
			setenv(fName, fOld->c_str(), 1);
		else
			unsetenv(fName);
	}

private:
	// Only the pointer is kept, so the name must outlive the guard; the tests pass string
	// literals.
	const char* fName;
	// A copy, as setenv() may invalidate the string getenv() returned. No value means the variable
	// was not set before, so the destructor unsets it rather than leaving it empty.
	std::optional<std::string> fOld;
};

TEST(FindDirectory, UserSettingsFollowXdgConfigHomeThenHome)
{
	struct Row {
		const char* name;
		const char* home;
		const char* xdg;
		const char* expected;
	};
	const Row rows[] = {
	    {"absolute XDG_CONFIG_HOME", "/home/ann", "/srv/conf", "/srv/conf"},
	    {"no XDG_CONFIG_HOME", "/home/ann", nullptr, "/home/ann/.config"},
	    {"empty XDG_CONFIG_HOME", "/home/ann", "", "/home/ann/.config"},
	    {"relative XDG_CONFIG_HOME", "/home/ann", "conf", "/home/ann/.config"},
	    {"trailing slash kept out", "/home/ann/", nullptr, "/home/ann/.config"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// Both guards end with each pass of the loop, so a row starts from the process's own
		// environment and not from the values of the row before.
		EnvGuard home("HOME", row.home);
		EnvGuard xdg("XDG_CONFIG_HOME", row.xdg);
		BPath path;
		ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, false, nullptr), B_OK);
		EXPECT_STREQ(path.Path(), row.expected);
		path.Append("Dorvane/faces/default_face", false);
		EXPECT_EQ(std::string(path.Path()),
		          std::string(row.expected) + "/Dorvane/faces/default_face");
		EXPECT_STREQ(path.Leaf(), "default_face");
	}
}

TEST(FindDirectory, CreatesTheDirectoryWhenAsked)
{
	const dvtest::TempDir temp("find-directory");
	// Two levels below the temporary directory, so the call has to make the parent as well as the
	// last directory.
	const std::string conf = (temp / "a/b").string();
	EnvGuard xdg("XDG_CONFIG_HOME", conf.c_str());
	BPath path;
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
	struct stat st;
	ASSERT_EQ(stat(conf.c_str(), &st), 0);
	EXPECT_TRUE(S_ISDIR(st.st_mode));
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, nullptr), B_BAD_VALUE);
	EXPECT_EQ(find_directory(directory_which(42), &path), B_BAD_VALUE);
	// The failed lookup clears the path, which held a directory after the first call.
	EXPECT_EQ(path.Path(), nullptr);
}

TEST(Path, IsNullUntilValidAndAppendsRelativeLeaves)
{
	BPath empty;
	EXPECT_EQ(empty.Path(), nullptr);
	EXPECT_EQ(empty.InitCheck(), B_NO_INIT);
	EXPECT_EQ(empty.Append("x"), B_BAD_VALUE);
	EXPECT_EQ(empty.Path(), nullptr);

	const std::string longLeaf(5000, 'x');
	struct Row {
		const char* name;
		const char* dir;
		const char* leaf;
		bool normalize;
		const char* expected; // null: invalid
	};
	// With normalize set, "b/.." cancels out and "./" vanishes, so "/a/b/../c" and "./d" give
	// "/a/c/d", and ".." at the root stays at the root. Double and trailing slashes are tidied
	// without it too.
	const Row rows[] = {
	    {"plain", "/a/b", "c/d", false, "/a/b/c/d"},
	    {"no leaf", "/a/b", nullptr, false, "/a/b"},
	    {"double slash tidied", "/a//b/", "c", false, "/a/b/c"},
	    {"dot dot on request", "/a/b/../c", "./d", true, "/a/c/d"},
	    {"above the root", "/..", "x", true, "/x"},
	    {"absolute leaf", "/a", "/etc", false, nullptr},
	    {"empty dir", "", "x", false, nullptr},
	    {"null dir", nullptr, "x", false, nullptr},
	    {"too long", "/a", longLeaf.c_str(), false, nullptr},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		BPath p(row.dir, row.leaf, row.normalize);
		if (row.expected == nullptr) {
			EXPECT_EQ(p.Path(), nullptr);
			EXPECT_NE(p.InitCheck(), B_OK);
		} else {
			EXPECT_STREQ(p.Path(), row.expected);
		}
	}
	BPath base("/a");
	EXPECT_EQ(base.Append("/abs"), B_BAD_VALUE);
	EXPECT_STREQ(base.Path(), "/a"); // unchanged
	BPath parent;
	ASSERT_EQ(BPath("/a/b").GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/a");
	EXPECT_EQ(BPath("/").GetParent(&parent), B_ENTRY_NOT_FOUND);
}

TEST(Rect, DefaultIsInvalidAndContainsIncludesTheEdges)
{
	// The default right edge is one less than the left, so the width in columns is -1 - 0 + 1 = 0.
	const BRect none;
	EXPECT_FALSE(none.IsValid());
	EXPECT_EQ(none, BRect(0, 0, -1, -1));
	EXPECT_FALSE(none.Contains(BPoint(0, 0)));
	EXPECT_EQ(none.IntegerWidth(), 0);

	// Edges count as inside: x = 37 is in, 37.01 is out. IntegerWidth() counts columns, 37 - (-37)
	// + 1 = 75, while Width() is the plain difference, 82 for 0 to 82.
	const BRect face(-37, -37, 37, 37);
	struct Row {
		BPoint p;
		bool inside;
	};
	const Row rows[] = {{{37, 0}, true},     {{0, -37}, true},  {{38, 0}, false},
	                    {{36, 36}, true},    {{-37, 37}, true}, {{37.01f, 0}, false},
	                    {{0, -37.5f}, false}};
	for (const Row& row : rows)
		EXPECT_EQ(face.Contains(row.p), row.inside) << row.p.x << "," << row.p.y;
	EXPECT_EQ(face.IntegerWidth(), 75);
	EXPECT_EQ(BRect(0, 0, 82, 82).Width(), 82);

	BPoint p(10, 10);
	p += BPoint(-41, -41);
	EXPECT_EQ(p, BPoint(-31, -31));
	p -= BPoint(1, 2);
	EXPECT_EQ(p, BPoint(-32, -33));
	// The overlap takes the larger left and top and the smaller right and bottom.
	EXPECT_EQ(BRect(0, 0, 10, 10) & BRect(5, 5, 20, 20), BRect(5, 5, 10, 10));
}

} // namespace
