// textfield - another program for the end-to-end tests, outside Dorvane.
//
//   textfield                one empty line edit, a place to drop a dragged
//                            time or paste a copied one; every change of its
//                            text is printed as "text <hex of its UTF-8>"
//   textfield --drag TEXT    a label that drags TEXT as plain text when
//                            pressed and moved; prints "dropped copy",
//                            "dropped move" or "dropped ignore" with what
//                            the target reported
//   textfield --drag-size N  the same with a text of N letters "x"
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class DragSource : public QLabel {
public:
	explicit DragSource(QString text) : fText(std::move(text))
	{
		setText(fText.size() > 40 ? QString("%1 letters").arg(fText.size()) : fText);
		setAlignment(Qt::AlignCenter);
	}

protected:
	void mousePressEvent(QMouseEvent* e) override { fPress = e->position().toPoint(); }
	void mouseMoveEvent(QMouseEvent* e) override
	{
		if (!(e->buttons() & Qt::LeftButton) ||
		    (e->position().toPoint() - fPress).manhattanLength() < 5)
			return;
		auto* drag = new QDrag(this);
		auto* mime = new QMimeData;
		mime->setText(fText);
		drag->setMimeData(mime);
		const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
		std::printf("dropped %s\n", result == Qt::CopyAction   ? "copy"
		                            : result == Qt::MoveAction ? "move"
		                                                       : "ignore");
		std::fflush(stdout);
	}

private:
	QString fText;
	QPoint fPress;
};

} // namespace

int main(int argc, char** argv)
{
	QApplication app(argc, argv);
	if (argc == 3 &&
	    (std::strcmp(argv[1], "--drag") == 0 || std::strcmp(argv[1], "--drag-size") == 0)) {
		const QString text = std::strcmp(argv[1], "--drag") == 0
		                         ? QString::fromUtf8(argv[2])
		                         : QString(qsizetype(std::atoll(argv[2])), QLatin1Char('x'));
		DragSource source(text);
		source.setWindowTitle("dragsource");
		source.setFixedSize(120, 30);
		source.show();
		return app.exec();
	}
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
