// textfield - a window with one empty line edit, for the end-to-end test:
// something outside Dorvane to drop a dragged time into. Every change of the
// text is printed to stdout as one line "text <hex of its UTF-8 bytes>", so
// the test sees every byte, zero bytes included.
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
	QApplication app(argc, argv);
	QLineEdit edit;
	edit.setWindowTitle("textfield");
	edit.setFixedSize(200, 30);
	edit.move(300, 300);
	QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
		std::printf("text %s\n", text.toUtf8().toHex().constData());
		std::fflush(stdout);
	});
	edit.show();
	return app.exec();
}
