// MenuItem.h - BMenuItem, one entry of a menu.
#ifndef DORVANE_MENU_ITEM_H
#define DORVANE_MENU_ITEM_H

#include "Invoker.h"

class BMenu;

class DV_API BMenuItem : public BInvoker {
public:
	// Takes ownership of `message` (may be null). `shortcut` and
	// `modifiers` are kept and shown; they are not bound to keys.
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	// Removes the item from its menu, if any.
	~BMenuItem() override;

	const char* Label() const; // never null
	virtual void SetLabel(const char* label);
	// In a radio-mode menu, marking an item unmarks the others.
	virtual void SetMarked(bool marked);
	bool IsMarked() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	char Shortcut(uint32* modifiers = nullptr) const;
	BMenu* Menu() const;

private:
	friend class BMenu;
	char* fLabel;
	BMenu* fMenu;
	char fShortcut;
	uint32 fModifiers;
	bool fMarked;
	bool fEnabled;
};

#endif // DORVANE_MENU_ITEM_H
