// The picture reader on fuzzed bytes: the bytes are written to a file and
// read back with BTranslationUtils::GetBitmap, the way the clock control
// reads its face. Whatever the bytes, the reader gives null or a bitmap
// within its documented limits whose every pixel can be read.
#include <Bitmap.h>
#include <TranslationUtils.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what)
{
	std::fprintf(stderr, "picture reader: %s\n", what);
	std::abort();
}

std::string FacePath()
{
	const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
	return std::string(dir) + "/dorvane-fuzz-face-" + std::to_string(getpid());
}

void Check(BBitmap* bitmap)
{
	if (bitmap == nullptr)
		return;
	if (!bitmap->IsValid() || bitmap->InitCheck() != B_OK)
		Fail("an invalid bitmap was returned");
	BRect b = bitmap->Bounds();
	const double w = double(b.right) - b.left + 1, h = double(b.bottom) - b.top + 1;
	if (b.left != 0 || b.top != 0 || w < 1 || h < 1 || w > BTranslationUtils::kMaxDimension ||
	    h > BTranslationUtils::kMaxDimension)
		Fail("bitmap bounds out of range");
	if (double(bitmap->BytesPerRow()) * h > bitmap->BitsLength() || bitmap->Bits() == nullptr)
		Fail("bitmap storage smaller than its bounds");
	// Touch the first and the last pixel.
	rgb_color c;
	if (bitmap->GetPixel(0, 0, &c) != B_OK ||
	    bitmap->GetPixel(int32(w) - 1, int32(h) - 1, &c) != B_OK)
		Fail("a pixel inside the bounds cannot be read");
	if (bitmap->GetPixel(int32(w), 0, &c) == B_OK)
		Fail("a pixel outside the bounds can be read");
	delete bitmap;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const std::string path = FacePath();
	FILE* f = std::fopen(path.c_str(), "wb");
	if (f == nullptr)
		Fail("cannot write the picture file");
	if (size > 0 && std::fwrite(data, 1, size, f) != size)
		Fail("cannot write the picture file");
	std::fclose(f);
	Check(BTranslationUtils::GetBitmap(path.c_str()));
	// The same bytes from memory.
	Check(BTranslationUtils::GetBitmap(data, size));
	unlink(path.c_str());
	return 0;
}
