// Drag and drop between views: a drag started with DragMessage(), then
// carried over the window as the toolkit's drag events.
#include "DragRecorder.h"
#include "DvTest.h"
#include "ProbeView.h"

#include <AppDefs.h>
#include <Window.h>

#include "DragDropPrivate.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Nine bytes go in for seven characters: "9:05:07", its terminator and one more zero, which the
// array's initializer supplies. The padding must survive a drag unchanged. The seconds field holds
// the same time: 9 * 3600 + 5 * 60 + 7 = 32707.
BMessage TimeMessage()
{
	BMessage m;
	char text[9] = "9:05:07";
	m.AddData("text/plain", B_MIME_TYPE, text, 9, true, 1);
	m.AddInt32("CTime::Seconds", 32707);
	return m;
}

// The ASSERT lines leave only this helper when they fail; the calling test runs on. The size is
// checked before memcmp so that the comparison cannot read past the field.
void ExpectTimeMessage(const BMessage* m)
{
	ASSERT_NE(m, nullptr);
	EXPECT_EQ(m->what, 0u);
	const void* data;
	ssize_t size;
	ASSERT_EQ(m->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
	ASSERT_EQ(size, 9);
	EXPECT_EQ(memcmp(data, "9:05:07\0\0", 9), 0);
	int32 seconds = 0;
	EXPECT_EQ(m->FindInt32("CTime::Seconds", &seconds), B_OK);
	EXPECT_EQ(seconds, 32707);
}

// A new window for each test, with two views that do not overlap: source spans x 10 to 59 and
// target x 100 to 149, so a point inside one is never inside the other.
class DragTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new BWindow(BRect(100, 100, 299, 159), "drag", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		source = new ProbeView(BRect(10, 10, 59, 49), "source");
		target = new ProbeView(BRect(100, 10, 149, 49), "target");
		window->AddChild(source);
		window->AddChild(target);
		window->Show();
		dvtest::ProcessEvents();
		// Drops whatever the views recorded while the window came up, so that the exact call
		// counts in the tests start from nothing.
		source->Take();
		target->Take();
	}
	// Quit() is called with the window locked. The window takes its child views with it, so no
	// test deletes a view it has added.
	void TearDown() override
	{
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
	}

	BWindow* window;
	ProbeView* source;
	ProbeView* target;
};

TEST_F(DragTest, ADraggedMessageArrivesWholeWithEnterInsideExitAndDrop)
{
	// The source starts a drag on its first move with the button held,
	// and destroys its message right after the call.
	const int before = dvtest::DragCount();
	// The pointer is put in place before the press, so that the later move, with the button held,
	// is the one that starts the drag.
	dvtest::Move(source, BPoint(20, 20));
	dvtest::Press(source, BPoint(20, 20));
	source->dragOnMove = new BMessage(TimeMessage());
	dvtest::Move(source, BPoint(35, 20));
	ASSERT_EQ(dvtest::DragCount(), before + 1);
	BRect rect;
	std::unique_ptr<BMessage> dragged = dvtest::LastDraggedMessage(&rect);
	ExpectTimeMessage(dragged.get());
	EXPECT_EQ(rect, BRect(0, 0, 20, 20));
	// The pointer carries a label with the text, clear of what lies under
	// it: nothing within 26 pixels of the pointer is covered.
	const platform_internal::DragRecord record = dvtest::LastDrag().drag;
	EXPECT_EQ(record.imageText, "9:05:07");
	// Together with the two checks below this bounds the distance: with left and top both
	// positive, the label's top left corner is its point nearest the pointer.
	EXPECT_GE(std::hypot(record.image.left, record.image.top), 26.5);
	EXPECT_GT(record.image.left, 0);
	EXPECT_GT(record.image.top, 0);
	dvtest::Release(source, BPoint(35, 20));
	source->Take();

	// The recorded message now goes back in as the toolkit's events would bring it, so one test
	// covers both the outgoing and the incoming half.
	dvtest::SyntheticDrag drag(window, *dragged);
	EXPECT_TRUE(drag.Enter(source, BPoint(35, 20)));
	EXPECT_TRUE(drag.Move(target, BPoint(5, 5)));
	EXPECT_TRUE(drag.Move(target, BPoint(6, 6)));
	EXPECT_TRUE(drag.Drop(target, BPoint(6, 6)));

	// The source gets no "inside" call, as the next event is already over the target, and its exit
	// still carries the whole message.
	const auto sourceCalls = source->Take();
	ASSERT_EQ(sourceCalls.size(), 2u);
	EXPECT_EQ(sourceCalls[0].transit, uint32(B_ENTERED_VIEW));
	EXPECT_EQ(sourceCalls[1].transit, uint32(B_EXITED_VIEW));
	ExpectTimeMessage(sourceCalls[1].message.get());

	const auto calls = target->Take();
	ASSERT_EQ(calls.size(), 3u);
	EXPECT_EQ(calls[0].hook, "moved");
	EXPECT_EQ(calls[0].transit, uint32(B_ENTERED_VIEW));
	EXPECT_EQ(calls[0].where, BPoint(5, 5));
	EXPECT_EQ(calls[1].transit, uint32(B_INSIDE_VIEW));
	EXPECT_TRUE(calls[1].locked);
	ExpectTimeMessage(calls[1].message.get());
	EXPECT_EQ(calls[2].hook, "message");
	ExpectTimeMessage(calls[2].message.get());
	EXPECT_TRUE(calls[2].message->WasDropped());
	// The drop point is in screen coordinates: window 100 + view 100 + 6 = 206 across, and 100 +
	// 10 + 6 = 116 down.
	EXPECT_EQ(calls[2].message->DropPoint(), BPoint(206, 116));
}

