// Pointer events, capture and pop-up menus through a window's views.
#include "DvTest.h"
#include "ProbeView.h"

#include <MenuItem.h>
#include <PopUpMenu.h>
#include <Window.h>

#include "PointerDispatchPrivate.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Two views side by side: left at (10, 10)-(49, 49), right at
// (60, 10)-(99, 49) of a 120 x 60 window at (200, 150).
class PointerTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window =
		    new BWindow(BRect(200, 150, 319, 209), "pointer", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		left = new ProbeView(BRect(10, 10, 49, 49), "left");
		right = new ProbeView(BRect(60, 10, 99, 49), "right");
		window->AddChild(left);
		window->AddChild(right);
		window->Show();
		dvtest::ProcessEvents();
		// Start with the pointer over the window but in no view (the toolkit
		// drops a move to where the pointer already is).
		dvtest::Move(left, BPoint(-5, -5));
		left->Take();
		right->Take();
	}
	void TearDown() override
	{
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
	}

	static std::vector<uint32> Transits(const std::vector<HookCall>& calls)
	{
		std::vector<uint32> out;
		for (const HookCall& c : calls)
			if (c.hook == "moved")
				out.push_back(c.transit);
		return out;
	}

	BWindow* window;
	ProbeView* left;
	ProbeView* right;
};

TEST_F(PointerTest, PressesReportTheirButtonsModifiersAndPointWithTheWindowLocked)
{
	struct Row {
		const char* name;
		uint32 button;
		uint32 mods;
	};
	const Row rows[] = {
	    {"primary", B_PRIMARY_MOUSE_BUTTON, 0},
	    {"secondary", B_SECONDARY_MOUSE_BUTTON, 0},
	    {"tertiary", B_TERTIARY_MOUSE_BUTTON, 0},
	    {"primary with control", B_PRIMARY_MOUSE_BUTTON, B_CONTROL_KEY},
	    {"primary with shift and command", B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY | B_COMMAND_KEY},
	    {"secondary with option", B_SECONDARY_MOUSE_BUTTON, B_OPTION_KEY},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		dvtest::Press(left, BPoint(7, 9), row.button, row.mods);
		dvtest::Release(left, BPoint(7, 9), row.button, row.mods);
		const auto calls = left->Take();
		const auto down = std::find_if(calls.begin(), calls.end(),
		                               [](const HookCall& c) { return c.hook == "down"; });
		const auto up = std::find_if(calls.begin(), calls.end(),
		                             [](const HookCall& c) { return c.hook == "up"; });
		ASSERT_NE(down, calls.end());
		ASSERT_NE(up, calls.end());
		EXPECT_LT(down - calls.begin(), up - calls.begin());
		EXPECT_EQ(down->where, BPoint(7, 9));
		EXPECT_EQ(down->mouse, BPoint(7, 9));
		EXPECT_EQ(down->buttons, row.button);
		EXPECT_EQ(down->modifiers, row.mods);
		EXPECT_TRUE(down->locked);
		EXPECT_EQ(up->buttons, 0u);
		EXPECT_TRUE(right->Take().empty());
	}
}

TEST_F(PointerTest, MovesTellEntryInsideAndExitToEachView)
{
	dvtest::Move(left, BPoint(5, 5));  // into left
	dvtest::Move(left, BPoint(6, 5));  // within left
	dvtest::Move(right, BPoint(3, 3)); // from left into right
	dvtest::LeaveWindow(window);       // out of the window
	EXPECT_EQ(Transits(left->Take()),
	          (std::vector<uint32>{B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW}));
	const auto calls = right->Take();
	EXPECT_EQ(Transits(calls), (std::vector<uint32>{B_ENTERED_VIEW, B_EXITED_VIEW}));
	ASSERT_FALSE(calls.empty());
	EXPECT_EQ(calls[0].where, BPoint(3, 3));
	EXPECT_EQ(calls[0].message, nullptr);
}

TEST_F(PointerTest, WithoutCaptureAViewSeesNothingOutsideItself)
{
	dvtest::Press(left, BPoint(20, 20));
	dvtest::Move(left, BPoint(30, 20));
	dvtest::Move(left, BPoint(45, 20)); // outside left, over the gap
	dvtest::Move(left, BPoint(47, 25));
	dvtest::Release(left, BPoint(47, 25)); // released over no view
	const auto calls = left->Take();
	EXPECT_EQ(Transits(calls), (std::vector<uint32>{B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW}));
	for (const HookCall& c : calls)
		EXPECT_NE(c.hook, "up");
}

