// TranslationUtils.h - reading pictures from files.
//
// GetBitmap() reads a picture file in any format the installed image
// readers know (PNG, JPEG, BMP, GIF, PPM/PGM/PBM, XPM, XBM, and where the
// extra plugins are installed WebP, TIFF and others), recognised by its
// content, not its name. The file is untrusted input:
//   - only a regular file is read; a FIFO, a device or a directory at the
//     path is not opened for reading and gives null at once;
//   - a file larger than kMaxFileSize bytes gives null without being read;
//   - a picture declaring more than kMaxDimension pixels in width or
//     height gives null before any pixel memory is allocated.
// Every failure gives null. The first frame of an animation is read.
#ifndef DORVANE_TRANSLATION_UTILS_H
#define DORVANE_TRANSLATION_UTILS_H

#include "SupportDefs.h"

class BBitmap;

class DV_API BTranslationUtils {
public:
	static constexpr int64 kMaxFileSize = 16 * 1024 * 1024;
	static constexpr int32 kMaxDimension = 4096;

	// A new bitmap owned by the caller, B_RGBA32 for a picture with an
	// alpha channel and B_RGB32 otherwise, or null.
	static BBitmap* GetBitmap(const char* path);
	static BBitmap* GetBitmapFile(const char* path) { return GetBitmap(path); }
	// The same from bytes in memory (at most kMaxFileSize of them).
	static BBitmap* GetBitmap(const void* data, size_t size);

	BTranslationUtils() = delete;
};

#endif // DORVANE_TRANSLATION_UTILS_H