TEST_F(DragTest, AMessageWithoutTextIsCarriedAsTheOutlineOfItsRectangle)
{
	dvtest::Move(source, BPoint(20, 20));
	dvtest::Press(source, BPoint(20, 20));
	source->dragOnMove = new BMessage(0x61626364); // no text field
	dvtest::Move(source, BPoint(35, 20));
	const platform_internal::DragRecord record = dvtest::LastDrag().drag;
	dvtest::Release(source, BPoint(35, 20));
	EXPECT_TRUE(record.imageText.empty());
	// The 21 x 21 pixels of (0, 0, 20, 20), held where the pointer is in it.
	EXPECT_EQ(record.image, BRect(-35, -20, -15, 0));
}

TEST_F(DragTest, TheSourceLearnsWhetherTheDropWouldBeAndWasTaken)
{
	struct Row {
		const char* name;
		bool refuse, moveOnly;
		const char* result;
	} rows[] = {
	    {"taken, copied", false, false, "copy"},
	    {"taken from a source that only moves", false, true, "move"},
	    {"the view would not take it: refused", true, false, "ignore"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		target->refuseDrops = row.refuse;
		dvtest::SyntheticDrag drag(window, TimeMessage());
		if (row.moveOnly)
			drag.AllowMoveOnly();
		// Entering is accepted even in the refusing row; the view's own answer first shows in the
		// move that follows.
		EXPECT_TRUE(drag.Enter(target, BPoint(3, 3))) << "the window takes the drag in";
		EXPECT_EQ(drag.Move(target, BPoint(4, 4)), !row.refuse) << "told while it moves";
		EXPECT_EQ(drag.Drop(target, BPoint(4, 4)), !row.refuse);
		EXPECT_EQ(drag.DropResult(), row.result);
		EXPECT_EQ(target->Take("message").size(), 1u) << "the view saw the drop either way";
	}
	target->refuseDrops = false;
}

TEST_F(DragTest, AViewThatTakesNoDropsSaysNoWhileADragPasses)
{
	// A plain BView placed in the gap between source and target. The refusal holds for that view
	// alone: the drag goes on to the target, is welcome there, and is refused again on its return.
	auto* plain = new BView(BRect(60, 10, 90, 49), "plain", B_FOLLOW_NONE, 0);
	window->AddChild(plain);
	dvtest::SyntheticDrag drag(window, TimeMessage());
	EXPECT_TRUE(drag.Enter(plain, BPoint(3, 3)));
	EXPECT_FALSE(drag.Move(plain, BPoint(4, 4)));
	EXPECT_TRUE(drag.Move(target, BPoint(4, 4))) << "the next view says yes";
	EXPECT_FALSE(drag.Drop(plain, BPoint(4, 4)));
	EXPECT_EQ(drag.DropResult(), "ignore");
}

// Plain text that counts how often the platform asks for it.
class CountingText : public QMimeData {
public:
	explicit CountingText(QString text) : fText(std::move(text)) {}
	QStringList formats() const override { return {QStringLiteral("text/plain")}; }
	bool hasFormat(const QString& type) const override { return type == "text/plain"; }
	// Mutable because retrieveData(), where the reads are counted, is const.
	mutable int reads = 0;

protected:
	QVariant retrieveData(const QString& type, QMetaType) const override
	{
		// A request for another type gets an invalid QVariant and is not counted.
		if (type != "text/plain")
			return {};
		reads++;
		return fText;
	}

private:
	QString fText;
};

TEST_F(DragTest, PlainTextIsReadOnceAsItComesInAndOversizedTextIsRefused)
{
	struct Row {
		const char* name;
		qsizetype length;
		bool taken;
	} rows[] = {
	    {"a short text", 8, true},
	    {"the longest taken", BView::kMaxDroppedText, true},
	    {"one more is refused", BView::kMaxDroppedText + 1, false},
	    {"16 MiB is refused", 16 * 1024 * 1024, false},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// The test does not delete the mime object, and it looks at the counter only while the
		// drag is in scope.
		auto* mime = new CountingText(QString(row.length, QLatin1Char('x')));
		dvtest::SyntheticDrag drag(window, mime);
		// Across both views and back, then dropped: one read.
		EXPECT_EQ(drag.Enter(target, BPoint(3, 3)), row.taken);
		// Refused texts are read once as well. The later moves and the drop repeat the first
		// verdict without asking for the text again.
		EXPECT_EQ(mime->reads, 1);
		EXPECT_EQ(drag.Move(source, BPoint(3, 3)), row.taken);
		EXPECT_EQ(drag.Move(target, BPoint(4, 4)), row.taken);
		EXPECT_EQ(drag.Drop(target, BPoint(4, 4)), row.taken);
		EXPECT_EQ(mime->reads, 1) << "read once, as the drag came in";
		const auto got = target->Take("message");
		ASSERT_EQ(got.size(), row.taken ? 1u : 0u);
		if (row.taken) {
			ssize_t size = 0;
			const void* data;
			ASSERT_EQ(got[0].message->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
			// Each 'x' is one byte, so the byte count equals the character count, with no
			// terminator added.
			EXPECT_EQ(size, row.length);
		}
		// Clears the move calls of both views before the next row.
		target->Take();
		source->Take();
	}
}

TEST_F(DragTest, LeavingTheWindowTellsTheViewUnderTheDrag)
{
	dvtest::SyntheticDrag drag(window, TimeMessage());
	EXPECT_TRUE(drag.Enter(target, BPoint(1, 1)));
	drag.Leave();
	const auto calls = target->Take();
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[1].transit, uint32(B_EXITED_VIEW));
	ExpectTimeMessage(calls[1].message.get());
}

TEST_F(DragTest, PlainTextFromAnotherProgramArrivesAsTextOnly)
{
	dvtest::SyntheticDrag drag(window, std::string("12:34:56"));
	EXPECT_TRUE(drag.Enter(target, BPoint(3, 3)));
	EXPECT_TRUE(drag.Drop(target, BPoint(3, 3)));
	const auto calls = target->Take("message");
	ASSERT_EQ(calls.size(), 1u);
	const BMessage* m = calls[0].message.get();
	// Text from elsewhere gets the code B_SIMPLE_DATA and a single field of exactly eight bytes,
	// unlike the padded nine of TimeMessage().
	EXPECT_EQ(m->what, uint32(B_SIMPLE_DATA));
	EXPECT_EQ(m->CountNames(), 1);
	const void* data;
	ssize_t size;
	ASSERT_EQ(m->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
	EXPECT_EQ(std::string(static_cast<const char*>(data), size_t(size)), "12:34:56");
	int32 seconds;
	EXPECT_EQ(m->FindInt32("CTime::Seconds", &seconds), B_NAME_NOT_FOUND);
}

TEST_F(DragTest, OutgoingDragsOfferTheTextFieldAsPlainText)
{
	// The caller owns the returned object. Nine bytes become seven characters; a zero left in the
	// text would make the string comparison fail.
	QMimeData* mime = platform_internal::MimeDataForMessage(TimeMessage());
	EXPECT_EQ(mime->text().toStdString(), "9:05:07"); // without the padding
	delete mime;
}

TEST_F(DragTest, AMalformedPayloadIsRefusedWithoutAnyHook)
{
	// The flattened message loses its last three bytes, so its payload is cut short. The valid
	// text set beside it shows that a damaged payload refuses the whole drag instead of falling
	// back to the text.
	BMessage m = TimeMessage();
	std::vector<char> flat(size_t(m.FlattenedSize()));
	m.Flatten(flat.data(), ssize_t(flat.size()));
	flat.resize(flat.size() - 3);
	auto* mime = new QMimeData;
	mime->setData(platform_internal::kMessageMimeType,
	              QByteArray(flat.data(), qsizetype(flat.size())));
	mime->setText("9:05:07");
	dvtest::SyntheticDrag drag(window, mime);
	EXPECT_FALSE(drag.Enter(target, BPoint(3, 3)));
	EXPECT_FALSE(drag.Drop(target, BPoint(3, 3)));
	EXPECT_TRUE(target->Take().empty());
}

TEST_F(DragTest, ADroppedQuitRequestIsDataForTheViewNotACommand)
{
	bool gone = false;
	target->destroyed = &gone;
	dvtest::SyntheticDrag drag(window, BMessage(B_QUIT_REQUESTED));
	drag.Enter(target, BPoint(3, 3));
	EXPECT_TRUE(drag.Drop(target, BPoint(3, 3)));
	EXPECT_FALSE(gone);
	const auto calls = target->Take("message");
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].message->what, uint32(B_QUIT_REQUESTED));
	// The view holds the address of a local variable. It is cleared here because the view outlives
	// the test body and goes only in TearDown().
	target->destroyed = nullptr;
}

} // namespace
