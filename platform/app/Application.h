// Application.h - BApplication, the one application object of a program.
//
// Construct it first, in the program's main thread; it becomes be_app and
// starts the windowing system connection. Run() runs the event loop until
// the application quits: PostMessage(B_QUIT_REQUESTED) from any thread
// asks it to (QuitRequested() first asks every window, then the
// application's own hook). Closing the last window does not quit by
// itself. Delete the object after Run() returns; any window still open is
// deleted with it.
#ifndef DORVANE_APPLICATION_H
#define DORVANE_APPLICATION_H

#include "AppDefs.h"
#include "Looper.h"
#include "Message.h"

class BWindow;

class DV_API BApplication : public BLooper {
public:
	explicit BApplication(const char* signature);
	~BApplication() override;

	const char* Signature() const;

	// Runs the event loop; returns when the application has quit.
	virtual thread_id Run();
	// Leaves Run() (or makes the next Run() return at once).
	void Quit() override;
	// The default asks each window in turn and quits those that agree;
	// true when all did.
	bool QuitRequested() override;
	// Called once by Run() before the loop starts.
	virtual void ReadyToRun();

	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;

private:
	friend struct BApplicationPrivate;
	struct Data;
	Data* fAppData;
};

// The application object, or null before it is made and after it is gone.
extern DV_API BApplication* be_app;

#endif // DORVANE_APPLICATION_H
