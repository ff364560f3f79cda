// TempDir.h - a directory of one test's own: made fresh under TMPDIR (or
// /tmp) with mkdtemp, so that no two tests, nor two runs of one test, share
// a file, and removed with everything in it when the guard goes, also
// what the test locked away from itself.
//
//   dvtest::TempDir dir("face");             // $TMPDIR/face-Xq3b9Z
//   std::ofstream(dir / "default_face") << bytes;
//
// Header only, for every test program (dorvane_add_test puts tests/support
// on the include path).
#ifndef DORVANE_TEMP_DIR_H
#define DORVANE_TEMP_DIR_H

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace dvtest {

class TempDir {
public:
	explicit TempDir(const std::string& prefix = "dorvane")
	{
		std::string pattern =
		    (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
		if (mkdtemp(pattern.data()) == nullptr)
			throw std::runtime_error("mkdtemp failed for " + pattern);
		fPath = pattern;
	}
	~TempDir()
	{
		namespace fs = std::filesystem;
		std::error_code ec;
		fs::permissions(fPath, fs::perms::owner_all, fs::perm_options::add, ec);
		for (auto it = fs::recursive_directory_iterator(fPath, ec); !ec && it != fs::end(it);
		     it.increment(ec)) {
			if (!it->is_symlink(ec))
				fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
		}
		fs::remove_all(fPath, ec);
	}
	TempDir(const TempDir&) = delete;
	TempDir& operator=(const TempDir&) = delete;

	const std::filesystem::path& Path() const { return fPath; }
	std::filesystem::path operator/(const std::filesystem::path& name) const
	{
		return fPath / name;
	}

private:
	std::filesystem::path fPath;
};

} // namespace dvtest

#endif // DORVANE_TEMP_DIR_H
