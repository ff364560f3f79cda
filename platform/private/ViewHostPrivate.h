// ViewHostPrivate.h - what ViewHost.cpp provides to the other kits.
#ifndef DORVANE_VIEW_HOST_PRIVATE_H
#define DORVANE_VIEW_HOST_PRIVATE_H

class QWidget;

namespace platform_internal {

// The widget a BViewHost hands to the window it is constructing, once;
// null for every other window.
QWidget* TakeHostWidget();

} // namespace platform_internal

#endif // DORVANE_VIEW_HOST_PRIVATE_H
