// Runs the QML tests of the Clock item (qml/tst_*.qml).
#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN(dorvane_quick)
