/*
 * Holds a menu's ordered list of items along with its name, layout and mode flags. A menu owns the
 * items in it and deletes them with itself, while removing an item hands it back to the caller.
 * Adding and removing keep the list and each item's fMenu pointer in step, so an item belongs to
 * one menu at a time.
 */
#include "Menu.h"

#include "MenuItem.h"
#include "MenuPrivate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct BMenuPrivate;

struct BMenu::Data {
	std::string name;
	menu_layout layout = B_ITEMS_IN_COLUMN;
	std::vector<BMenuItem*> items;
	bool radio = false;
	bool labelFromMarked = false;
	// A shared cell holding the menu's address. The destructor sets it to null, so whoever kept a
	// copy from MenuAlive() can tell that the menu is gone.
	std::shared_ptr<BMenu*> alive;
};

struct BMenuPrivate {
	static BMenu::Data* D(BMenu* m) { return m->fMenuData; }
};

namespace platform_internal {
std::shared_ptr<BMenu*> MenuAlive(BMenu* menu)
{
	return BMenuPrivate::D(menu)->alive;
}
} // namespace platform_internal

BMenu::BMenu(const char* name, menu_layout layout) : fMenuData(new Data)
{
	fMenuData->name = name ? name : "";
	fMenuData->layout = layout;
	fMenuData->alive = std::make_shared<BMenu*>(this);
}

BMenu::~BMenu()
{
	*fMenuData->alive = nullptr;
	// The list is emptied and each item's fMenu cleared before the item is deleted, so an item's
	// destructor finds no link back to this half-destroyed menu.
	std::vector<BMenuItem*> items = std::move(fMenuData->items);
	fMenuData->items.clear();
	for (BMenuItem* item : items) {
		item->fMenu = nullptr;
		delete item;
	}
	delete fMenuData;
}

const char* BMenu::Name() const
{
	return fMenuData->name.c_str();
}

bool BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An item already in a menu must be removed from it first. An index equal to CountItems() is
	// allowed and appends.
	if (item == nullptr || item->fMenu != nullptr || index < 0 || index > CountItems())
		return false;
	fMenuData->items.insert(fMenuData->items.begin() + index, item);
	item->fMenu = this;
	if (fMenuData->radio && item->IsMarked())
		item->SetMarked(true); // unmarks the others
	return true;
}

bool BMenu::RemoveItem(BMenuItem* item)
{
	auto& items = fMenuData->items;
	auto it = std::find(items.begin(), items.end(), item);
	if (item == nullptr || it == items.end())
		return false;
	items.erase(it);
	item->fMenu = nullptr;
	return true;
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
	BMenuItem* item = ItemAt(index);
	if (item != nullptr)
		RemoveItem(item);
	return item;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	// The negative check comes first, since the cast to size_t would turn -1 into a huge number.
	if (index < 0 || size_t(index) >= fMenuData->items.size())
		return nullptr;
	return fMenuData->items[size_t(index)];
}

int32 BMenu::CountItems() const
{
	return int32(fMenuData->items.size());
}

int32 BMenu::IndexOf(const BMenuItem* item) const
{
	auto& items = fMenuData->items;
	auto it = std::find(items.begin(), items.end(), item);
	return it == items.end() ? -1 : int32(it - items.begin());
}

BMenuItem* BMenu::FindItem(const char* label) const
{
	if (label == nullptr)
		return nullptr;
	// The match is exact and case-sensitive; among equal labels the first wins.
	for (BMenuItem* item : fMenuData->items)
		if (strcmp(item->Label(), label) == 0)
			return item;
	return nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
	for (BMenuItem* item : fMenuData->items)
		if (item->IsMarked())
			return item;
	return nullptr;
}

void BMenu::SetRadioMode(bool on)
{
	// Only the flag changes: items already marked stay as they are.
	fMenuData->radio = on;
}

bool BMenu::IsRadioMode() const
{
	return fMenuData->radio;
}

void BMenu::SetLabelFromMarked(bool on)
{
	fMenuData->labelFromMarked = on;
}

bool BMenu::IsLabelFromMarked() const
{
	return fMenuData->labelFromMarked;
}

menu_layout BMenu::Layout() const
{
	return fMenuData->layout;
}
