// countdown.cpp - a small program built against an installed Dorvane.
//
// It computes with dates and times, prints them through templates and
// shows a time in a clock control:
//
//   countdown          prints, then opens a window with the clock; closing
//                      the window ends the program
//   countdown --quit   the same, but quits as soon as the window is up
#include <Dorvane/Application.h>
#include <Dorvane/CClockControl.h>
#include <Dorvane/CDate.h>
#include <Dorvane/CDateString.h>
#include <Dorvane/CTime.h>
#include <Dorvane/CTimeString.h>
#include <Dorvane/Window.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
	const bool quitAtOnce = argc > 1 && std::strcmp(argv[1], "--quit") == 0;

	// Dates: a day, the Easter Sunday of its year, and the days between.
	const CDate day(9, 11, 2024);
	CDate easter = day;
	easter.Easter();
	CDateString dateText;
	std::printf("%s\n", dateText.Format(day, "%weekday%, %day% %month% %year%").String());
	std::printf("Easter Sunday was %s, %ld days earlier\n",
	            dateText.Format(easter, "%wkd% %day% %mon%").String(), long(day - easter));

	// Times: a span, scaled and divided; %hours% counts the days in.
	const CTime shift(0, 7, 45, 0);
	CTimeString timeText;
	std::printf("One shift: %s\n", timeText.Format(shift, "%hour24%:%minute%").String());
	std::printf("Five shifts: %s\n", timeText.Format(shift * 5, "%hours%:%minute%").String());
	std::printf("A third of one: %s\n", timeText.Format(shift / 3, nullptr).String());

	// A clock control in a window, showing the time the shifts end.
	BApplication app("application/x-vnd.Dorvane-countdown");
	BWindow* window = new BWindow(BRect(100, 100, 202, 202), "Countdown", B_TITLED_WINDOW,
	                              B_NOT_RESIZABLE, B_CURRENT_WORKSPACE);
	CClockControl* clock = new CClockControl(BPoint(10, 10), "clock", nullptr, 0);
	clock->SetTime(CTime(0, 8, 0, 0) + shift);
	window->AddChild(clock); // the window owns the control from here on
	window->Show();
	std::printf("The clock shows %s\n", timeText.Format(clock->GetTime(), nullptr).String());

	if (quitAtOnce)
		be_app->PostMessage(B_QUIT_REQUESTED);
	app.Run();
	return 0;
}
