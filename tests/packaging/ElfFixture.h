// ElfFixture.h - small ELF files made in memory, for reading resources back
// from files that are well formed, damaged or hostile.
#ifndef DORVANE_TESTS_ELF_FIXTURE_H
#define DORVANE_TESTS_ELF_FIXTURE_H

#include <SupportDefs.h>

#include <string>
#include <vector>

// An ELF file of the given class and byte order with no program headers:
// the file header, the data of each section, the section name table and
// the section header table, in that order. Section 0 is the null section,
// the added sections follow in order, and the name table comes last.
class ElfFixture {
public:
	static constexpr uint32 kProgBits = 1;
	static constexpr uint32 kNoBits = 8;

	ElfFixture(bool is64 = true, bool bigEndian = false) : fIs64(is64), fBig(bigEndian) {}

	// Returns the index of the new section.
	int AddSection(const std::string& name, const std::vector<uint8>& data,
	               uint32 type = kProgBits);

	// Lays the file out; the setters below then patch the laid-out bytes.
	std::vector<uint8>& Build();
	std::vector<uint8>& Bytes() { return fBytes; }

	enum Field { kName, kType, kOffset, kSize, kLink };
	void SetSection(int index, Field field, uint64 value);
	uint64 GetSection(int index, Field field) const;
	void SetShOff(uint64 value);
	void SetShEntSize(uint16 value);
	void SetShNum(uint16 value);
	void SetShStrNdx(uint16 value);
	int NamesIndex() const { return int(fSections.size()) + 1; }

private:
	struct Section {
		std::string name;
		std::vector<uint8> data;
		uint32 type;
	};

	void Put(size_t at, uint64 value, int width);
	uint64 Get(size_t at, int width) const;
	size_t FieldAt(int index, Field field, int* width) const;

	bool fIs64;
	bool fBig;
	std::vector<Section> fSections;
	std::vector<uint8> fBytes;
	size_t fShOff = 0;
};

// Writes `bytes` to a fresh file in a private temporary directory and
// returns its path; the directory goes with the object.
class TempDir {
public:
	TempDir();
	~TempDir();
	std::string Write(const std::string& name, const std::vector<uint8>& bytes) const;
	const std::string& Path() const { return fPath; }

private:
	std::string fPath;
};

#endif // DORVANE_TESTS_ELF_FIXTURE_H
