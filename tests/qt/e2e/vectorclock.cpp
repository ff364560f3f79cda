// vectorclock - a window with one DorvaneClockWidget of the vector face in
// a plain layout, 300 x 300, showing 9:00:00, for the end-to-end tests.
#include <DorvaneClockWidget.h>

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
	layout->addWidget(clock);
	window.resize(300, 300);
	window.show();
	return app.exec();
}
