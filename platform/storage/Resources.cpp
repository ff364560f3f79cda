// Resources.cpp - reading the resource section of an ELF file.
//
// The file is read piecewise with pread: the ELF header, the section header
// table, the section name table and the resource section, each checked
// against the file size (and a bound of its own) before it is read. Nothing
// of the file is mapped, and no offset from it is trusted unchecked.
#include "Resources.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSectionName[] = ".dorvane.rsrc";
constexpr uint8 kElfMagic[4] = {0x7f, 'E', 'L', 'F'};

// Bounds on what a file may make us read besides the resource section.
constexpr uint64 kMaxSectionHeaderBytes = 4 * 1024 * 1024;
constexpr uint64 kMaxNameTableBytes = 1024 * 1024;

constexpr uint32 kSectionNoBits = 8;      // SHT_NOBITS: occupies no file space
constexpr uint16 kExtendedIndex = 0xffff; // SHN_XINDEX: index kept in section 0

constexpr size_t kTableHeaderSize = 12;
constexpr size_t kTableEntrySize = 16;
constexpr uint16 kTableLayoutVersion = 1;

uint32 LittleU32(const uint8* p)
{
	return uint32(p[0]) | (uint32(p[1]) << 8) | (uint32(p[2]) << 16) | (uint32(p[3]) << 24);
}

uint16 LittleU16(const uint8* p)
{
	return uint16(p[0] | (p[1] << 8));
}

// An open regular file, read at offsets.
class InputFile {
public:
	~InputFile()
	{
		if (fFd >= 0)
			close(fFd);
	}

	status_t Open(const char* path)
	{
		// Refuse anything but a regular file before opening it, so that a
		// FIFO or a device is never opened; O_NONBLOCK and the second check
		// cover a file swapped in between.
		struct stat st;
		if (stat(path, &st) != 0)
			return ErrnoStatus();
		if (!S_ISREG(st.st_mode))
			return B_BAD_TYPE;
		fFd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
		if (fFd < 0)
			return ErrnoStatus();
		if (fstat(fFd, &st) != 0)
			return B_ERROR;
		if (!S_ISREG(st.st_mode))
			return B_BAD_TYPE;
		fSize = uint64(st.st_size);
		return B_OK;
	}

	uint64 Size() const { return fSize; }

	// True when [offset, offset + length) lies inside the file.
	bool Holds(uint64 offset, uint64 length) const
	{
		return offset <= fSize && length <= fSize - offset;
	}

	// Reads exactly `length` bytes at `offset`; the caller has checked the
	// range with Holds. A file that shrank meanwhile reads as malformed.
	status_t ReadAt(uint64 offset, void* buffer, size_t length) const
	{
		auto* out = static_cast<uint8*>(buffer);
		while (length > 0) {
			ssize_t n = pread(fFd, out, length, off_t(offset));
			if (n < 0 && errno == EINTR)
				continue;
			if (n < 0)
				return B_ERROR;
			if (n == 0)
				return B_BAD_VALUE;
			out += n;
			offset += uint64(n);
			length -= size_t(n);
		}
		return B_OK;
	}

private:
	static status_t ErrnoStatus()
	{
		switch (errno) {
		case ENOENT:
		case ENOTDIR:
		case ELOOP:
		case ENAMETOOLONG:
			return B_ENTRY_NOT_FOUND;
		case EACCES:
		case EPERM:
			return B_NOT_ALLOWED;
		default:
			return B_ERROR;
		}
	}

	int fFd = -1;
	uint64 fSize = 0;
};

// Field reader for one ELF file's class and byte order.
struct ElfLayout {
	bool is64;
	bool bigEndian;

	uint64 Read(const uint8* p, int width) const
	{
		uint64 value = 0;
		for (int i = 0; i < width; i++) {
			int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
			value |= uint64(p[i]) << shift;
		}
		return value;
	}
	uint64 Half(const uint8* p) const { return Read(p, 2); }
	uint64 Word(const uint8* p) const { return Read(p, 4); }
	// An address or offset: 8 bytes in a 64-bit file, 4 in a 32-bit one.
	uint64 Addr(const uint8* p) const { return Read(p, is64 ? 8 : 4); }

	size_t HeaderSize() const { return is64 ? 64 : 52; }
	size_t SectionHeaderSize() const { return is64 ? 64 : 40; }

	// Offsets of the fields we use in the file header...
	size_t ShOffAt() const { return is64 ? 0x28 : 0x20; }
	size_t ShEntSizeAt() const { return is64 ? 0x3a : 0x2e; }
	size_t ShNumAt() const { return is64 ? 0x3c : 0x30; }
	size_t ShStrNdxAt() const { return is64 ? 0x3e : 0x32; }
	// ...and in a section header.
	static constexpr size_t kNameAt = 0;
	static constexpr size_t kTypeAt = 4;
	size_t OffsetAt() const { return is64 ? 0x18 : 0x10; }
	size_t SizeAt() const { return is64 ? 0x20 : 0x14; }
	size_t LinkAt() const { return is64 ? 0x28 : 0x18; }
};

