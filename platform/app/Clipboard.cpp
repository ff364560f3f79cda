/*
 * Keeps a working message for each clipboard object and moves it to and from a published copy,
 * which is the desktop clipboard or a flattened message in a map of this program. Lock() marks the
 * working message stale, Data() loads it on first use through Revert(), and Commit() publishes it.
 * All of this depends on the main thread holding the lock.
 */
#include "Clipboard.h"

#include "DragDropPrivate.h"
#include "LooperPrivate.h"
#include "Message.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>
#include <string>

BClipboard* be_clipboard = nullptr;

namespace {

constexpr const char* kSystem = "system";

// The clipboards of this program alone, by name, as flattened messages.
// Main thread only, like the system clipboard.
std::map<std::string, std::vector<char>>& LocalClipboards()
{
	// Allocated once and not deleted, so it stays usable while other statics are destroyed.
	static auto* boards = new std::map<std::string, std::vector<char>>;
	return *boards;
}

void ReadSystem(BMessage* into)
{
	// Emptied first, so each early return below leaves an empty message.
	into->MakeEmpty();
	const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
	if (mime == nullptr)
		return;
	if (mime->hasFormat(platform_internal::kMessageMimeType)) {
		const QByteArray bytes = mime->data(platform_internal::kMessageMimeType);
		BMessage message;
		// Unflattened into a separate message so that a failure leaves `into` empty. There is no
		// fallback to plain text then.
		if (message.Unflatten(bytes.constData(), ssize_t(bytes.size())) == B_OK)
			*into = message;
		return;
	}
	if (!mime->hasText())
		return;
	// Judged by its length before it is converted.
	const QString text = mime->text();
	// Counts UTF-16 units. UTF-8 needs at least one byte for each, so text too long here is too
	// long in bytes as well.
	if (text.size() > BClipboard::kMaxText)
		return;
	// The byte count can still exceed the limit: 600000 two-byte letters pass the first check but
	// make 1200000 bytes, above 1048576.
	const QByteArray utf8 = text.toUtf8();
	if (utf8.size() <= BClipboard::kMaxText)
		into->AddData("text/plain", B_MIME_TYPE, utf8.constData(), ssize_t(utf8.size()), false);
}

} // namespace

struct BClipboard::State {
	std::string name;
	BMessage content;
	bool loaded = false; // content read since the outermost Lock()
	int lockDepth = 0;
};

BClipboard::BClipboard(const char* name, bool) : fData(new State)
{
	fData->name = name ? name : kSystem;
}

BClipboard::~BClipboard()
{
	delete fData;
}

const char* BClipboard::Name() const
{
	return fData->name.c_str();
}

bool BClipboard::Lock()
{
	if (!platform_internal::IsGuiThread() || QGuiApplication::instance() == nullptr)
		return false;
	// Read when Data() is first asked for: a lock that only writes reads
	// nothing of another program's clipboard.
	if (fData->lockDepth++ == 0)
		fData->loaded = false;
	return true;
}

void BClipboard::Unlock()
{
	// An Unlock() without a matching Lock() is ignored, so the depth cannot go below 0.
	if (fData->lockDepth > 0 && platform_internal::IsGuiThread())
		fData->lockDepth--;
}

bool BClipboard::IsLocked() const
{
	return fData->lockDepth > 0 && platform_internal::IsGuiThread();
}

status_t BClipboard::Clear()
{
	if (!IsLocked())
		return B_ERROR;
	fData->content.MakeEmpty();
	// Counts as loaded, or the next Data() would read the old content back over the empty message.
	fData->loaded = true;
	return B_OK;
}

status_t BClipboard::Commit()
{
	if (!IsLocked())
		return B_ERROR;
	if (fData->name != kSystem) {
		std::vector<char>& stored = LocalClipboards()[fData->name];
		stored.resize(size_t(fData->content.FlattenedSize()));
		return fData->content.Flatten(stored.data(), ssize_t(stored.size()));
	}
	// The Qt clipboard takes ownership of the mime data.
	QGuiApplication::clipboard()->setMimeData(platform_internal::MimeDataForMessage(fData->content),
	                                          QClipboard::Clipboard);
	return B_OK;
}

status_t BClipboard::Revert()
{
	if (!IsLocked())
		return B_ERROR;
	fData->loaded = true;
	if (fData->name == kSystem) {
		ReadSystem(&fData->content);
		return B_OK;
	}
	// A name that was not committed yet has no entry and gives an empty message.
	fData->content.MakeEmpty();
	auto it = LocalClipboards().find(fData->name);
	if (it != LocalClipboards().end())
		fData->content.Unflatten(it->second.data(), ssize_t(it->second.size()));
	return B_OK;
}

BMessage* BClipboard::Data() const
{
	if (!IsLocked())
		return nullptr;
	if (!fData->loaded)
		const_cast<BClipboard*>(this)->Revert();
	// Points at the working message itself, so changes through it are what Commit() publishes. The
	// clipboard keeps ownership.
	return &fData->content;
}
