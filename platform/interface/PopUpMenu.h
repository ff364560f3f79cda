// PopUpMenu.h - BPopUpMenu, a menu that opens at a point of the screen.
//
// Go() opens a real pop-up menu of the windowing system showing the
// items, their marks (radio marks in radio mode) and their enabled state.
// With `async` false it waits until the menu closes, running the event
// loop meanwhile (other windows repaint and take events; the calling
// window stays locked), and returns the chosen item, or null when the
// menu was closed without a choice. Call it from the main thread (from a
// hook); elsewhere it returns null at once.
#ifndef DORVANE_POP_UP_MENU_H
#define DORVANE_POP_UP_MENU_H

#include "Menu.h"
#include "Point.h"

class DV_API BPopUpMenu : public BMenu {
public:
	BPopUpMenu(const char* name, bool radioMode = true, bool labelFromMarked = true,
	           menu_layout layout = B_ITEMS_IN_COLUMN);
	~BPopUpMenu() override;

	// `where` in screen coordinates. `deliversMessage`: the chosen item's
	// message is also posted to its target (the application unless one was
	// set). `openAnyway` is accepted; the menu always stays open until a
	// choice or a click outside it. `async`: Go() opens the menu, returns
	// null at once and, with `deliversMessage`, posts the chosen item's
	// message later.
	BMenuItem* Go(BPoint where, bool deliversMessage = false, bool openAnyway = false,
	              bool async = false);
};

#endif // DORVANE_POP_UP_MENU_H