struct Section {
	uint32 name;
	uint32 type;
	uint64 offset;
	uint64 size;
	uint32 link;
};

Section DecodeSection(const ElfLayout& elf, const uint8* p)
{
	return Section{uint32(elf.Word(p + ElfLayout::kNameAt)),
	               uint32(elf.Word(p + ElfLayout::kTypeAt)), elf.Addr(p + elf.OffsetAt()),
	               elf.Addr(p + elf.SizeAt()), uint32(elf.Word(p + elf.LinkAt()))};
}

// Reads the bytes of one section, at most `limit` of them.
status_t ReadSection(const InputFile& file, const Section& section, uint64 limit,
                     std::vector<uint8>* out)
{
	if (section.type == kSectionNoBits || !file.Holds(section.offset, section.size) ||
	    section.size > limit)
		return B_BAD_VALUE;
	std::vector<uint8> bytes(size_t(section.size));
	status_t status = file.ReadAt(section.offset, bytes.data(), bytes.size());
	if (status == B_OK)
		*out = std::move(bytes);
	return status;
}

status_t ReadResourceSection(const char* path, std::vector<uint8>* out)
{
	InputFile file;
	status_t status = file.Open(path);
	if (status != B_OK)
		return status;

	uint8 header[64] = {};
	if (file.Size() < 16)
		return B_BAD_TYPE;
	if ((status = file.ReadAt(0, header, 16)) != B_OK)
		return status;
	if (std::memcmp(header, kElfMagic, sizeof kElfMagic) != 0)
		return B_BAD_TYPE;
	if ((header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2))
		return B_BAD_VALUE;
	const ElfLayout elf{header[4] == 2, header[5] == 2};
	if (!file.Holds(0, elf.HeaderSize()))
		return B_BAD_VALUE;
	if ((status = file.ReadAt(0, header, elf.HeaderSize())) != B_OK)
		return status;

	const uint64 shoff = elf.Addr(header + elf.ShOffAt());
	const uint64 entrySize = elf.Half(header + elf.ShEntSizeAt());
	uint64 count = elf.Half(header + elf.ShNumAt());
	uint64 namesIndex = elf.Half(header + elf.ShStrNdxAt());
	if (shoff == 0)
		return B_NAME_NOT_FOUND; // no section header table at all
	if (entrySize < elf.SectionHeaderSize() || !file.Holds(shoff, entrySize))
		return B_BAD_VALUE;

	// Section 0 carries the real count and name-table index when they do
	// not fit the file header's 16-bit fields.
	std::vector<uint8> entry(size_t(elf.SectionHeaderSize()));
	if ((status = file.ReadAt(shoff, entry.data(), entry.size())) != B_OK)
		return status;
	const Section first = DecodeSection(elf, entry.data());
	if (count == 0)
		count = first.size;
	if (namesIndex == kExtendedIndex)
		namesIndex = first.link;
	if (count == 0 || namesIndex == 0)
		return B_NAME_NOT_FOUND; // no sections, or no names for them
	if (count > (file.Size() - shoff) / entrySize || count * entrySize > kMaxSectionHeaderBytes ||
	    namesIndex >= count)
		return B_BAD_VALUE;

	std::vector<uint8> table(size_t(count * entrySize));
	if ((status = file.ReadAt(shoff, table.data(), table.size())) != B_OK)
		return status;
	auto sectionAt = [&](uint64 i) { return DecodeSection(elf, table.data() + i * entrySize); };

	std::vector<uint8> names;
	if ((status = ReadSection(file, sectionAt(namesIndex), kMaxNameTableBytes, &names)) != B_OK)
		return status;

	for (uint64 i = 0; i < count; i++) {
		const Section section = sectionAt(i);
		if (section.name >= names.size())
			return B_BAD_VALUE;
		const char* name = reinterpret_cast<const char*>(names.data()) + section.name;
		const size_t room = names.size() - section.name;
		if (std::memchr(name, '\0', room) == nullptr)
			return B_BAD_VALUE;
		if (std::strcmp(name, kSectionName) == 0)
			return ReadSection(file, section, BResources::kMaxResourceBytes, out);
	}
	return B_NAME_NOT_FOUND;
}

} // namespace

BResources::BResources() : fStatus(B_ERROR) {}

BResources::BResources(const char* path) : fStatus(B_ERROR)
{
	SetTo(path);
}

