// clockdemo-quick - the Qt Quick clock (import Dorvane, Clock) in a window,
// beside a text field that follows it both ways. See clockdemo-quick.1.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

namespace {

QPalette DarkPalette()
{
	QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
	p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
	p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
	p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
	p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
	p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
	p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
	return p;
}

} // namespace

int main(int argc, char* argv[])
{
	QCommandLineParser options;
	options.setApplicationDescription(QStringLiteral("The Dorvane clock in a Qt Quick window."));
	const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
	                              QStringLiteral("Print this usage and exit."));
	const QCommandLineOption version(QStringLiteral("version"),
	                                 QStringLiteral("Print the version and exit."));
	const QCommandLineOption time(
	    QStringLiteral("time"),
	    QStringLiteral("Start at <time> (H:MM:SS, or as the locale writes a time) instead of now."),
	    QStringLiteral("time"));
	const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use a dark palette."));
	const QCommandLineOption disabled(QStringLiteral("disabled"),
	                                  QStringLiteral("Show the clock disabled."));
	const QCommandLineOption firstFrame(QStringLiteral("first-frame"),
	                                    QStringLiteral("Quit once the first frame is shown."));
	const QCommandLineOption screenshot(QStringLiteral("screenshot"),
	                                    QStringLiteral("Save the first frame to <file> and quit."),
	                                    QStringLiteral("file"));
	options.addOptions({help, version, time, dark, disabled, firstFrame, screenshot});

	// The command line is read before the application is made, so that
	// --help, --version and a wrong line need no display.
	{
		QStringList arguments;
		for (int i = 0; i < argc; i++)
			arguments << QString::fromLocal8Bit(argv[i]);
		// Without an application the parser knows no program name.
		const auto usage = [&options] {
			return options.helpText().replace(QStringLiteral("<executable_name>"),
			                                  QStringLiteral("clockdemo-quick"));
		};
		if (!options.parse(arguments)) {
			std::fprintf(stderr, "clockdemo-quick: %s\n%s", qPrintable(options.errorText()),
			             qPrintable(usage()));
			return 2;
		}
		if (!options.positionalArguments().isEmpty()) {
			std::fprintf(stderr, "clockdemo-quick: unknown argument %s\n%s",
			             qPrintable(options.positionalArguments().first()), qPrintable(usage()));
			return 2;
		}
		if (options.isSet(help)) {
			std::fputs(qPrintable(usage()), stdout);
			return 0;
		}
		if (options.isSet(version)) {
			std::printf("clockdemo-quick %s\n", DORVANE_VERSION_STRING);
			return 0;
		}
	}

	QGuiApplication app(argc, argv);
	QGuiApplication::setApplicationName(QStringLiteral("clockdemo-quick"));
	QGuiApplication::setDesktopFileName(QStringLiteral("clockdemo-quick"));

	if (options.isSet(dark))
		QGuiApplication::setPalette(DarkPalette());

	QQmlApplicationEngine engine;
	// The module installed beside the program (<prefix>/<libdir>/qt6/qml),
	// before Qt's own folder; the build tree is laid out the same way.
	engine.addImportPath(QDir(QCoreApplication::applicationDirPath())
	                         .filePath(QStringLiteral(DORVANE_QML_FROM_BINDIR)));
	engine.load(QUrl(QStringLiteral("qrc:/clockdemo-quick/Main.qml")));
	if (engine.rootObjects().isEmpty())
		return 1;
	auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
	if (window == nullptr)
		return 1;
	QObject* clock = window->findChild<QObject*>(QStringLiteral("clock"));
	if (clock != nullptr && options.isSet(time)) {
		// Read as the clock reads a time pasted or dropped on it.
		bool read = false;
		QMetaObject::invokeMethod(clock, "setFromText", Q_RETURN_ARG(bool, read),
		                          Q_ARG(QString, options.value(time)));
		if (!read) {
			std::fprintf(stderr, "clockdemo-quick: not a time: %s\n",
			             qPrintable(options.value(time)));
			return 2;
		}
	}
	if (clock != nullptr && options.isSet(disabled))
		clock->setProperty("enabled", false);
	if (options.isSet(firstFrame))
		QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
		                 Qt::QueuedConnection);
	if (options.isSet(screenshot)) {
		// One grab, of the first frame. The window renders on in its own
		// thread, and more frames are swapped while the grab waits: left
		// connected, each queued one grabbed again, the last of them while
		// the render thread was taken down on quitting, which crashed it on
		// a bare X server. Once grabbed, the window is hidden, so that no
		// frame is under way as the program ends.
		const QString file = options.value(screenshot);
		QObject::connect(
		    window, &QQuickWindow::frameSwapped, &app,
		    [window, file] {
			    if (!window->grabWindow().save(file))
				    std::fprintf(stderr, "clockdemo-quick: cannot write %s\n", qPrintable(file));
			    window->hide();
			    QCoreApplication::quit();
		    },
		    static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
	}
	return app.exec();
}
