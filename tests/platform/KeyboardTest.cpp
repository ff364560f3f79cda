// The keyboard and the clipboard: which bytes a key gives KeyDown(), Tab
// between navigable views, the focus following the view tree, and the
// clipboard shared with other programs.
#include "DvTest.h"
#include "ProbeView.h"

#include <AppDefs.h>
#include <Clipboard.h>
#include <Window.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Sends key presses to a shown window and text to the clipboard, then checks what reaches the
// views and the BClipboard objects. The fixture puts three ProbeViews in the window, two of them
// navigable with a plain one between. A test moves the focus by Tab or MakeFocus(), sends keys,
// and collects the recorded hook calls with Take(), so calls left over from an earlier step have
// to be taken first. The clipboard tests need no window and begin by setting their own contents,
// since the desktop's clipboard is shared between them.
class KeyboardTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// BRect edges are inclusive: 100 to 299 by 100 to 159 makes a window of 200 x 60 units.
		window = new BWindow(BRect(100, 100, 299, 159), "keys", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		first = new ProbeView(BRect(10, 10, 49, 49), "first", B_WILL_DRAW | B_NAVIGABLE);
		plain = new ProbeView(BRect(60, 10, 99, 49), "plain");
		second = new ProbeView(BRect(110, 10, 149, 49), "second", B_WILL_DRAW | B_NAVIGABLE);
		window->AddChild(first);
		window->AddChild(plain);
		window->AddChild(second);
		window->Show();
		dvtest::ProcessEvents();
	}
	void TearDown() override
	{
		// Quit() has to be called with the window locked. It deletes the window and the views
		// still attached, so a view that a test removes is the test's to delete.
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
	}

	BWindow* window;
	ProbeView* first;
	ProbeView* plain;
	ProbeView* second;
};

TEST_F(KeyboardTest, TabMovesTheFocusAlongTheNavigableViewsAndAround)
{
	EXPECT_EQ(window->CurrentFocus(), nullptr);
	dvtest::Key(window, Qt::Key_Tab);
	EXPECT_EQ(window->CurrentFocus(), first);
	EXPECT_TRUE(first->IsFocus());
	dvtest::Key(window, Qt::Key_Tab);
	EXPECT_EQ(window->CurrentFocus(), second) << "the plain view is passed over";
	EXPECT_FALSE(first->IsFocus());
	dvtest::Key(window, Qt::Key_Tab);
	EXPECT_EQ(window->CurrentFocus(), first) << "and around";
	// Qt reports Shift+Tab as a key of its own, Key_Backtab, so that is what is sent here.
	dvtest::Key(window, Qt::Key_Backtab, B_SHIFT_KEY);
	EXPECT_EQ(window->CurrentFocus(), second) << "Shift+Tab goes back";
	EXPECT_TRUE(first->Take("key").empty()) << "Tab itself is no key for the views";

	// second holds the focus while it is hidden, so the next Tab has to leave it and land on
	// first, the one navigable view still showing.
	second->Hide();
	dvtest::Key(window, Qt::Key_Tab);
	EXPECT_EQ(window->CurrentFocus(), first) << "a hidden view is passed over";
	second->Show();

	// Gone from the window, gone from the focus.
	first->MakeFocus(true);
	window->RemoveChild(first);
	EXPECT_EQ(window->CurrentFocus(), nullptr);
	EXPECT_FALSE(first->IsFocus());
	// With no focus view the key has no receiver, and the view that last held the focus must not
	// get it.
	dvtest::Key(window, Qt::Key_A, 0, "a");
	EXPECT_TRUE(first->Take("key").empty());
	delete first;
	first = nullptr;
}

TEST_F(KeyboardTest, AFocusChangeRedrawsBothViews)
{
	first->MakeFocus(true);
	// Showing the window and focusing first both cause drawing. Those calls are handled and thrown
	// away here, or the counts of one draw each would be too high.
	dvtest::ProcessEvents();
	first->Take();
	second->Take();
	second->MakeFocus(true);
	dvtest::ProcessEvents();
	EXPECT_EQ(first->Take("draw").size(), 1u);
	EXPECT_EQ(second->Take("draw").size(), 1u);
	// Giving up the focus leaves the window without any; it does not return to first.
	second->MakeFocus(false);
	EXPECT_EQ(window->CurrentFocus(), nullptr);
}

