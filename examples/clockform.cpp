// clockform.cpp - the clock as a widget in a small Qt form, built against
// an installed Dorvane. There is no BApplication: the clock lives in a
// plain QApplication beside Qt's own widgets.
//
// Set the time with the clock's fingers, keys or wheel and the line edit
// shows it; type a time into the line edit and press Return and the clock
// shows it. The clock draws its vector face, which grows with the form.
//
//   clockform          opens the form; closing it ends the program
//   clockform --quit   prints what the form shows and quits once it is up
#include <Dorvane/DorvaneClockWidget.h>

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
	const bool quitAtOnce = argc > 1 && std::strcmp(argv[1], "--quit") == 0;
	QApplication app(argc, argv);

	QWidget form;
	form.setWindowTitle("Alarm");
	auto* layout = new QFormLayout(&form);
	auto* clock = new DorvaneClockWidget;
	clock->setFaceStyle(DorvaneClockWidget::Vector);
	// The face takes the room the form gives it, across and down.
	clock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
	layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
	auto* text = new QLineEdit;
	clock->setAccessibleName("Alarm time");
	layout->addRow("Wake me at", clock);
	layout->addRow("That is", text);

	// timeChanged comes for every change, the program's setTime too; the
	// user's changes alone would be timeEdited.
	const QString format = "HH:mm:ss";
	QObject::connect(clock, &DorvaneClockWidget::timeChanged, text,
	                 [text, format](const QTime& t) { text->setText(t.toString(format)); });
	QObject::connect(text, &QLineEdit::returnPressed, clock, [clock, text, format] {
		const QTime t = QTime::fromString(text->text(), format);
		if (t.isValid())
			clock->setTime(t);
	});

	clock->setTime(QTime(6, 45, 0));
	text->setText(clock->time().toString(format)); // also when it was 6:45:00 already
	form.show();

	std::printf("The alarm is set for %s\n", qPrintable(text->text()));
	if (quitAtOnce)
		QTimer::singleShot(0, &app, &QApplication::quit);
	return app.exec();
}
