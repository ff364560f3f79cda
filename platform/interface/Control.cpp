/*
 * Holds a control's label, value and enabled state on top of BView, and sends its message through
 * BInvoker. The setters change the state and then call Invalidate() to have the view redrawn.
 */
#include "Control.h"

#include "Message.h"
#include "Window.h"

#include <cstdlib>
#include <cstring>

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), BInvoker(message),
      fLabel(label ? strdup(label) : nullptr), fValue(B_CONTROL_OFF), fEnabled(true)
{
}

BControl::~BControl()
{
	// The label comes from strdup(), so it is released with free(), which accepts null.
	free(fLabel);
}

void BControl::AttachedToWindow() {}

void BControl::MessageReceived(BMessage* message)
{
	BView::MessageReceived(message);
}

const char* BControl::Label() const
{
	return fLabel;
}

void BControl::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = label ? strdup(label) : nullptr;
	Invalidate();
}

void BControl::SetValue(int32 value)
{
	// Setting the same value again causes no redraw.
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

int32 BControl::Value() const
{
	return fValue;
}

void BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	Invalidate();
}

bool BControl::IsEnabled() const
{
	return fEnabled;
}

status_t BControl::Invoke(BMessage* message)
{
	return BInvoker::Invoke(message);
}

BHandler* BControl::DefaultTarget() const
{
	// Looked up on each call, so the answer follows the control into and out of a window.
	if (Window() != nullptr)
		return Window();
	return BInvoker::DefaultTarget();
}