TEST_F(PointerTest, CaptureDeliversEveryMoveAndTheReleaseUntilTheButtonsAreUp)
{
	left->captureOnDown = true;
	dvtest::Press(left, BPoint(20, 20));
	dvtest::Move(left, BPoint(45, 20));  // out of left
	dvtest::Move(left, BPoint(55, 20));  // over right: still only left
	dvtest::Move(left, BPoint(150, 90)); // outside the window
	dvtest::Move(left, BPoint(30, 30));  // back in
	dvtest::Release(left, BPoint(60, 20));
	const auto calls = left->Take();
	// Entered with the press; the release over right ends the capture and
	// with it left's hold on the pointer.
	EXPECT_EQ(Transits(calls),
	          (std::vector<uint32>{B_ENTERED_VIEW, B_EXITED_VIEW, B_OUTSIDE_VIEW, B_OUTSIDE_VIEW,
	                               B_ENTERED_VIEW, B_EXITED_VIEW}));
	const auto up =
	    std::find_if(calls.begin(), calls.end(), [](const HookCall& c) { return c.hook == "up"; });
	ASSERT_NE(up, calls.end());
	EXPECT_EQ(up->where, BPoint(60, 20));
	EXPECT_EQ(Transits(right->Take()), (std::vector<uint32>{B_ENTERED_VIEW}));

	// A later move over right is right's alone.
	dvtest::Move(right, BPoint(5, 5));
	EXPECT_EQ(Transits(right->Take()), (std::vector<uint32>{B_INSIDE_VIEW}));
	EXPECT_TRUE(left->Take().empty());
}

TEST_F(PointerTest, CaptureOutsideAPressDoesNothing)
{
	EXPECT_EQ(left->SetMouseEventMask(B_POINTER_EVENTS, 0), B_OK);
	dvtest::Move(right, BPoint(5, 5));
	EXPECT_EQ(Transits(right->Take()), (std::vector<uint32>{B_ENTERED_VIEW}));
	ProbeView loose(BRect(0, 0, 5, 5));
	EXPECT_EQ(loose.SetMouseEventMask(B_POINTER_EVENTS, 0), B_ERROR);
}

// A view that opens a menu on every press, as a control does.
class MenuView : public ProbeView {
public:
	explicit MenuView(BRect frame) : ProbeView(frame, "menu")
	{
		menu = new BPopUpMenu("clockmenu", true, false, B_ITEMS_IN_COLUMN);
		am = new BMenuItem("am", nullptr, 0, 0);
		pm = new BMenuItem("pm", nullptr, 0, 0);
		menu->AddItem(am);
		menu->AddItem(pm);
	}
	~MenuView() override { delete menu; }
	void MouseDown(BPoint where) override
	{
		ProbeView::MouseDown(where);
		chosen = menu->Go(ConvertToScreen(where), false, false, false);
		returned = true;
	}
	BPopUpMenu* menu;
	BMenuItem* am;
	BMenuItem* pm;
	BMenuItem* chosen = nullptr;
	bool returned = false;
};

TEST_F(PointerTest, PopUpMenuWaitsAndReturnsTheChosenItemOrNull)
{
	auto* view = new MenuView(BRect(10, 10, 49, 49));
	right->RemoveSelf();
	delete right;
	window->AddChild(view);
	view->am->SetMarked(true);
	view->pm->SetMarked(false);

	struct Row {
		const char* name;
		int answer;
		BMenuItem* MenuView::*expected;
	};
	const Row rows[] = {
	    {"choose pm", 1, &MenuView::pm},
	    {"choose am", 0, &MenuView::am},
	    {"close without a choice", -1, nullptr},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		const dvtest::MenuSeen before = dvtest::LastMenu();
		const bool amMarked = view->am->IsMarked();
		view->returned = false;
		dvtest::AnswerNextMenu(row.answer);
		dvtest::Press(view, BPoint(5, 6), B_SECONDARY_MOUSE_BUTTON);
		dvtest::Release(view, BPoint(5, 6), B_SECONDARY_MOUSE_BUTTON);
		ASSERT_TRUE(view->returned);
		EXPECT_EQ(view->chosen, row.expected ? view->*row.expected : nullptr);
		const dvtest::MenuSeen seen = dvtest::LastMenu();
		EXPECT_EQ(seen.count, before.count + 1);
		EXPECT_EQ(seen.labels, (std::vector<std::string>{"am", "pm"}));
		EXPECT_EQ(seen.marked, (std::vector<bool>{amMarked, !amMarked}));
		EXPECT_TRUE(seen.radio);
		EXPECT_EQ(seen.where, BPoint(215, 166)); // window at 200, 150; view at 10, 10
	}
	// Radio mode: the chosen item is marked, the other not.
	EXPECT_TRUE(view->am->IsMarked());
	EXPECT_FALSE(view->pm->IsMarked());
	right = new ProbeView(BRect(60, 10, 99, 49)); // for TearDown's sake
	window->AddChild(right);
}