status_t BResources::SetTo(const char* path)
{
	fTable.clear();
	fEntries.clear();
	std::vector<uint8> table;
	std::vector<Entry> entries;
	status_t status = path != nullptr ? ReadResourceSection(path, &table) : B_BAD_VALUE;
	if (status == B_OK)
		status = ParseTable(table, &entries);
	if (status == B_OK) {
		fTable = std::move(table);
		fEntries = std::move(entries);
	}
	fStatus = status;
	return status;
}

status_t BResources::ParseTable(const std::vector<uint8>& table, std::vector<Entry>* out)
{
	if (table.size() < kTableHeaderSize || std::memcmp(table.data(), "DVRS", 4) != 0 ||
	    LittleU16(table.data() + 4) != kTableLayoutVersion)
		return B_BAD_VALUE;
	const size_t count = LittleU16(table.data() + 6);
	const size_t size = LittleU32(table.data() + 8);
	const size_t dataStart = kTableHeaderSize + count * kTableEntrySize;
	if (size > table.size() || dataStart > size)
		return B_BAD_VALUE;

	std::vector<Entry> entries;
	entries.reserve(count);
	for (size_t i = 0; i < count; i++) {
		const uint8* p = table.data() + kTableHeaderSize + i * kTableEntrySize;
		const Entry entry{LittleU32(p), int32(LittleU32(p + 4)), LittleU32(p + 8),
		                  LittleU32(p + 12)};
		if (entry.offset < dataStart || entry.offset > size || entry.size > size - entry.offset)
			return B_BAD_VALUE;
		entries.push_back(entry);
	}

	// No two entries may share a type and an id.
	std::vector<uint64> keys;
	keys.reserve(count);
	for (const Entry& entry : entries)
		keys.push_back((uint64(entry.type) << 32) | uint32(entry.id));
	std::sort(keys.begin(), keys.end());
	if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
		return B_BAD_VALUE;

	*out = std::move(entries);
	return B_OK;
}

int32 BResources::CountResources() const
{
	return int32(fEntries.size());
}

bool BResources::GetResourceAt(int32 index, type_code* type, int32* id, const void** data,
                               size_t* size) const
{
	if (index < 0 || size_t(index) >= fEntries.size())
		return false;
	const Entry& entry = fEntries[size_t(index)];
	if (type != nullptr)
		*type = entry.type;
	if (id != nullptr)
		*id = entry.id;
	if (data != nullptr)
		*data = fTable.data() + entry.offset;
	if (size != nullptr)
		*size = entry.size;
	return true;
}

const void* BResources::FindResource(type_code type, int32 id, size_t* size) const
{
	for (const Entry& entry : fEntries) {
		if (entry.type == type && entry.id == id) {
			if (size != nullptr)
				*size = entry.size;
			return fTable.data() + entry.offset;
		}
	}
	return nullptr;
}

status_t BResources::GetText(type_code type, std::string* text) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (text == nullptr)
		return B_BAD_VALUE;
	size_t size = 0;
	const void* data = FindResource(type, 1, &size);
	if (data == nullptr)
		return B_NAME_NOT_FOUND;
	text->assign(static_cast<const char*>(data), size);
	return B_OK;
}

status_t BResources::GetAppSignature(std::string* signature) const
{
	return GetText(B_SIGNATURE_RESOURCE, signature);
}

status_t BResources::GetFileType(std::string* type) const
{
	return GetText(B_FILE_TYPE_RESOURCE, type);
}

status_t BResources::GetVersion(version_info* info) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (info == nullptr)
		return B_BAD_VALUE;
	size_t size = 0;
	const auto* p = static_cast<const uint8*>(FindResource(B_VERSION_RESOURCE, 1, &size));
	if (p == nullptr)
		return B_NAME_NOT_FOUND;

	// Five numbers, then two counted texts that fill the rest exactly.
	constexpr size_t kNumbers = 5 * 4;
	if (size < kNumbers + 4)
		return B_BAD_VALUE;
	size_t at = kNumbers;
	const size_t shortLength = LittleU32(p + at);
	at += 4;
	if (shortLength > size - at || size - at - shortLength < 4)
		return B_BAD_VALUE;
	const size_t shortAt = at;
	at += shortLength;
	const size_t longLength = LittleU32(p + at);
	at += 4;
	if (longLength != size - at)
		return B_BAD_VALUE;

	version_info version;
	version.major = LittleU32(p);
	version.middle = LittleU32(p + 4);
	version.minor = LittleU32(p + 8);
	version.variety = LittleU32(p + 12);
	version.internal = LittleU32(p + 16);
	version.short_info.assign(reinterpret_cast<const char*>(p + shortAt), shortLength);
	version.long_info.assign(reinterpret_cast<const char*>(p + at), longLength);
	*info = std::move(version);
	return B_OK;
}
