/*
 * Each call of Go() builds a fresh QMenu from the menu's items and turns the chosen QAction back
 * into a BMenuItem. An action carries its item's index, and LabelOf() gives the text both for
 * filling the menu and for checking the choice. The waiting path resolves the choice after exec(),
 * the asynchronous one in a slot that runs later; both hand the item to the same step for marking
 * and invoking.
 */
#include "PopUpMenu.h"

#include "LooperPrivate.h"
#include "MenuItem.h"
#include "MenuPrivate.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

#include <cmath>

BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked, menu_layout layout)
    : BMenu(name, layout)
{
	SetRadioMode(radioMode);
	SetLabelFromMarked(labelFromMarked);
}

BPopUpMenu::~BPopUpMenu() = default;

namespace {

QString LabelOf(const BMenuItem* item)
{
	QString text = QString::fromUtf8(item->Label());
	uint32 mods = 0;
	const char key = item->Shortcut(&mods);
	if (key != 0) {
		QString keys;
		if (mods & B_CONTROL_KEY)
			keys += QStringLiteral("Ctrl+");
		if (mods & B_SHIFT_KEY)
			keys += QStringLiteral("Shift+");
		keys += QStringLiteral("Alt+"); // the command key
		keys += QChar(key).toUpper();
		// QMenu shows the text after a tab in its shortcut column: label "Copy" with key 'c' and
		// B_SHIFT_KEY gives "Copy", a tab, "Shift+Alt+C".
		text += QLatin1Char('\t') + keys;
	}
	return text;
}

} // namespace

BMenuItem* BPopUpMenu::Go(BPoint where, bool deliversMessage, bool /*openAnyway*/, bool async)
{
	if (!platform_internal::IsGuiThread() || CountItems() == 0)
		return nullptr;
	auto* menu = new QMenu;
	menu->setObjectName(QString::fromUtf8(Name()));
	QActionGroup* group = nullptr;
	if (IsRadioMode()) {
		group = new QActionGroup(menu);
		group->setExclusive(true);
	}
	for (int32 i = 0; i < CountItems(); i++) {
		const BMenuItem* item = ItemAt(i);
		QAction* action = menu->addAction(LabelOf(item));
		action->setData(int(i));
		action->setEnabled(item->IsEnabled());
		// Outside radio mode only marked items become checkable, since setChecked() has no effect
		// on an action that is not.
		if (group != nullptr || item->IsMarked())
			action->setCheckable(true);
		if (group != nullptr)
			group->addAction(action);
		action->setChecked(item->IsMarked());
	}
	// Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
	const QPoint at(int(std::lround(where.x)), int(std::lround(where.y)));

	// An item is found again by its position and label, so that a menu
	// changed or deleted while open never hands out a stale item.
	auto resolve = [](BPopUpMenu* self, QAction* action) -> BMenuItem* {
		if (action == nullptr)
			return nullptr;
		BMenuItem* item = self->ItemAt(action->data().toInt());
		if (item == nullptr || LabelOf(item) != action->text())
			return nullptr;
		return item;
	};
	auto choose = [deliversMessage](BPopUpMenu* self, BMenuItem* item) {
		if (self->IsRadioMode())
			item->SetMarked(true);
		if (deliversMessage && item->Message() != nullptr)
			item->Invoke();
	};

	if (async) {
		// Held weakly, because the menu may be deleted before the user chooses; the slot then does
		// nothing.
		std::weak_ptr<BMenu*> alive = platform_internal::MenuAlive(this);
		menu->setAttribute(Qt::WA_DeleteOnClose);
		QObject::connect(menu, &QMenu::triggered, menu, [alive, resolve, choose](QAction* a) {
			std::shared_ptr<BMenu*> self = alive.lock();
			if (!self || *self == nullptr)
				return;
			auto* popUp = static_cast<BPopUpMenu*>(*self);
			if (BMenuItem* item = resolve(popUp, a))
				choose(popUp, item);
		});
		menu->popup(at);
		return nullptr;
	}

	QPointer<QMenu> guard(menu);
	QAction* chosen = menu->exec(at);
	BMenuItem* item = guard ? resolve(this, chosen) : nullptr;
	delete menu;
	// In radio mode the mark moves even when no message is delivered.
	if (item != nullptr)
		choose(this, item);
	return item;
}
