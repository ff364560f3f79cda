// A template longer than the int32 cursor can index: Format reads its
// first BString::kMaxLength bytes and stops there as at the NUL. The
// template takes 2 GiB, so this program runs alone.
#include <CString.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr size_t kLimit = size_t(BString::kMaxLength); // the bytes Format reads

// Counts the tokens; the fillers expand to nothing.
struct Counter : CString {
	void AddToken(const BString& name) override
	{
		++calls;
		if (name.Length() != 998)
			*this += name;
	}
	int32 Cursor() const { return pos; }
	long calls = 0;
};

// The memory the system could still give, from /proc/meminfo.
size_t AvailableBytes()
{
	FILE* f = fopen("/proc/meminfo", "r");
	if (f == nullptr)
		return 0;
	char line[256];
	size_t kib = 0;
	while (fgets(line, sizeof line, f) != nullptr)
		if (sscanf(line, "MemAvailable: %zu kB", &kib) == 1)
			break;
	fclose(f);
	return kib * 1024;
}

TEST(CStringLongTemplate, FormatStopsAtTheLastIndexTheCursorHolds)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP() << "a 2 GiB template is too much for the sanitizer build";
#endif
	const size_t length = kLimit + 8;
	if (AvailableBytes() < length + (size_t(1) << 30))
		GTEST_SKIP() << "needs 3 GiB of free memory, " << AvailableBytes() / (1 << 20)
		             << " MiB available";
	std::unique_ptr<char[]> text(new char[length + 1]);
	char* t = text.get();

	// Tokens of 1000 bytes that expand to nothing, then literal text up to
	// the limit and more tokens past it.
	constexpr size_t kToken = 1000;
	const size_t tokens = (kLimit - 1000) / kToken;
	memset(t, 'x', tokens * kToken);
	for (size_t i = 0; i < tokens; ++i)
		t[i * kToken] = t[i * kToken + kToken - 1] = '%';
	const size_t literal = kLimit - tokens * kToken;
	memset(t + tokens * kToken, 'a', literal - 2);
	memcpy(t + kLimit - 2, "yz", 2);
	memcpy(t + kLimit, "q%x%q%%\0", 9);

	Counter s;
	s.Format(t);
	EXPECT_EQ(s.calls, long(tokens));
	EXPECT_EQ(std::string(s.String(), size_t(s.Length())), std::string(literal - 2, 'a') + "yz");
	EXPECT_EQ(s.Cursor(), int32(kLimit));
	EXPECT_TRUE(s.CopyUntilToken());

	// A token still open at the limit is dropped like an unterminated one.
	memcpy(t + kLimit - 3, "%ab", 3);
	memcpy(t + kLimit, "c%", 2);
	Counter cut;
	cut.Format(t);
	EXPECT_EQ(cut.calls, long(tokens));
	EXPECT_EQ(std::string(cut.String(), size_t(cut.Length())), std::string(literal - 3, 'a'));
	EXPECT_EQ(cut.Cursor(), int32(kLimit));
}

} // namespace
