// vectorclock - a window with one DorvaneClockWidget of the vector face in
// a plain layout, 300 x 300, for the end-to-end tests.
//
//   vectorclock [H:mm:ss] [--disabled]   showing that time (else 9:00:00),
//                                        disabled when asked
#include <Dorvane/DorvaneClockWidget.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
	QApplication app(argc, argv);
	QWidget window;
	window.setWindowTitle(QStringLiteral("vectorclock"));
	auto* layout = new QVBoxLayout(&window);
	auto* clock = new DorvaneClockWidget;
	clock->setFaceStyle(DorvaneClockWidget::Vector);
	clock->setTime(QTime(9, 0, 0));
	for (const QString& arg : QApplication::arguments().mid(1)) {
		if (arg == QLatin1String("--disabled"))
			clock->setEnabled(false);
		else if (const QTime t = QTime::fromString(arg, QStringLiteral("H:mm:ss")); t.isValid())
			clock->setTime(t);
	}
	layout->addWidget(clock);
	window.resize(300, 300);
	window.show();
	return app.exec();
}
