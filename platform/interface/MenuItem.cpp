/*
 * A menu entry that holds its own copy of the label, a shortcut and its state, and works with its
 * menu to keep radio marks exclusive.
 */
#include "MenuItem.h"

#include "Menu.h"

#include <cstdlib>
#include <cstring>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : BInvoker(message), fLabel(strdup(label ? label : "")), fMenu(nullptr), fShortcut(shortcut),
      fModifiers(modifiers), fMarked(false), fEnabled(true)
{
}

BMenuItem::~BMenuItem()
{
	// Takes the item out of its menu, so that the list keeps no dangling pointer; skipped when
	// ~BMenu() has already cleared fMenu.
	if (fMenu != nullptr)
		fMenu->RemoveItem(this);
	free(fLabel);
}

const char* BMenuItem::Label() const
{
	return fLabel;
}

void BMenuItem::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = strdup(label ? label : "");
}

void BMenuItem::SetMarked(bool marked)
{
	fMarked = marked;
	// Only marking affects the siblings; unmarking can leave a radio menu with none marked.
	if (marked && fMenu != nullptr && fMenu->IsRadioMode()) {
		for (int32 i = 0; i < fMenu->CountItems(); i++) {
			BMenuItem* other = fMenu->ItemAt(i);
			if (other != this)
				other->fMarked = false;
		}
	}
}

bool BMenuItem::IsMarked() const
{
	return fMarked;
}

void BMenuItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}

bool BMenuItem::IsEnabled() const
{
	return fEnabled;
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != nullptr)
		*modifiers = fModifiers;
	return fShortcut;
}

BMenu* BMenuItem::Menu() const
{
	return fMenu;
}
