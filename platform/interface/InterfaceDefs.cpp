/*
 * Remembers the last pointer position, mouse buttons and keyboard modifiers it was told of and
 * hands them back on request. Two mapping functions translate Qt's flags into the kit's own bit
 * masks. The system colour table is built here too, once, on first use, and shared by every caller
 * afterwards.
 */
#include "InterfaceDefs.h"

#include "InterfaceDefsPrivate.h"

#include <mutex>

namespace platform_internal {

namespace {
// Guards gPointer and gButtons, which are written as a pair. LastPointer() and LastButtons() lock
// separately, so an update can fall between two such calls.
std::mutex gPointerMutex;
QPointF gPointer;
uint32 gButtons = 0;
std::atomic<uint32> gModifiers{0};
} // namespace

void NotePointer(QPointF global, uint32 buttons)
{
	std::lock_guard<std::mutex> lock(gPointerMutex);
	gPointer = global;
	gButtons = buttons;
}

void NoteModifiers(uint32 mods)
{
	gModifiers.store(mods);
}

QPointF LastPointer()
{
	std::lock_guard<std::mutex> lock(gPointerMutex);
	return gPointer;
}

uint32 LastButtons()
{
	std::lock_guard<std::mutex> lock(gPointerMutex);
	return gButtons;
}

uint32 MapButtons(Qt::MouseButtons buttons)
{
	uint32 mask = 0;
	if (buttons & Qt::LeftButton)
		mask |= B_PRIMARY_MOUSE_BUTTON;
	if (buttons & Qt::RightButton)
		mask |= B_SECONDARY_MOUSE_BUTTON;
	if (buttons & Qt::MiddleButton)
		mask |= B_TERTIARY_MOUSE_BUTTON;
	if (buttons & Qt::BackButton)
		mask |= 8;
	if (buttons & Qt::ForwardButton)
		mask |= 16;
	return mask;
}

uint32 MapModifiers(Qt::KeyboardModifiers mods)
{
	uint32 mask = 0;
	if (mods & Qt::ShiftModifier)
		mask |= B_SHIFT_KEY;
	if (mods & Qt::ControlModifier)
		mask |= B_CONTROL_KEY;
	if (mods & Qt::AltModifier)
		mask |= B_COMMAND_KEY;
	if (mods & Qt::MetaModifier)
		mask |= B_OPTION_KEY;
	return mask;
}

} // namespace platform_internal

uint32 modifiers()
{
	return platform_internal::gModifiers.load();
}

const color_map* system_colors()
{
	static const color_map map = [] {
		color_map m{};
		int i = 0;
		for (int r = 0; r < 6; r++)
			for (int g = 0; g < 6; g++)
				for (int b = 0; b < 6; b++)
					m.color_list[i++] = rgb_color{uint8(r * 51), uint8(g * 51), uint8(b * 51), 255};
		for (int k = 0; k < 39; k++) {
			// The greys fill entries 216 to 254: k = 0 gives 6, k = 1 gives 6 + 248 / 38 = 12 and
			// k = 38 gives 254.
			const uint8 v = uint8(6 + k * 248 / 38);
			m.color_list[i++] = rgb_color{v, v, v, 255};
		}
		m.color_list[255] = rgb_color{255, 255, 255, 0};
		return m;
	}();
	return &map;
}
