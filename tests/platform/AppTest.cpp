// The application loop, windows closing and the locking of loopers.
#include "DvTest.h"
#include "ProbeView.h"

#include <Application.h>
#include <Control.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Runs the application loop and real windows: a posted quit request ends Run(), a window is asked
// through QuitRequested() before it closes, and LockLooper() keeps a second thread out while a
// hook runs. VetoWindow counts how often it was asked and refuses until allow is set. Its
// destructor posts a further quit request, so the tests that destroy one end with a Run() that
// uses it up.
class VetoWindow : public BWindow {
public:
	VetoWindow() : BWindow(BRect(50, 50, 149, 149), "veto", B_TITLED_WINDOW, B_NOT_RESIZABLE) {}
	~VetoWindow() override
	{
		// The flag is a local of the test and must outlive the window, because it is written
		// during destruction.
		if (destroyed != nullptr)
			*destroyed = true;
		be_app->PostMessage(B_QUIT_REQUESTED);
	}
	bool QuitRequested() override
	{
		asked++;
		return allow;
	}
	bool allow = false;
	int asked = 0;
	bool* destroyed = nullptr;
};

TEST(Application, RunReturnsWhenAnotherThreadPostsQuitRequested)
{
	ASSERT_NE(be_app, nullptr);
	std::thread poster([] {
		// The pause makes it likely that Run() is already waiting when the request comes in.
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		EXPECT_EQ(be_app->PostMessage(B_QUIT_REQUESTED), B_OK);
	});
	const auto start = std::chrono::steady_clock::now();
	be_app->Run();
	poster.join();
	// Catches a loop that wakes late; one that never wakes hangs in Run() instead of failing here.
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(Application, ClosingAWindowAsksItAndThenDestroysItWithItsViews)
{
	auto* window = new VetoWindow;
	auto* view = new ProbeView(BRect(0, 0, 20, 20));
	bool windowGone = false, viewGone = false;
	window->destroyed = &windowGone;
	view->destroyed = &viewGone;
	window->AddChild(view);
	window->Show();
	dvtest::ProcessEvents();

	dvtest::CloseWindow(window); // refused
	EXPECT_EQ(window->asked, 1);
	EXPECT_FALSE(windowGone);
	EXPECT_EQ(be_app->CountWindows(), 1);

	window->allow = true;
	dvtest::CloseWindow(window);
	// Both objects are gone by now, so only the local flags may be read.
	EXPECT_TRUE(windowGone);
	EXPECT_TRUE(viewGone);
	EXPECT_EQ(be_app->CountWindows(), 0);
	// Its destructor asked the application to quit: Run() returns.
	be_app->Run();
}

TEST(Application, QuitRequestedAsksEveryWindowFirst)
{
	auto* window = new VetoWindow;
	bool gone = false;
	window->destroyed = &gone;
	window->Show();
	be_app->PostMessage(B_QUIT_REQUESTED); // the window says no: Run() goes on
	std::thread later([] {
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		// Ends the loop without asking the window again, which is why asked stays at 1.
		be_app->Quit();
	});
	be_app->Run();
	later.join();
	EXPECT_EQ(window->asked, 1);
	EXPECT_FALSE(gone);
	window->allow = true;
	window->Lock();
	window->Quit();
	dvtest::ProcessEvents();
	EXPECT_TRUE(gone);
	be_app->Run(); // the destructor's quit request
}

// Another thread locks the window while a hook runs: it waits until the
// hook has returned.
class SlowView : public BView {
public:
	SlowView() : BView(BRect(0, 0, 40, 40), "slow", B_FOLLOW_NONE, B_WILL_DRAW) {}
	void MouseDown(BPoint) override
	{
		inHook = true;
		std::this_thread::sleep_for(std::chrono::milliseconds(60));
		inHook = false;
	}
	std::atomic<bool> inHook{false};
};

TEST(Application, LockLooperFromAnotherThreadWaitsForTheHook)
{
	auto* window = new BWindow(BRect(0, 0, 60, 60), "lock", B_TITLED_WINDOW, 0);
	auto* view = new SlowView;
	window->AddChild(view);
	window->Show();
	dvtest::ProcessEvents();
	std::atomic<bool> sawHookRunning{false};
	std::atomic<bool> locked{false};
	std::thread other([&] {
		// Waiting for inHook makes sure the lock is requested while the hook is running.
		while (!view->inHook)
			std::this_thread::yield();
		// A failure here leaves only the lambda; locked then stays false and is checked after the
		// join.
		ASSERT_TRUE(view->LockLooper());
		sawHookRunning = view->inHook.load();
		locked = true;
		view->SetHighColor(1, 2, 3); // drawing state from another thread, locked
		view->UnlockLooper();
	});
	dvtest::Press(view, BPoint(5, 5));
	dvtest::Release(view, BPoint(5, 5));
	other.join();
	EXPECT_TRUE(locked);
	EXPECT_FALSE(sawHookRunning);
	EXPECT_EQ(view->HighColor(), (rgb_color{1, 2, 3, 255}));
	window->Lock();
	window->Quit();
	dvtest::ProcessEvents();
}

TEST(Control, KeepsItsMessageAndValue)
{
	auto* message = new BMessage(0x6374726c);
	BControl control(BRect(0, 0, 9, 9), "c", nullptr, message, B_FOLLOW_NONE, B_WILL_DRAW);
	EXPECT_EQ(control.Message(), message);
	EXPECT_EQ(control.Label(), nullptr);
	EXPECT_EQ(control.Value(), B_CONTROL_OFF);
	control.SetValue(B_CONTROL_ON);
	EXPECT_EQ(control.Value(), B_CONTROL_ON);
	float w = 0, h = 0;
	control.GetPreferredSize(&w, &h);
	// The size is right minus left, 9 - 0 = 9, although the frame covers 10 pixels.
	EXPECT_EQ(w, 9);
	EXPECT_EQ(h, 9);
}

} // namespace
