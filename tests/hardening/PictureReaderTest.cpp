// The picture reader says nothing about a picture it cannot read: the
// image decoders' own complaints ("libpng error: ...") do not reach the
// standard error of the program, while other messages still do.
#include "Pictures.h"

#include <Bitmap.h>
#include <TranslationUtils.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs `body` with the standard error going to a file and returns what was
// written there.
template <typename Body>
std::string StandardError(Body body)
{
	std::fflush(stderr);
	std::string path = (std::filesystem::temp_directory_path() / "dorvane-stderr-XXXXXX").string();
	const int fd = mkstemp(path.data());
	if (fd < 0)
		throw std::runtime_error("mkstemp failed for " + path);
	const int saved = dup(2);
	dup2(fd, 2);
	body();
	std::fflush(stderr);
	dup2(saved, 2);
	close(saved);
	std::string text;
	char buf[4096];
	lseek(fd, 0, SEEK_SET);
	for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
		text.append(buf, size_t(n));
	close(fd);
	unlink(path.c_str());
	return text;
}

TEST(PictureReader, BrokenPicturesGiveNullWithoutAMessage)
{
	std::vector<uint8_t> truncated = pictures::Png(83, 83);
	truncated.resize(truncated.size() / 2);
	std::vector<uint8_t> badCrc = pictures::Png(8, 8);
	badCrc[30] ^= 0xff; // inside the IHDR chunk, so its checksum fails
	const struct {
		const char* name;
		std::vector<uint8_t> bytes;
	} rows[] = {{"truncated png", truncated}, {"png with a broken checksum", badCrc}};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		BBitmap* bitmap = nullptr;
		const std::string said = StandardError(
		    [&] { bitmap = BTranslationUtils::GetBitmap(row.bytes.data(), row.bytes.size()); });
		EXPECT_EQ(bitmap, nullptr);
		delete bitmap;
		EXPECT_EQ(said, "");
	}

	// A good picture still reads, and messages outside a read still show.
	const std::vector<uint8_t> good = pictures::Png(83, 83);
	BBitmap* bitmap = BTranslationUtils::GetBitmap(good.data(), good.size());
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->Bounds().Width(), 82);
	delete bitmap;
	const std::string said = StandardError([] { qWarning("after the read"); });
	EXPECT_NE(said.find("after the read"), std::string::npos) << said;
}

} // namespace
