#include "TranslationUtils.h"

#include "Bitmap.h"
#include "BitmapPrivate.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The image readers tell what they find wrong with a file, some on the
// toolkit's message channel and some (libpng's "libpng error: Read Error")
// straight on the standard error. A picture that cannot be read is not
// reported, so while one is decoded the toolkit messages of that thread
// are dropped and the standard error goes to /dev/null; every other
// message goes on to the handler that was there before.
thread_local int quietDecodes = 0;
QtMessageHandler nextHandler = nullptr;
std::mutex stderrLock;

void DropWhileDecoding(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
	if (quietDecodes > 0 && type != QtFatalMsg)
		return;
	if (nextHandler != nullptr)
		nextHandler(type, context, text);
}

class QuietDecode {
public:
	QuietDecode() : fLock(stderrLock)
	{
		static std::once_flag installed;
		std::call_once(installed, [] { nextHandler = qInstallMessageHandler(DropWhileDecoding); });
		++quietDecodes;
		std::fflush(stderr);
		fSaved = dup(STDERR_FILENO);
		const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
		if (fSaved >= 0 && sink >= 0)
			dup2(sink, STDERR_FILENO);
		if (sink >= 0)
			close(sink);
	}
	~QuietDecode()
	{
		std::fflush(stderr);
		if (fSaved >= 0) {
			dup2(fSaved, STDERR_FILENO);
			close(fSaved);
		}
		--quietDecodes;
	}
	QuietDecode(const QuietDecode&) = delete;
	QuietDecode& operator=(const QuietDecode&) = delete;

private:
	std::lock_guard<std::mutex> fLock;
	int fSaved = -1;
};

// Reads a whole regular file of at most `limit` bytes. The file is opened
// without blocking (a FIFO would otherwise wait for a writer) and checked
// on the open descriptor, so nothing else can be swapped in between.
bool ReadRegularFile(const char* path, int64 limit, QByteArray* out)
{
	const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (fd < 0)
		return false;
	struct stat st;
	bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= limit;
	if (ok) {
		out->resize(qsizetype(st.st_size));
		qsizetype done = 0;
		while (done < out->size()) {
			const ssize_t n = read(fd, out->data() + done, size_t(out->size() - done));
			if (n < 0 && errno == EINTR)
				continue;
			if (n <= 0)
				break; // the file shrank or failed: use what is there
			done += n;
		}
		out->truncate(done);
		ok = done > 0;
	}
	close(fd);
	return ok;
}

BBitmap* Decode(const QByteArray& bytes)
{
	const QuietDecode quiet;
	QBuffer buffer;
	buffer.setData(bytes);
	buffer.open(QIODevice::ReadOnly);
	QImageReader reader(&buffer);
	reader.setDecideFormatFromContent(true);
	// Enough for the largest picture let through, in 32-bit colour.
	const int64 largest =
	    int64(BTranslationUtils::kMaxDimension) * BTranslationUtils::kMaxDimension * 4;
	reader.setAllocationLimit(int(largest / (1024 * 1024)) + 1);
	if (!reader.canRead())
		return nullptr;
	// The size the header declares, before any pixel is allocated.
	const QSize declared = reader.size();
	if (declared.isValid() && (declared.width() > BTranslationUtils::kMaxDimension ||
	                           declared.height() > BTranslationUtils::kMaxDimension))
		return nullptr;
	QImage image;
	if (!reader.read(&image) || image.isNull())
		return nullptr;
	if (image.width() > BTranslationUtils::kMaxDimension ||
	    image.height() > BTranslationUtils::kMaxDimension)
		return nullptr;
	return platform_internal::BitmapFromImage(image);
}

} // namespace

BBitmap* BTranslationUtils::GetBitmap(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return nullptr;
	QByteArray bytes;
	if (!ReadRegularFile(path, kMaxFileSize, &bytes))
		return nullptr;
	return Decode(bytes);
}

BBitmap* BTranslationUtils::GetBitmap(const void* data, size_t size)
{
	if (data == nullptr || size == 0 || size > size_t(kMaxFileSize))
		return nullptr;
	return Decode(QByteArray(static_cast<const char*>(data), qsizetype(size)));
}
