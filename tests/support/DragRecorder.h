// DragRecorder.h - the drags a test's views started: the platform layer
// tells its drag watcher of each one, and this keeps the last.
#ifndef DORVANE_TESTS_DRAG_RECORDER_H
#define DORVANE_TESTS_DRAG_RECORDER_H

#include "DragDropPrivate.h"

namespace dvtest {

// The last drag started with BView::DragMessage() in this process, and how
// many were started; the record is empty before the first.
struct RecordedDrag {
	platform_internal::DragRecord drag;
	int count = 0;
};
RecordedDrag LastDrag();

} // namespace dvtest

#endif // DORVANE_TESTS_DRAG_RECORDER_H
