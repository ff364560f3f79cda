// The resource definition language: what it accepts and the exact message
// for each thing it refuses.
#include "ResourceCompiler.h"

#include <Resources.h>

#include <gtest/gtest.h>

namespace {

// Takes the length from the data, so zero bytes inside a text are kept for the comparison.
std::string Text(const ResourceDefinition& resource)
{
	return std::string(resource.data.begin(), resource.data.end());
}

// Two texts side by side count as one, even with a comment and a line end between them, so three
// quoted texts give two resources. A # inside quotes is part of the text.
TEST(ResourceCompiler, ReadsTextsWithEscapesJoinsAndComments)
{
	// The doubled backslashes leave the escapes for the parser to decode; it sees \x41 and \x7e
	// and has to make A and ~ of them.
	const char* definitions = "# a comment\n"
	                          "file_type \"a\\tb\" # joined with the next line\n"
	                          "  \"\\\"c\\\\\\x41\\x7e\\0\\r\\n\"\n"
	                          "signature \"#not a comment\"\n";
	std::vector<ResourceDefinition> resources;
	std::string error;
	ASSERT_TRUE(ParseResourceDefinitions(definitions, &resources, &error)) << error;
	ASSERT_EQ(resources.size(), 2u);
	EXPECT_EQ(resources[0].type, B_FILE_TYPE_RESOURCE);
	// The length 11 is given because the text holds a zero byte, at which a plain literal would
	// end. The bytes are a, tab, b, quote, c, backslash, A, ~, zero, CR and LF.
	EXPECT_EQ(Text(resources[0]), std::string("a\tb\"c\\A~\0\r\n", 11));
	EXPECT_EQ(resources[1].type, B_SIGNATURE_RESOURCE);
	// The definition names no id; the parser gives 1.
	EXPECT_EQ(resources[1].id, 1);
	EXPECT_EQ(Text(resources[1]), "#not a comment");
}

// The number comes after internal here, and variety, short and long are left out. The payload is
// then 28 bytes: five 32-bit numbers make 20, and two text lengths of zero take 4 each.
TEST(ResourceCompiler, VersionFieldsInAnyOrderWithDefaults)
{
	std::vector<ResourceDefinition> resources;
	std::string error;
	ASSERT_TRUE(ParseResourceDefinitions("version { internal 7 number 1.2.3 }", &resources, &error))
	    << error;
	ASSERT_EQ(resources.size(), 1u);
	// 1, 2, 3, development (0), 7, then two empty texts.
	const std::vector<uint8> expected = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0,
	                                     0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	EXPECT_EQ(resources[0].type, B_VERSION_RESOURCE);
	EXPECT_EQ(resources[0].data, expected);
}

// Fixes the encoded bytes without using the reader, so a change made to both the encoder and the
// reader still fails here.
TEST(ResourceCompiler, TableLayout)
{
	// The type has four different bytes and the id is negative, so a wrong byte order or a lost
	// sign would show.
	const std::vector<uint8> table = EncodeResourceTable({{0x41424344, -2, {'x', 'y'}}});
	// Numbers are stored low byte first, so 0x41424344 becomes 44 43 42 41 and -2 becomes fe ff ff
	// ff. The data offset counts from the start of the table: 12 header bytes and one 16-byte
	// entry give 28, and two data bytes bring the size to 30.
	const std::vector<uint8> expected = {
	    'D',  'V',  'R',  'S',  1,    0,    1,    0,    30, 0, 0, 0,             // header: 30 bytes
	    0x44, 0x43, 0x42, 0x41, 0xfe, 0xff, 0xff, 0xff, 28, 0, 0, 0, 2, 0, 0, 0, // entry
	    'x',  'y'};
	EXPECT_EQ(table, expected);
}

// The whole message is compared, line number included, so rewording a message in the parser means
// changing its row here.
TEST(ResourceCompiler, RefusesWithLineAndReason)
{
	const struct {
		const char* name;
		const char* definitions;
		const char* error;
	} rows[] = {
	    {"unknown statement", "icon \"x\"", "line 1: unknown statement 'icon'"},
	    {"statement is not a word", "\n{", "line 2: expected a statement, found '{'"},
	    {"stray character", "signature \"a\" @", "line 1: unexpected character '@'"},
	    {"control character", "signature \"a\"\n\x01", "line 2: unexpected character '\\x01'"},
	    {"signature without text", "signature file_type",
	     "line 1: signature needs a text in double quotes"},
	    {"signature at the end", "signature", "line 1: signature needs a text in double quotes"},
	    {"empty signature", "signature \"\"", "line 1: signature must not be empty"},
	    {"signature twice", "signature \"a\"\n# x\nsignature \"b\"",
	     "line 3: signature is given twice"},
	    {"file type twice", "file_type \"a\" file_type \"b\"", "line 1: file_type is given twice"},
	    {"text without closing quote", "signature \"abc", "line 1: text without its closing quote"},
	    {"text across a line end", "signature \"ab\nc\"", "line 1: text without its closing quote"},
	    {"unknown escape", "signature \"\\q\"", "line 1: unknown escape '\\q'"},
	    {"escape at the end", "signature \"\\", "line 1: text without its closing quote"},
	    {"short hex escape", "signature \"\\x4\"", "line 1: \\x needs two hexadecimal digits"},
	    {"version without braces", "version number 0.9.0",
	     "line 1: version needs its fields in { }"},
	    {"version without closing brace", "version {\nnumber 0.9.0\n",
	     "line 1: version without its closing '}'"},
	    {"version without number", "version { variety beta }", "line 1: version needs a number"},
	    {"version twice", "version { number 1.0.0 }\nversion { number 1.0.0 }",
	     "line 2: version is given twice"},
	    {"number with two parts", "version { number 0.9 }",
	     "line 1: number must be major.middle.minor, such as 0.9.0"},
	    {"number with four parts", "version { number 0.9.0.1 }",
	     "line 1: number must be major.middle.minor, such as 0.9.0"},
	    {"number part too large", "version { number 4294967296.0.0 }",
	     "line 1: number must be major.middle.minor, such as 0.9.0"},
	    {"number part empty", "version { number 1..0 }",
	     "line 1: number must be major.middle.minor, such as 0.9.0"},
	    {"number twice", "version { number 1.0.0 number 1.0.0 }", "line 1: number is given twice"},
	    {"unknown variety", "version { number 1.0.0 variety omega }",
	     "line 1: unknown variety 'omega'"},
	    {"variety as text", "version { number 1.0.0 variety \"beta\" }",
	     "line 1: variety needs a value"},
	    {"internal too large", "version { number 1.0.0 internal 4294967296 }",
	     "line 1: internal must be a number from 0 to 4294967295"},
	    {"internal negative", "version { number 1.0.0 internal -1 }",
	     "line 1: internal must be a number from 0 to 4294967295"},
	    {"short twice", "version { number 1.0.0 short \"a\"\nshort \"b\" }",
	     "line 2: short is given twice"},
	    {"long without text", "version { number 1.0.0 long }",
	     "line 1: long needs a text in double quotes"},
	    {"unknown version field", "version { number 1.0.0 colour \"red\" }",
	     "line 1: unknown version field 'colour'"},
	    {"text as a version field", "version { \"x\" }",
	     "line 1: expected a version field, found 'x'"},
	};
	// Each row gets fresh outputs, so a message left by one row cannot satisfy the next.
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		std::vector<ResourceDefinition> resources;
		std::string error;
		EXPECT_FALSE(ParseResourceDefinitions(row.definitions, &resources, &error));
		EXPECT_EQ(error, row.error);
	}
}

} // namespace
