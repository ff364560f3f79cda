/*
 * Lays out a small ELF file in memory and lets a test damage chosen header fields afterwards.
 * Sections are collected first, Build turns them into bytes, and the setters then overwrite fields
 * in those bytes, so they have to come after Build. Multi-byte fields pass through Put and Get,
 * which hold the byte order, while FieldAt holds the section header offsets of the two classes.
 * TempDir puts the finished bytes on disk for a reader that takes a path.
 */
#include "ElfFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

int ElfFixture::AddSection(const std::string& name, const std::vector<uint8>& data, uint32 type)
{
	fSections.push_back({name, data, type});
	return int(fSections.size());
}

// Writes the low `width` bytes of `value`: 0x0102 in two bytes becomes 01 02 big-endian and 02 01
// little-endian. The checked at() throws when a field lies outside the current bytes, for instance
// after a test has cut them short.
void ElfFixture::Put(size_t at, uint64 value, int width)
{
	for (int i = 0; i < width; i++) {
		const int shift = fBig ? 8 * (width - 1 - i) : 8 * i;
		fBytes.at(at + size_t(i)) = uint8(value >> shift);
	}
}

uint64 ElfFixture::Get(size_t at, int width) const
{
	uint64 value = 0;
	for (int i = 0; i < width; i++) {
		const int shift = fBig ? 8 * (width - 1 - i) : 8 * i;
		value |= uint64(fBytes.at(at + size_t(i))) << shift;
	}
	return value;
}

// Starts again from fSections each time, so a second call drops earlier patches and does not add a
// second name table.
std::vector<uint8>& ElfFixture::Build()
{
	const size_t headerSize = fIs64 ? 64 : 52;
	const size_t entrySize = fIs64 ? 64 : 40;
	const int addr = fIs64 ? 8 : 4;

	// Name table: "\0" then every name, the table's own last.
	std::vector<uint8> names(1, 0);
	// With .text and .dorvane.rsrc added, the names start at 1, 7 and 21, and the table is 31
	// bytes long.
	std::vector<uint32> nameAt;
	for (const Section& s : fSections) {
		nameAt.push_back(uint32(names.size()));
		names.insert(names.end(), s.name.begin(), s.name.end());
		names.push_back(0);
	}
	nameAt.push_back(uint32(names.size()));
	const std::string self = ".shstrtab";
	names.insert(names.end(), self.begin(), self.end());
	names.push_back(0);

	std::vector<Section> all = fSections;
	all.push_back({self, names, 3});

	fBytes.assign(headerSize, 0);
	std::vector<uint64> offsets;
	// A kNoBits section gets an offset and keeps its size, but adds no bytes, so the next section
	// starts at the same offset.
	for (const Section& s : all) {
		offsets.push_back(fBytes.size());
		if (s.type != kNoBits)
			fBytes.insert(fBytes.end(), s.data.begin(), s.data.end());
	}
	while (fBytes.size() % 8 != 0)
		fBytes.push_back(0);
	fShOff = fBytes.size();
	fBytes.resize(fShOff + entrySize * (all.size() + 1), 0);

	const uint8 ident[] = {0x7f, 'E', 'L', 'F', uint8(fIs64 ? 2 : 1), uint8(fBig ? 2 : 1), 1};
	std::copy(std::begin(ident), std::end(ident), fBytes.begin());
	Put(16, 3, 2);                           // e_type: shared object
	Put(18, fIs64 ? 62 : 3, 2);              // e_machine
	Put(20, 1, 4);                           // e_version
	Put(fIs64 ? 0x34 : 0x28, headerSize, 2); // e_ehsize
	Put(fIs64 ? 0x28 : 0x20, fShOff, addr);
	Put(fIs64 ? 0x3a : 0x2e, uint64(entrySize), 2);
	Put(fIs64 ? 0x3c : 0x30, uint64(all.size() + 1), 2);
	Put(fIs64 ? 0x3e : 0x32, uint64(all.size()), 2);

	for (size_t i = 0; i < all.size(); i++) {
		// Header 0 stays all zero as the null section, hence the shift by one.
		const int index = int(i) + 1;
		SetSection(index, kName, nameAt[i]);
		SetSection(index, kType, all[i].type);
		SetSection(index, kOffset, offsets[i]);
		SetSection(index, kSize, all[i].data.size());
	}
	return fBytes;
}

// Works from fShOff, which SetShOff leaves alone, so section fields can still be patched after the
// header has been made to point elsewhere.
size_t ElfFixture::FieldAt(int index, Field field, int* width) const
{
	const size_t base = fShOff + size_t(index) * (fIs64 ? 64 : 40);
	*width = 4;
	switch (field) {
	case kName:
		return base;
	case kType:
		return base + 4;
	case kOffset:
		*width = fIs64 ? 8 : 4;
		return base + (fIs64 ? 0x18 : 0x10);
	case kSize:
		*width = fIs64 ? 8 : 4;
		return base + (fIs64 ? 0x20 : 0x14);
	case kLink:
		return base + (fIs64 ? 0x28 : 0x18);
	}
	throw std::logic_error("unknown field");
}

void ElfFixture::SetSection(int index, Field field, uint64 value)
{
	int width = 0;
	const size_t at = FieldAt(index, field, &width);
	Put(at, value, width);
}

uint64 ElfFixture::GetSection(int index, Field field) const
{
	int width = 0;
	const size_t at = FieldAt(index, field, &width);
	return Get(at, width);
}

void ElfFixture::SetShOff(uint64 value)
{
	Put(fIs64 ? 0x28 : 0x20, value, fIs64 ? 8 : 4);
}

void ElfFixture::SetShEntSize(uint16 value)
{
	Put(fIs64 ? 0x3a : 0x2e, value, 2);
}

void ElfFixture::SetShNum(uint16 value)
{
	Put(fIs64 ? 0x3c : 0x30, value, 2);
}

void ElfFixture::SetShStrNdx(uint16 value)
{
	Put(fIs64 ? 0x3e : 0x32, value, 2);
}

TempDir::TempDir()
{
	std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-res-XXXXXX").string();
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("mkdtemp failed");
	fPath = pattern;
}

TempDir::~TempDir()
{
	// The error_code overload keeps a failed removal from throwing out of the destructor.
	std::error_code ignored;
	std::filesystem::remove_all(fPath, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<uint8>& bytes) const
{
	const std::string path = fPath + "/" + name;
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	return path;
}
