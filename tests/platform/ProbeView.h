// ProbeView.h - a view that records the hooks the platform calls on it.
#ifndef DORVANE_TESTS_PROBE_VIEW_H
#define DORVANE_TESTS_PROBE_VIEW_H

#include <Message.h>
#include <View.h>
#include <Window.h>

#include <memory>
#include <string>
#include <vector>

struct HookCall {
	std::string hook; // "down", "up", "moved", "message", "draw", "attached", "key"
	BPoint where;
	BPoint mouse; // GetMouse() location during the hook
	uint32 transit = 0;
	uint32 buttons = 0;                // GetMouse() during the hook
	uint32 modifiers = 0;              // modifiers() during the hook
	std::shared_ptr<BMessage> message; // a copy of the dragged or received message
	bool locked = false;               // the window was locked by this thread
	std::string bytes;                 // KeyDown(): the bytes
	int32 key = -1;                    // KeyDown(): the "key" of CurrentMessage()
};

class ProbeView : public BView {
public:
	explicit ProbeView(BRect frame, const char* name = "probe", uint32 flags = B_WILL_DRAW)
	    : BView(frame, name, B_FOLLOW_NONE, flags)
	{
	}
	~ProbeView() override
	{
		if (destroyed != nullptr)
			*destroyed = true;
	}

	std::vector<HookCall> calls;
	bool* destroyed = nullptr;
	bool captureOnDown = false;
	BMessage* dragOnMove = nullptr; // dragged once on the next move
	bool refuseDrops = false;       // pass dropped messages on, refusing them
	int draws = 0;

	void AttachedToWindow() override { Note("attached", BPoint()); }
	void Draw(BRect) override
	{
		draws++;
		Note("draw", BPoint());
	}
	void MouseDown(BPoint where) override
	{
		Note("down", where);
		if (captureOnDown)
			SetMouseEventMask(B_POINTER_EVENTS, 0);
	}
	void MouseUp(BPoint where) override { Note("up", where); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override
	{
		HookCall& call = Note("moved", where);
		call.transit = transit;
		if (dragged != nullptr)
			call.message = std::make_shared<BMessage>(*dragged);
		if (dragOnMove != nullptr) {
			DragMessage(dragOnMove, BRect(0, 0, 20, 20), nullptr);
			delete dragOnMove;
			dragOnMove = nullptr;
		}
	}
	void KeyDown(const char* bytes, int32 numBytes) override
	{
		HookCall& call = Note("key", BPoint());
		call.bytes.assign(bytes, size_t(numBytes));
		if (BMessage* current = Window()->CurrentMessage())
			current->FindInt32("key", &call.key);
	}
	bool AcceptsDrop(const BMessage*) override { return !refuseDrops; }
	void MessageReceived(BMessage* message) override
	{
		Note("message", BPoint()).message = std::make_shared<BMessage>(*message);
		// Any other message, and a drop when told to, goes on to the base.
		if (!message->WasDropped() || refuseDrops)
			BView::MessageReceived(message);
	}

	std::vector<HookCall> Take(const std::string& hook = "")
	{
		std::vector<HookCall> out;
		for (HookCall& c : calls)
			if (hook.empty() || c.hook == hook)
				out.push_back(c);
		calls.clear();
		return out;
	}

private:
	HookCall& Note(const char* hook, BPoint where)
	{
		HookCall call;
		call.hook = hook;
		call.where = where;
		GetMouse(&call.mouse, &call.buttons, true);
		call.modifiers = modifiers();
		call.locked = Window() != nullptr && Window()->IsLocked();
		calls.push_back(call);
		return calls.back();
	}
};

#endif // DORVANE_TESTS_PROBE_VIEW_H
