/*
 * Checks BString first in fixed cases (empty, copied, moved, appended and compared strings), then
 * in long random sequences run side by side on a std::string. Contents are compared by length and
 * bytes, because a BString may hold NUL bytes at which a C string comparison would stop. Short and
 * long texts are both used, since text is stored inline up to a limit and on the heap beyond it.
 */
#include <String.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

namespace {

// Copies by Length() rather than up to the first NUL, so bytes after an embedded NUL take part in
// the comparison.
std::string Content(const BString& s)
{
	return std::string(s.String(), size_t(s.Length()));
}

// The text is NUL-terminated right after the content, whatever the length.
void ExpectTerminated(const BString& s)
{
	ASSERT_NE(s.String(), nullptr);
	EXPECT_EQ(s.String()[s.Length()], '\0');
}

TEST(BString, EmptyStringsGiveTheEmptyTextNeverNull)
{
	const char* const nullText = nullptr;
	BString made;
	BString fromNull(nullText);
	BString fromEmpty("");
	BString cleared("some text that is long enough to live on the heap");
	// The string held a long text before, so this checks the empty state reached from a filled
	// one, not just the one a constructor gives.
	cleared.MakeEmpty();
	BString assignedNull("x");
	assignedNull = nullText;
	for (const BString* s : {&made, &fromNull, &fromEmpty, &cleared, &assignedNull}) {
		EXPECT_EQ(s->Length(), 0);
		ASSERT_NE(s->String(), nullptr);
		EXPECT_STREQ(s->String(), "");
		EXPECT_TRUE(*s == "");
		EXPECT_TRUE(*s == nullText);
	}
}

TEST(BString, CopiesAreIndependent)
{
	const std::string longText(200, 'x');
	for (const std::string& text : {std::string("short"), longText}) {
		SCOPED_TRACE(text.size());
		BString original(text.c_str());
		BString copy(original);
		BString assigned;
		assigned = original;
		// Changes the original only after both copies exist; a copy that shared its buffer would
		// now show the added character.
		original += '!';
		EXPECT_EQ(Content(copy), text);
		EXPECT_EQ(Content(assigned), text);
		EXPECT_EQ(Content(original), text + "!");
		EXPECT_NE(copy.String(), original.String());
	}
}

TEST(BString, MovedFromStringIsEmptyAndUsable)
{
	const std::string longText(100, 'y');
	for (const std::string& text : {std::string("short"), longText}) {
		SCOPED_TRACE(text.size());
		BString source(text.c_str());
		BString target(std::move(source));
		EXPECT_EQ(Content(target), text);
		EXPECT_EQ(source.Length(), 0);
		EXPECT_STREQ(source.String(), "");
		// A moved-from string must accept new content, not merely read as empty.
		source += "again";
		EXPECT_EQ(Content(source), "again");

		BString assigned("old content, long enough to need a heap block of its own");
		assigned = std::move(target);
		EXPECT_EQ(Content(assigned), text);
		EXPECT_EQ(target.Length(), 0);
		ExpectTerminated(target);
	}
}

TEST(BString, SelfAssignmentAndOwnTextAreSafe)
{
	BString s("abcdefghijklmnopqrstuvwxyz0123456789");
	BString& alias = s;
	s = alias;
	EXPECT_EQ(Content(s), "abcdefghijklmnopqrstuvwxyz0123456789");
	// The source lies inside the buffer being assigned to, 26 letters in, so the ten digits must
	// survive being moved to the front of it.
	s = s.String() + 26; // a suffix of its own content
	EXPECT_EQ(Content(s), "0123456789");

	// Appending a string to itself, on both sides of the inline limit.
	BString doubled("0123456789abcdef0123456789");
	// The source is the string's own text, and growing may move that text, so the append must not
	// read from a buffer already given up. The 26 bytes become 52 here and 104 after the next
	// append.
	doubled += doubled;
	EXPECT_EQ(Content(doubled), "0123456789abcdef01234567890123456789abcdef0123456789");
	doubled += doubled.String();
	EXPECT_EQ(doubled.Length(), 104);
	ExpectTerminated(doubled);
}

TEST(BString, CountedAppendTakesExactlyThatManyBytes)
{
	BString s("ab");
	s._DoAppend("cdef", 2);
	EXPECT_EQ(Content(s), "abcd");
	s._DoAppend("x\0y", 3); // NUL bytes are content too
	EXPECT_EQ(s.Length(), 7);
	EXPECT_EQ(Content(s), std::string("abcdx\0y", 7));
	ExpectTerminated(s);
	s += '\0';
	EXPECT_EQ(s.Length(), 8);

	BString unchanged("same");
	// A count of zero, a negative count and a null source must each leave the content as it was.
	unchanged._DoAppend("ignored", 0);
	unchanged._DoAppend("ignored", -3);
	unchanged._DoAppend(nullptr, 5);
	unchanged += static_cast<const char*>(nullptr);
	EXPECT_EQ(Content(unchanged), "same");
}

TEST(BString, EqualityComparesLengthAndBytes)
{
	struct Row {
		const char* name;
		std::string content;
		const char* text;
		bool equal;
	};
	const Row rows[] = {
	    {"same bytes", "hour24", "hour24", true},
	    {"case counts", "hour24", "Hour24", false},
	    {"prefix is shorter", "hour24", "hour", false},
	    {"content is shorter", "hour", "hour24", false},
	    {"trailing blank", "day ", "day", false},
	    {"content with a NUL byte is longer than the text", std::string("day\0", 4), "day", false},
	    {"empty content, empty text", "", "", true},
	    {"empty content, null text", "", nullptr, true},
	    {"content, null text", "x", nullptr, false},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		BString s;
		// Appends by count so that the row with a NUL keeps its fourth byte; built from a C string
		// it would equal "day" and the row would prove nothing.
		s._DoAppend(row.content.data(), int32(row.content.size()));
		EXPECT_EQ(s == row.text, row.equal);
		EXPECT_EQ(s != row.text, !row.equal);
		if (row.text != nullptr) {
			BString other(row.text);
			EXPECT_EQ(s == other, row.equal);
			EXPECT_EQ(s != other, !row.equal);
		}
	}
}

// Random sequences of every operation, checked against std::string after
// each step: growth across the inline limit, heap reuse after MakeEmpty,
// appends and assignments of a string's own text.
TEST(BString, BehavesLikeStdStringOverRandomOperations)
{
	// The fixed seed repeats the same sequences on each run, so the run and step printed by a
	// failure are enough to find it again.
	std::mt19937 random(20241109);
	// Gives 0 to n - 1. The argument must not be 0, which would divide by zero; callers guard the
	// empty string for that reason.
	auto pick = [&](int n) { return int(random() % unsigned(n)); };
	auto randomText = [&](int maxLength) {
		std::string text(size_t(pick(maxLength + 1)), ' ');
		for (char& c : text)
			c = char('a' + pick(26));
		return text;
	};

	for (int run = 0; run < 200; ++run) {
		BString s;
		std::string model;
		for (int step = 0; step < 60; ++step) {
			switch (pick(9)) {
			case 0: {
				char c = pick(8) == 0 ? '\0' : char('A' + pick(26));
				s += c;
				model += c;
				break;
			}
			case 1: {
				std::string text = randomText(40);
				s += text.c_str();
				model += text;
				break;
			}
			case 2: {
				std::string bytes = randomText(40);
				if (!bytes.empty())
					bytes[size_t(pick(int(bytes.size())))] = '\0';
				s._DoAppend(bytes.data(), int32(bytes.size()));
				model += bytes;
				break;
			}
			case 3: { // part of its own content
				// For a length of 5 and a start of 3 the count is 0 to 2, so the range never
				// leaves the content.
				int32 from = s.Length() == 0 ? 0 : pick(s.Length());
				int32 count = pick(s.Length() - from + 1);
				s._DoAppend(s.String() + from, count);
				model += model.substr(size_t(from), size_t(count));
				break;
			}
			case 4: {
				std::string text = randomText(80);
				s = text.c_str();
				model = text;
				break;
			}
			case 5: { // the C text of its own suffix
				int32 from = s.Length() == 0 ? 0 : pick(s.Length());
				// Taken before the assignment, which overwrites the buffer it is read from. It
				// ends at the first NUL: "ab\0cd" from 0 gives "ab", so the model cannot simply
				// use substr as the counted append does.
				std::string expected(s.String() + from);
				s = s.String() + from;
				model = expected;
				break;
			}
			case 6: {
				BString other(randomText(60).c_str());
				s = other;
				model = Content(other);
				break;
			}
			case 7:
				s.MakeEmpty();
				model.clear();
				break;
			case 8: {
				BString copy(s);
				s += copy;
				model += model;
				// Doubling grows the text exponentially, so it is cut back to empty past 4000
				// bytes; the steps that follow then start from an emptied string that was long.
				if (model.size() > 4000) {
					s.MakeEmpty();
					model.clear();
				}
				break;
			}
			}
			ASSERT_EQ(Content(s), model) << "run " << run << " step " << step;
			ExpectTerminated(s);
			// Built by counted append because the model may hold NUL bytes, then used to put
			// operator== through the same random contents.
			BString modelString;
			modelString._DoAppend(model.data(), int32(model.size()));
			ASSERT_TRUE(s == modelString);
		}
	}
}

} // namespace
