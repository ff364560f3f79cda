// Clipboard.h - BClipboard, the clipboard shared with other programs.
//
// The clipboard's content is a message: text lives in its B_MIME_TYPE field
// "text/plain" (UTF-8, no terminating zero), which is what other programs
// see and give. Lock it, read or change Data(), and Commit() to publish a
// change; Unlock() without Commit() drops it.
//
//   if (be_clipboard->Lock()) {
//       be_clipboard->Clear();
//       be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, "9:05:07", 7);
//       be_clipboard->Commit();
//       be_clipboard->Unlock();
//   }
//
// The clipboard named "system" is the desktop's; any other name is a
// clipboard of this program alone. Data() holds the content as it was when
// it was first asked for after the outermost Lock() (unless Clear() came
// first, which empties it unread): a message that a program of this layer committed comes back
// whole, plain text from any other program as its "text/plain" field. Text
// longer than kMaxText bytes is not taken: Data() is then empty.
//
// Threads: the desktop's clipboard belongs to the main thread; Lock()
// fails in any other thread (and before the BApplication exists).
#ifndef DORVANE_CLIPBOARD_H
#define DORVANE_CLIPBOARD_H

#include "SupportDefs.h"

class BMessage;

class DV_API BClipboard {
public:
	static constexpr int32 kMaxText = 1024 * 1024;

	explicit BClipboard(const char* name, bool transient = false);
	~BClipboard();
	BClipboard(const BClipboard&) = delete;
	BClipboard& operator=(const BClipboard&) = delete;

	const char* Name() const;

	// Recursive for the thread that holds the lock.
	bool Lock();
	void Unlock();
	bool IsLocked() const;

	// Locked only: Clear() empties Data(), Commit() publishes it, Revert()
	// reads the published content again. B_ERROR when not locked.
	status_t Clear();
	status_t Commit();
	status_t Revert();
	// The content; null unless locked.
	BMessage* Data() const;

private:
	struct State;
	State* fData;
};

// The system clipboard, made with the application and gone with it.
extern DV_API BClipboard* be_clipboard;

#endif // DORVANE_CLIPBOARD_H
