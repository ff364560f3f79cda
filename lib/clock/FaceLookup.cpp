#include "FaceLookup.h"

#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <sys/stat.h>

#include <Bitmap.h>
#include <FindDirectory.h>
#include <Path.h>
#include <TranslationUtils.h>

namespace dvclock {

namespace {

constexpr const char* kFacePath = "Dorvane/faces/default_face";

// Where a face installed with the library is looked for when the user has
// none: each absolute entry of XDG_DATA_DIRS (these two when it is unset
// or empty), then the share folder of the tree the library file lies in,
// then that of the prefix it was built for. The build passes the last two
// as DORVANE_DATADIR_FROM_LIBDIR (the data folder relative to the library
// folder, "../share") and DORVANE_INSTALL_DATADIR ("/usr/share").
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";
#ifndef DORVANE_DATADIR_FROM_LIBDIR
#define DORVANE_DATADIR_FROM_LIBDIR "../share"
#endif
#ifndef DORVANE_INSTALL_DATADIR
#define DORVANE_INSTALL_DATADIR "/usr/local/share"
#endif

// The face for screens with more device pixels per unit: the same picture
// at `scale` times the resolution, in the file named after the face file
// with "@<scale>x" appended, beside it.
struct FaceVariant {
	int32 scale;
	const char* suffix;
	BBitmap* bitmap; // null until read, and when it cannot be used
	bool tried;
};

// The face file that was read (empty for the blank face) and its variants,
// read when a screen first asks for them and kept, like the face, for the
// process. Guarded by the mutex: windows of several threads may draw.
struct FaceFiles {
	std::mutex mutex;
	std::string path;
	FaceVariant variants[2] = {{2, "@2x", nullptr, false}, {3, "@3x", nullptr, false}};
};

FaceFiles& Faces()
{
	static FaceFiles faces;
	return faces;
}

// Whether anything at all is at `path`: a file of any kind, a directory, a
// link even when it leads nowhere. A path that cannot be looked at (a
// directory on the way that may not be searched) counts as taken.
bool Taken(const std::string& path)
{
	struct stat st;
	return lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The folder that holds this library's file, empty when unknown.
std::string LibraryFolder()
{
	Dl_info info{};
	if (dladdr(reinterpret_cast<void*>(&Faces), &info) == 0 || info.dli_fname == nullptr)
		return std::string();
	const std::string file = info.dli_fname;
	const size_t slash = file.rfind('/');
	return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The face installed with the library: the first candidate at which
// anything exists, or empty when there is none.
std::string InstalledFace()
{
	std::string dirs;
	const char* xdg = getenv("XDG_DATA_DIRS");
	dirs = xdg != nullptr && xdg[0] != '\0' ? xdg : kDefaultDataDirs;
	const std::string libraryFolder = LibraryFolder();
	if (!libraryFolder.empty())
		dirs += ":" + libraryFolder + "/" + DORVANE_DATADIR_FROM_LIBDIR;
	dirs += ":" DORVANE_INSTALL_DATADIR;

	for (size_t at = 0; at <= dirs.size();) {
		size_t end = dirs.find(':', at);
		if (end == std::string::npos)
			end = dirs.size();
		const std::string dir = dirs.substr(at, end - at);
		at = end + 1;
		if (dir.empty() || dir[0] != '/')
			continue;
		const std::string face = dir + "/" + kFacePath;
		if (Taken(face))
			return face;
	}
	return std::string();
}

// The variant of `face` (read from `path`) for `scale`, or null when the
// file is missing, cannot be read or is not exactly `scale` times the
// face's size.
BBitmap* ReadVariant(const std::string& path, const BBitmap* face, int32 scale)
{
	BBitmap* variant = BTranslationUtils::GetBitmap(path.c_str());
	if (variant == nullptr)
		return nullptr;
	const BRect f = face->Bounds(), v = variant->Bounds();
	if (v.IntegerWidth() != f.IntegerWidth() * scale ||
	    v.IntegerHeight() != f.IntegerHeight() * scale) {
		delete variant;
		return nullptr;
	}
	return variant;
}

} // namespace

std::string FaceFile()
{
	// Anything at the user's path decides, also what cannot be read there;
	// only where nothing is (or no settings directory can be found) does
	// the installed face stand in.
	BPath path;
	find_directory(B_USER_SETTINGS_DIRECTORY, &path, false, nullptr);
	path.Append(kFacePath, false);
	const std::string face = path.Path() != nullptr ? path.Path() : "";
	if (face.empty() || !Taken(face))
		return InstalledFace();
	return face;
}

void KeepFaceFile(const std::string& path)
{
	FaceFiles& faces = Faces();
	const std::lock_guard<std::mutex> lock(faces.mutex);
	faces.path = path;
}

const BBitmap* FaceForRatio(const BBitmap* face, float ratio)
{
	// The plain face where a device pixel is no smaller than a unit, and
	// for the blank face; otherwise the variant of the smallest scale that
	// reaches the ratio, else the largest one there is, else the plain
	// face after all.
	if (!(ratio > 1))
		return face;
	FaceFiles& faces = Faces();
	const std::lock_guard<std::mutex> lock(faces.mutex);
	if (faces.path.empty())
		return face;
	const BBitmap* best = face;
	for (FaceVariant& v : faces.variants) {
		if (!v.tried) {
			v.tried = true;
			v.bitmap = ReadVariant(faces.path + v.suffix, face, v.scale);
		}
		if (v.bitmap == nullptr)
			continue;
		best = v.bitmap;
		if (float(v.scale) >= ratio)
			break;
	}
	return best;
}

} // namespace dvclock