TEST_F(KeyboardTest, KeysGiveTheirBytesToTheFocusViewOnly)
{
	// The first fields are the key event as Qt delivers it, the last two what KeyDown() must see.
	// The text cannot simply be passed on: ctrl+c arrives as byte 3 but must give "c", and the
	// arrows arrive with no text at all. Function keys share one byte, B_FUNCTION_KEY, and differ
	// only in the code.
	struct Row {
		const char* name;
		int key;
		uint32 mods;
		const char* text;
		std::string bytes; // empty: no KeyDown
		int32 code;        // the "key" field
	} rows[] = {
	    {"a letter", Qt::Key_A, 0, "a", "a", 0},
	    {"shift gives the capital", Qt::Key_A, B_SHIFT_KEY, "A", "A", 0},
	    {"UTF-8", Qt::Key_Eacute, 0, "\xc3\xa9", "\xc3\xa9", 0},
	    {"ctrl+c gives the letter", Qt::Key_C, B_CONTROL_KEY, "\x03", "c", 0},
	    {"up", Qt::Key_Up, 0, "", std::string(1, char(B_UP_ARROW)), 0},
	    {"down", Qt::Key_Down, 0, "", std::string(1, char(B_DOWN_ARROW)), 0},
	    {"left", Qt::Key_Left, 0, "", std::string(1, char(B_LEFT_ARROW)), 0},
	    {"right", Qt::Key_Right, 0, "", std::string(1, char(B_RIGHT_ARROW)), 0},
	    {"page up", Qt::Key_PageUp, 0, "", std::string(1, char(B_PAGE_UP)), 0},
	    {"page down", Qt::Key_PageDown, 0, "", std::string(1, char(B_PAGE_DOWN)), 0},
	    {"return", Qt::Key_Return, 0, "\r", std::string(1, char(B_ENTER)), 0},
	    {"escape", Qt::Key_Escape, 0, "\x1b", std::string(1, char(B_ESCAPE)), 0},
	    {"F1", Qt::Key_F1, 0, "", std::string(1, char(B_FUNCTION_KEY)), B_F1_KEY},
	    {"shift F10", Qt::Key_F10, B_SHIFT_KEY, "", std::string(1, char(B_FUNCTION_KEY)),
	     B_F10_KEY},
	    {"the menu key", Qt::Key_Menu, 0, "", std::string(1, char(B_FUNCTION_KEY)),
	     B_CONTEXT_MENU_KEY},
	    {"shift alone", Qt::Key_Shift, B_SHIFT_KEY, "", "", 0},
	};
	second->MakeFocus(true);
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		dvtest::Key(window, row.key, row.mods, row.text);
		const auto calls = second->Take("key");
		EXPECT_TRUE(first->Take("key").empty());
		// Without an expected call there is no calls[0] to look at, so the row ends here.
		if (row.bytes.empty()) {
			EXPECT_TRUE(calls.empty());
			continue;
		}
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_EQ(calls[0].bytes, row.bytes);
		EXPECT_EQ(calls[0].key, row.code);
		// Only shift and control are compared; other modifier bits do not fail the row.
		EXPECT_EQ(calls[0].modifiers & (B_SHIFT_KEY | B_CONTROL_KEY), row.mods);
		EXPECT_TRUE(calls[0].locked);
	}
	EXPECT_EQ(window->CurrentMessage(), nullptr) << "only while KeyDown() runs";
}

TEST(Clipboard, TextGoesToAndComesFromOtherPrograms)
{
	BClipboard clipboard("system");
	ASSERT_TRUE(clipboard.Lock());
	clipboard.Clear();
	// The length 8 leaves out the closing zero, so the pasted text is exactly the eight
	// characters.
	clipboard.Data()->AddData("text/plain", B_MIME_TYPE, "10:21:30", 8, false);
	clipboard.Data()->AddInt32("CTime::Seconds", 37290);
	EXPECT_EQ(clipboard.Commit(), B_OK);
	clipboard.Unlock();
	EXPECT_EQ(dvtest::ClipboardText(), "10:21:30") << "what another program pastes";

	// Read back whole by this layer.
	ASSERT_TRUE(clipboard.Lock());
	// 10:21:30 is 10 * 3600 + 21 * 60 + 30 = 37290 seconds. Finding this field shows that the
	// whole message came back, not just its text.
	int32 seconds = 0;
	EXPECT_EQ(clipboard.Data()->FindInt32("CTime::Seconds", &seconds), B_OK);
	EXPECT_EQ(seconds, 37290);
	clipboard.Unlock();
	EXPECT_EQ(clipboard.Data(), nullptr) << "unlocked";

	// Text copied in another program, as its UTF-8 bytes without a zero.
	dvtest::SetClipboardText("15:03:55 \xc3\xa9");
	ASSERT_TRUE(clipboard.Lock());
	const void* data;
	ssize_t size = 0;
	ASSERT_EQ(clipboard.Data()->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
	EXPECT_EQ(std::string(static_cast<const char*>(data), size_t(size)), "15:03:55 \xc3\xa9");
	clipboard.Unlock();

	// Too long a text is not taken.
	dvtest::SetClipboardText(std::string(BClipboard::kMaxText + 1, 'x'));
	// One byte over the limit gives an empty message, not a shortened text and not the text copied
	// before.
	ASSERT_TRUE(clipboard.Lock());
	EXPECT_TRUE(clipboard.Data()->IsEmpty());
	clipboard.Unlock();
}

TEST(Clipboard, ANamedClipboardIsTheProgramsOwnAndOtherThreadsCannotLock)
{
	dvtest::SetClipboardText("desktop");
	{
		// The inner scope destroys this object, so what is read below must have been kept under
		// the name and not in the object.
		BClipboard own("notes");
		ASSERT_TRUE(own.Lock());
		own.Clear();
		own.Data()->AddInt32("n", 7);
		own.Commit();
		own.Unlock();
	}
	EXPECT_EQ(dvtest::ClipboardText(), "desktop");
	BClipboard again("notes");
	ASSERT_TRUE(again.Lock());
	int32 n = 0;
	EXPECT_EQ(again.Data()->FindInt32("n", &n), B_OK);
	EXPECT_EQ(n, 7);
	again.Unlock();

	// Starts as true so that the false below can only come from the other thread's Lock(); join()
	// makes the result ready to read.
	bool locked = true;
	std::thread([&] { locked = be_clipboard->Lock(); }).join();
	EXPECT_FALSE(locked);
	EXPECT_EQ(be_clipboard->Commit(), B_ERROR) << "not locked";
}

} // namespace
