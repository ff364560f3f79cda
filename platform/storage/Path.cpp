/*
 * Keeps an absolute path as a heap string that each BPath owns, beside a status that tells whether
 * it is valid. SetTo() builds and checks the path in a local string and stores it last, so a
 * failed call leaves no name behind. Append() and GetParent() go through SetTo() and so keep the
 * same rules.
 */
#include "Path.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Removes "." and empty components and resolves ".." without looking at
// the disk; ".." above the root stays at the root.
std::string Normalize(const std::string& path)
{
	std::vector<std::string> parts;
	size_t i = 0;
	// The last part ends at path.size(), which puts i one past it and ends the loop. "/a/./b/../c"
	// pushes a and b, drops b at "..", and gives "/a/c".
	while (i <= path.size()) {
		size_t j = path.find('/', i);
		if (j == std::string::npos)
			j = path.size();
		const std::string part = path.substr(i, j - i);
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".") {
			parts.push_back(part);
		}
		i = j + 1;
	}
	std::string out;
	for (const std::string& part : parts)
		out += "/" + part;
	return out.empty() ? "/" : out;
}

bool NeedsNormalizing(const std::string& path)
{
	// "/" alone is already normal; a longer path loses its trailing slash, which Leaf() and
	// GetParent() rely on.
	if (path.size() > 1 && path.back() == '/')
		return true;
	return path.find("//") != std::string::npos || path.find("/./") != std::string::npos ||
	       path.find("/../") != std::string::npos ||
	       (path.size() >= 2 && path.compare(path.size() - 2, 2, "/.") == 0) ||
	       (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0);
}

} // namespace

BPath::BPath() : fName(nullptr), fStatus(B_NO_INIT) {}

// Delegating sets fName to null first, since SetTo() begins by freeing it.
BPath::BPath(const char* dir, const char* leaf, bool normalize) : BPath()
{
	SetTo(dir, leaf, normalize);
}

BPath::BPath(const BPath& other) : BPath()
{
	*this = other;
}

BPath& BPath::operator=(const BPath& other)
{
	if (this != &other) {
		free(fName);
		fName = other.fName ? strdup(other.fName) : nullptr;
		fStatus = other.fStatus;
	}
	return *this;
}

BPath::~BPath()
{
	free(fName);
}

status_t BPath::SetTo(const char* dir, const char* leaf, bool normalize)
{
	Unset();
	if (dir == nullptr || dir[0] == '\0' || (leaf != nullptr && leaf[0] == '/')) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	std::string path = dir;
	if (path[0] != '/') {
		char cwd[PATH_MAX];
		if (getcwd(cwd, sizeof cwd) == nullptr) {
			fStatus = B_ENTRY_NOT_FOUND;
			return fStatus;
		}
		path = std::string(cwd) + "/" + path;
		normalize = true;
	}
	if (leaf != nullptr && leaf[0] != '\0') {
		if (path.back() != '/')
			path += '/';
		path += leaf;
	}
	if (normalize || NeedsNormalizing(path))
		path = Normalize(path);
	// Measured after normalising, so a longer input that shrinks to the limit is accepted.
	if (path.size() > size_t(kMaxPathLength)) {
		fStatus = B_BAD_VALUE;
		return fStatus;
	}
	fName = strdup(path.c_str());
	fStatus = B_OK;
	return B_OK;
}

status_t BPath::Append(const char* leaf, bool normalize)
{
	if (fStatus != B_OK)
		return B_BAD_VALUE;
	if (leaf == nullptr || leaf[0] == '\0')
		return B_OK;
	if (leaf[0] == '/')
		return B_BAD_VALUE;
	// Joined in a second object: SetTo() frees its own name before it reads `dir`, and on failure
	// this path stays as it was.
	BPath joined;
	const status_t status = joined.SetTo(fName, leaf, normalize);
	if (status != B_OK)
		return status;
	*this = joined;
	return B_OK;
}

void BPath::Unset()
{
	free(fName);
	fName = nullptr;
	fStatus = B_NO_INIT;
}

status_t BPath::InitCheck() const
{
	return fStatus;
}

const char* BPath::Path() const
{
	return fStatus == B_OK ? fName : nullptr;
}

const char* BPath::Leaf() const
{
	if (fStatus != B_OK)
		return nullptr;
	// "/" gives an empty leaf.
	const char* slash = strrchr(fName, '/');
	return slash ? slash + 1 : fName;
}

status_t BPath::GetParent(BPath* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (strcmp(fName, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	// The copy lets `parent` be this object. "/a/b" becomes "/a"; "/a" becomes empty, which stands
	// for "/".
	std::string path = fName;
	path.erase(path.rfind('/'));
	return parent->SetTo(path.empty() ? "/" : path.c_str());
}

bool BPath::operator==(const BPath& other) const
{
	const char* a = Path();
	const char* b = other.Path();
	// Two invalid paths are equal, whatever their statuses.
	if (a == nullptr || b == nullptr)
		return a == b;
	return strcmp(a, b) == 0;
}

bool BPath::operator==(const char* path) const
{
	const char* a = Path();
	if (a == nullptr || path == nullptr)
		return a == path;
	return strcmp(a, path) == 0;
}
