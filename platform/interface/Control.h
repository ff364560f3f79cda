// Control.h - BControl, a view with a label, a value and a message.
#ifndef DORVANE_CONTROL_H
#define DORVANE_CONTROL_H

#include "Invoker.h"
#include "View.h"

enum : int32 {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1,
};

class DV_API BControl : public BView, public BInvoker {
public:
	// `frame` in the parent's coordinates; the control keeps `message`
	// (may be null) and deletes it with itself. The value starts at
	// B_CONTROL_OFF, the control enabled.
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
	         uint32 resizingMode, uint32 flags);
	~BControl() override;

	void AttachedToWindow() override;
	// The control handles no message itself and passes each on to BView.
	void MessageReceived(BMessage* message) override;

	const char* Label() const; // null when none
	virtual void SetLabel(const char* label);
	// Sets the value and, when it changed, asks for an update.
	virtual void SetValue(int32 value);
	int32 Value() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// Posts a copy of the message to the target, the window by default.
	status_t Invoke(BMessage* message = nullptr) override;

protected:
	BHandler* DefaultTarget() const override;

private:
	char* fLabel;
	int32 fValue;
	bool fEnabled;
};

#endif // DORVANE_CONTROL_H