// A view whose press runs `onDown`.
class PressView : public BView {
public:
	PressView(BRect frame, std::function<void(BView*)> onDown)
	    : BView(frame, "press", B_FOLLOW_NONE, 0), fOnDown(std::move(onDown))
	{
	}
	~PressView() override { *destroyed = true; }
	void MouseDown(BPoint) override { fOnDown(this); }
	bool* destroyed = nullptr;

private:
	std::function<void(BView*)> fOnDown;
};

// However a press's hook leaves (it throws, or it deletes its own window),
// the event ends with it: the window is unlocked and takes the next event,
// and GetMouse() no longer answers with the event's point; a window the
// hook deleted is not touched again (the sanitizer build sees that).
TEST(EventScope, TheEventEndsOnEveryWayOutOfItsHooks)
{
	struct Row {
		const char* name;
		bool deletesWindow;
	};
	for (const Row row : {Row{"throws", false}, Row{"deletes its window", true}}) {
		SCOPED_TRACE(row.name);
		auto* window =
		    new BWindow(BRect(200, 150, 319, 209), "scope", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		int presses = 0;
		bool destroyed = false;
		auto* view = new PressView(BRect(10, 10, 49, 49), [&](BView* v) {
			if (++presses > 1)
				return;
			if (row.deletesWindow)
				delete v->Window();
			else
				throw std::runtime_error("hook failed");
		});
		view->destroyed = &destroyed;
		window->AddChild(view);
		window->Show();
		dvtest::ProcessEvents();
		BPoint before;
		view->GetMouse(&before, nullptr, false);

		// Straight to the dispatch, past the toolkit, which lets no
		// exception through its event delivery.
		const QMouseEvent press(QEvent::MouseButtonPress, QPointF(17, 19), QPointF(217, 169),
		                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
		bool thrown = false;
		try {
			platform_internal::DispatchMouse(window, platform_internal::kPress, &press);
		} catch (const std::runtime_error&) {
			thrown = true;
		}
		EXPECT_EQ(thrown, !row.deletesWindow);
		EXPECT_EQ(presses, 1);
		if (row.deletesWindow) {
			EXPECT_TRUE(destroyed);
			continue;
		}
		EXPECT_FALSE(window->IsLocked());
		BPoint after;
		view->GetMouse(&after, nullptr, false);
		EXPECT_EQ(after, before);
		platform_internal::DispatchMouse(window, platform_internal::kPress, &press);
		EXPECT_EQ(presses, 2);
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
		EXPECT_TRUE(destroyed);
	}
}

TEST(PopUpMenu, RadioModeKeepsOneMarkAndTheMenuOwnsItsItems)
{
	auto* menu = new BPopUpMenu("m");
	auto* a = new BMenuItem("a", nullptr);
	auto* b = new BMenuItem("b", nullptr);
	EXPECT_TRUE(menu->AddItem(a));
	EXPECT_TRUE(menu->AddItem(b));
	EXPECT_FALSE(menu->AddItem(a)); // already in a menu
	a->SetMarked(true);
	b->SetMarked(true);
	EXPECT_FALSE(a->IsMarked());
	EXPECT_EQ(menu->FindMarked(), b);
	menu->SetRadioMode(false);
	a->SetMarked(true);
	EXPECT_TRUE(a->IsMarked() && b->IsMarked());
	delete b; // leaves the menu
	EXPECT_EQ(menu->CountItems(), 1);
	EXPECT_EQ(menu->ItemAt(0), a);
	delete menu; // deletes a (the leak checker of the sanitizer build sees it)
}

} // namespace
