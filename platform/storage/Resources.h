// Resources.h - BResources, the resources a program or library carries in
// its own file.
//
// Dorvane's programs and libraries describe themselves in resources: small
// typed items, each named by a type code and an id, compiled from a
// resource definition file (.rdef) into a section ".dorvane.rsrc" of the
// ELF file at build time. BResources reads that section back from a file
// on disk; it never loads or runs the file.
//
// The file is outside input and is read with care: only a regular file is
// opened (a FIFO or a device fails at once, without blocking), every offset
// and size in the ELF headers and in the resource table is checked against
// the file before it is used, and what is read into memory is bounded
// (kMaxResourceBytes for the section). A file that is not an ELF file, has
// no resource section or a malformed one fails with a status and leaves
// the object empty; nothing is reported otherwise.
//
//   BResources res("libDorvane.so.1");
//   std::string signature;
//   if (res.InitCheck() == B_OK && res.GetAppSignature(&signature) == B_OK)
//       puts(signature.c_str());   // application/x-vnd.Vantre-Dorvane
//
// The three standard resources have typed readers; any other item is read
// raw with FindResource or GetResourceAt.
//
// Layout of the section (every number little-endian, whatever the ELF
// file's own byte order):
//   header   "DVRS", uint16 layout version 1, uint16 count n, uint32 size
//            of the table in bytes (header included; the section may be
//            longer, and what follows the table is padding)
//   entries  n times: uint32 type, int32 id, uint32 offset, uint32 length,
//            the offset counted from the start of the header
//   data     the bytes of each resource, after the entries
// A text resource is its bytes, without a terminating zero. A version
// resource is uint32 major, middle, minor, variety, internal, then the
// short and the long description, each as a uint32 length and its bytes.
// No two entries share a type and an id.
#ifndef DORVANE_RESOURCES_H
#define DORVANE_RESOURCES_H

#include "SupportDefs.h"

#include <cstddef>
#include <string>
#include <vector>

// A type code from four characters, first character in the high byte:
// ResourceTypeCode("VERS") is 0x56455253.
constexpr type_code ResourceTypeCode(const char (&name)[5])
{
	return (type_code(uint8(name[0])) << 24) | (type_code(uint8(name[1])) << 16) |
	       (type_code(uint8(name[2])) << 8) | type_code(uint8(name[3]));
}

// The standard resources, each stored with id 1.
//   signature: the application signature, a MIME type as text
//   file type: the MIME type of the file itself, as text
//   version:   a version_info, encoded as the resource table describes
enum : type_code {
	B_SIGNATURE_RESOURCE = ResourceTypeCode("SIGN"),
	B_FILE_TYPE_RESOURCE = ResourceTypeCode("FTYP"),
	B_VERSION_RESOURCE = ResourceTypeCode("VERS"),
};

// The stage of a release, from the first development build to the final.
enum version_variety : uint32 {
	B_VERSION_DEVELOPMENT = 0,
	B_VERSION_ALPHA = 1,
	B_VERSION_BETA = 2,
	B_VERSION_GAMMA = 3,
	B_VERSION_GOLDEN_MASTER = 4,
	B_VERSION_FINAL = 5,
};

// The word a resource definition uses for a variety ("beta"), or null for
// a number outside the enumeration.
constexpr const char* VersionVarietyName(uint32 variety)
{
	switch (variety) {
	case B_VERSION_DEVELOPMENT:
		return "development";
	case B_VERSION_ALPHA:
		return "alpha";
	case B_VERSION_BETA:
		return "beta";
	case B_VERSION_GAMMA:
		return "gamma";
	case B_VERSION_GOLDEN_MASTER:
		return "golden_master";
	case B_VERSION_FINAL:
		return "final";
	default:
		return nullptr;
	}
}

// A version resource: the number major.middle.minor, the variety, an
// internal build number and two descriptions. The descriptions are kept
// byte for byte, a trailing line feed included.
struct version_info {
	uint32 major = 0;
	uint32 middle = 0;
	uint32 minor = 0;
	uint32 variety = B_VERSION_DEVELOPMENT;
	uint32 internal = 0;
	std::string short_info;
	std::string long_info;
};

class DV_API BResources {
public:
	// The largest resource section that SetTo reads; a file with a larger
	// one fails with B_BAD_VALUE.
	static constexpr size_t kMaxResourceBytes = 4 * 1024 * 1024;

	// An empty object; InitCheck() is B_ERROR until SetTo succeeds.
	BResources();
	// Reads the resources of the file at `path`; see SetTo.
	explicit BResources(const char* path);

	// Reads the resources of the file at `path`, replacing what the object
	// held. Returns, and InitCheck() returns from then on:
	//   B_OK              the section was found and is well formed
	//   B_BAD_VALUE       a null path, or a malformed ELF file, section or table
	//   B_ENTRY_NOT_FOUND no file at the path
	//   B_NOT_ALLOWED     the file may not be read
	//   B_BAD_TYPE        not a regular file, or not an ELF file
	//   B_NAME_NOT_FOUND  an ELF file without a resource section
	//   B_ERROR           reading the file failed
	// On any failure the object holds no resources.
	status_t SetTo(const char* path);
	status_t InitCheck() const { return fStatus; }

	// The number of resources, 0 when SetTo failed.
	int32 CountResources() const;

	// The resource at `index` (0 .. CountResources() - 1, in the order the
	// definition file gives them): its type, id and bytes. Any out pointer
	// may be null. Returns false, and writes nothing, for an index out of
	// range. The bytes belong to the object and live as long as it does
	// without another SetTo.
	bool GetResourceAt(int32 index, type_code* type, int32* id, const void** data,
	                   size_t* size) const;

	// The bytes of the resource with this type and id, and their number in
	// *size (when not null); null when there is no such resource.
	const void* FindResource(type_code type, int32 id, size_t* size) const;

	// The standard resources. Each returns B_OK and fills its argument, or
	// B_NAME_NOT_FOUND when the file has no such resource, B_BAD_VALUE for
	// a null argument or a version resource that is not well formed, or
	// InitCheck() when SetTo failed; on failure the argument is untouched.
	status_t GetAppSignature(std::string* signature) const;
	status_t GetFileType(std::string* type) const;
	status_t GetVersion(version_info* info) const;

private:
	struct Entry {
		type_code type;
		int32 id;
		size_t offset;
		size_t size;
	};

	static status_t ParseTable(const std::vector<uint8>& table, std::vector<Entry>* entries);
	status_t GetText(type_code type, std::string* text) const;

	status_t fStatus;
	std::vector<uint8> fTable;
	std::vector<Entry> fEntries;
};

#endif // DORVANE_RESOURCES_H
