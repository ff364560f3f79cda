// Menu.h - BMenu, a list of menu items.
#ifndef DORVANE_MENU_H
#define DORVANE_MENU_H

#include "InterfaceDefs.h"
#include "SupportDefs.h"

class BMenuItem;

class DV_API BMenu {
public:
	explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	// Deletes the items.
	virtual ~BMenu();
	BMenu(const BMenu&) = delete;
	BMenu& operator=(const BMenu&) = delete;

	const char* Name() const;

	// The menu owns its items. false for a null item or one that already
	// belongs to a menu.
	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool RemoveItem(BMenuItem* item); // gives ownership back
	BMenuItem* RemoveItem(int32 index);
	BMenuItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(const BMenuItem* item) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindMarked() const;

	// Radio mode: at most one item marked, and choosing an item marks it.
	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const;
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;
	menu_layout Layout() const;

private:
	friend class BMenuItem;
	friend struct BMenuPrivate;
	struct Data;
	Data* fMenuData;
};

#endif // DORVANE_MENU_H
