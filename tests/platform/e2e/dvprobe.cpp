// dvprobe - a small program of the platform layer for the end-to-end test.
//
//   dvprobe NAME X Y
//
// Shows a window titled "dvprobe NAME" with its content at (X, Y), 160 x 120,
// holding one view at (10, 10)-(149, 109) that draws a frame, a diagonal
// and a red square. It prints every hook call to standard output:
//   down X Y BUTTONS MODIFIERS | moved X Y TRANSIT [drag] | up X Y
//   drop WHAT TEXT SECONDS RAWBYTES
// A press followed by a move of more than 10 units drags a message with a
// 9-byte "text/plain" field "12:34:56", an int32 "CTime::Seconds" 45296 and
// a 600-byte raw field counting 0, 1, 2, ... A dropped message that has all
// three, intact, turns the view's square green.
#include <Application.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class ProbeView : public BView {
public:
	ProbeView() : BView(BRect(10, 10, 149, 109), "probe", B_FOLLOW_NONE, B_WILL_DRAW) {}
	~ProbeView() override
	{
		printf("view destroyed\n");
		fflush(stdout);
	}

	void Draw(BRect) override
	{
		SetPenSize(1);
		SetHighColor(0, 0, 0);
		StrokeRect(Bounds());
		StrokeLine(BPoint(0, 0), BPoint(139, 99));
		SetHighColor(fDropped ? rgb_color{0, 0x88, 0, 255} : rgb_color{0xcc, 0, 0, 255});
		FillRect(BRect(90, 10, 129, 49));
		SetHighColor(0, 0, 0xff);
		SetPenSize(2);
		if (fLast.x >= 0)
			StrokeLine(BPoint(fLast.x - 5, fLast.y), BPoint(fLast.x + 5, fLast.y));
	}

	void MouseDown(BPoint where) override
	{
		BPoint at;
		uint32 buttons = 0;
		GetMouse(&at, &buttons, true);
		Print("down %.0f %.0f %u %u", where.x, where.y, unsigned(buttons), unsigned(modifiers()));
		fPress = where;
		fArmed = (buttons & B_PRIMARY_MOUSE_BUTTON) != 0;
	}

	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override
	{
		Print("moved %.0f %.0f %u%s", where.x, where.y, unsigned(transit), dragged ? " drag" : "");
		if (fArmed && (std::fabs(where.x - fPress.x) > 10 || std::fabs(where.y - fPress.y) > 10)) {
			fArmed = false;
			BMessage message;
			char text[9] = "12:34:56";
			message.AddData("text/plain", B_MIME_TYPE, text, 9, true, 1);
			message.AddInt32("CTime::Seconds", 45296);
			unsigned char raw[600];
			for (int i = 0; i < 600; i++)
				raw[i] = static_cast<unsigned char>(i);
			message.AddData("raw", B_RAW_TYPE, raw, sizeof raw);
			DragMessage(&message, BRect(0, 0, 40, 20), nullptr);
			Print("drag started");
		}
	}

	void MouseUp(BPoint where) override
	{
		fArmed = false;
		fLast = where;
		Print("up %.0f %.0f", where.x, where.y);
		Draw(Bounds());
	}

	// Takes every drop.
	bool AcceptsDrop(const BMessage*) override { return true; }

	void MessageReceived(BMessage* message) override
	{
		const void* data = nullptr;
		ssize_t size = 0;
		std::string text = "-";
		if (message->FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK)
			text = std::string(static_cast<const char*>(data),
			                   strnlen(static_cast<const char*>(data), size_t(size)));
		int32 seconds = -1;
		message->FindInt32("CTime::Seconds", &seconds);
		ssize_t rawSize = 0;
		bool rawIntact = false;
		if (message->FindData("raw", B_RAW_TYPE, &data, &rawSize) == B_OK && rawSize == 600) {
			rawIntact = true;
			for (int i = 0; i < 600; i++)
				rawIntact = rawIntact && static_cast<const unsigned char*>(data)[i] == (i & 0xff);
		}
		Print("drop %u %s %d %zd%s", unsigned(message->what), text.c_str(), int(seconds), rawSize,
		      message->WasDropped() ? " dropped" : "");
		fDropped = text == "12:34:56" && seconds == 45296 && rawIntact;
		Draw(Bounds());
	}

private:
	template <typename... Args>
	static void Print(const char* format, Args... args)
	{
		printf(format, args...);
		printf("\n");
		fflush(stdout);
	}

	BPoint fPress;
	BPoint fLast{-1, -1};
	bool fArmed = false;
	bool fDropped = false;
};

class ProbeWindow : public BWindow {
public:
	ProbeWindow(const std::string& title, float x, float y)
	    : BWindow(BRect(x, y, x + 159, y + 119), title.c_str(), B_TITLED_WINDOW, B_NOT_RESIZABLE,
	              B_CURRENT_WORKSPACE)
	{
	}
	~ProbeWindow() override { be_app->PostMessage(B_QUIT_REQUESTED); }
};

} // namespace

int main(int argc, char** argv)
{
	if (argc != 4) {
		fprintf(stderr, "usage: dvprobe NAME X Y\n");
		return 2;
	}
	new BApplication("application/x-vnd.dorvane-probe");
	auto* window = new ProbeWindow(std::string("dvprobe ") + argv[1], float(atof(argv[2])),
	                               float(atof(argv[3])));
	window->AddChild(new ProbeView);
	window->Show();
	printf("ready\n");
	fflush(stdout);
	be_app->Run();
	delete be_app;
	printf("exit\n");
	return 0;
}
