// The vector face's hour numerals: on by default, drawn where they can be
// read, switched off by the numerals property.
#include <DorvaneClockWidget.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The image starts transparent and DrawChildren leaves out the window background, so it holds just
// what the clock itself paints.
QImage Render(DorvaneClockWidget& clock)
{
	QImage image(clock.size(), QImage::Format_ARGB32_Premultiplied);
	image.fill(Qt::transparent);
	clock.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
	return image;
}

// Counts unequal pixels over the bounds of `a`, so `b` must be at least as large.
int Differing(const QImage& a, const QImage& b)
{
	int n = 0;
	for (int y = 0; y < a.height(); y++)
		for (int x = 0; x < a.width(); x++)
			n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
	return n;
}

TEST(VectorNumerals, DrawnWhereTheyCanBeReadAndSwitchedOff)
{
	struct Row {
		const char* name;
		int side;
		bool drawn;
	} rows[] = {
	    {"too small to read", 120, false},
	    {"just readable", 141, true},
	    {"large", 300, true},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		DorvaneClockWidget clock;
		clock.setFaceStyle(DorvaneClockWidget::Vector);
		clock.resize(row.side, row.side);
		clock.setTime(QTime(10, 10, 30));
		EXPECT_TRUE(clock.numerals());
		const QImage with = Render(clock);
		// The spy starts before the two identical calls, of which the second changes nothing and
		// must not signal again.
		QSignalSpy changed(&clock, &DorvaneClockWidget::numeralsChanged);
		clock.setNumerals(false);
		clock.setNumerals(false);
		EXPECT_EQ(changed.count(), 1);
		EXPECT_EQ(clock.property("numerals").toBool(), false);
		// Time and size are the same in both pictures, so the numerals alone account for a
		// difference: over 70 pixels at side 141, none at 120.
		const int differ = Differing(with, Render(clock));
		if (row.drawn)
			EXPECT_GT(differ, row.side / 2);
		else
			EXPECT_EQ(differ, 0);
	}
}

} // namespace
