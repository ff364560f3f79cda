// DorvaneClockWidget in a process whose settings hold no face.
#include <DorvaneClockWidget.h>

#include <QTest>

#include <gtest/gtest.h>

TEST(ClockWidgetBlankFace, TakesTheBlankFacesSize)
{
	DorvaneClockWidget clock;
	EXPECT_EQ(clock.sizeHint(), QSize(84, 84));
	clock.show();
	ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
	EXPECT_EQ(clock.grab().size(), QSize(84, 84));
}
