// MenuPrivate.h - what Menu.cpp provides to the other kits.
#ifndef DORVANE_MENU_PRIVATE_H
#define DORVANE_MENU_PRIVATE_H

#include <Menu.h>

#include <memory>

namespace platform_internal {

// Tells whether a menu still exists.
std::shared_ptr<BMenu*> MenuAlive(BMenu* menu);

} // namespace platform_internal

#endif // DORVANE_MENU_PRIVATE_H
