// Path.h - BPath, an absolute file system path.
//
// A path is valid once set to an absolute path (a relative one is taken
// relative to the current directory). Path() is null while it is not
// valid. Paths are not looked up on disk; normalising (on request, or
// always for a relative path) removes "." and empty components and
// resolves ".." lexically.
//
//   BPath p("/home/ann/.config");
//   p.Append("Dorvane/faces/default_face");
//   p.Path();   // "/home/ann/.config/Dorvane/faces/default_face"
//   p.Leaf();   // "default_face"
//   BPath q;    // q.Path() == nullptr, q.InitCheck() == B_NO_INIT
#ifndef DORVANE_PATH_H
#define DORVANE_PATH_H

#include "SupportDefs.h"

enum : status_t {
	B_NO_INIT = B_GENERAL_ERROR_BASE + 13,
};

class DV_API BPath {
public:
	// Longest path kept, terminating zero excluded.
	static constexpr int32 kMaxPathLength = 4095;

	BPath();
	BPath(const char* dir, const char* leaf = nullptr, bool normalize = false);
	BPath(const BPath& other);
	BPath& operator=(const BPath& other);
	~BPath();

	// B_OK, or B_BAD_VALUE for a null or empty `dir`, an absolute `leaf`
	// or a result longer than kMaxPathLength; the path is then not valid.
	status_t SetTo(const char* dir, const char* leaf = nullptr, bool normalize = false);
	// Appends a relative path, with one "/" between. B_BAD_VALUE for an
	// absolute leaf or an invalid path, which stays as it was. A null or
	// empty leaf changes nothing.
	status_t Append(const char* leaf, bool normalize = false);
	void Unset();

	status_t InitCheck() const; // B_OK or B_NO_INIT / the last error
	const char* Path() const;   // null when not valid
	const char* Leaf() const;   // the last component; null when not valid
	// The directory holding this path; B_ENTRY_NOT_FOUND for "/".
	status_t GetParent(BPath* parent) const;

	bool operator==(const BPath& other) const;
	bool operator!=(const BPath& other) const { return !(*this == other); }
	bool operator==(const char* path) const;

private:
	char* fName;
	status_t fStatus;
};

#endif // DORVANE_PATH_H
