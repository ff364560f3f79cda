// ResourceCompiler.cpp - the definition-file parser and the table encoder.
#include "ResourceCompiler.h"

#include <Resources.h>

#include <cstdio>
#include <optional>

namespace {

struct Token {
	enum Kind { kEnd, kWord, kText, kOpen, kClose } kind;
	std::string value; // the word, or the text with its escapes resolved
	int line;
};

class Lexer {
public:
	explicit Lexer(std::string_view text) : fText(text) {}

	// The next token, or nullopt with *error set.
	std::optional<Token> Next(std::string* error)
	{
		SkipBlanks();
		if (fAt >= fText.size())
			return Token{Token::kEnd, {}, fLine};
		const char c = fText[fAt];
		if (c == '{' || c == '}') {
			fAt++;
			return Token{c == '{' ? Token::kOpen : Token::kClose, std::string(1, c), fLine};
		}
		if (c == '"')
			return ReadText(error);
		if (IsWordChar(c)) {
			const size_t start = fAt;
			while (fAt < fText.size() && IsWordChar(fText[fAt]))
				fAt++;
			return Token{Token::kWord, std::string(fText.substr(start, fAt - start)), fLine};
		}
		*error = Where(fLine) + "unexpected character '" + Printable(c) + "'";
		return std::nullopt;
	}

	static std::string Where(int line) { return "line " + std::to_string(line) + ": "; }

private:
	static bool IsWordChar(char c)
	{
		return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
		       c == '_' || c == '.' || c == '-' || c == '+';
	}

	static std::string Printable(char c)
	{
		if (c >= 0x20 && c < 0x7f)
			return std::string(1, c);
		char hex[8];
		std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(uint8(c)));
		return hex;
	}

	static int HexDigit(char c)
	{
		if (c >= '0' && c <= '9')
			return c - '0';
		if (c >= 'a' && c <= 'f')
			return c - 'a' + 10;
		if (c >= 'A' && c <= 'F')
			return c - 'A' + 10;
		return -1;
	}

	void SkipBlanks()
	{
		while (fAt < fText.size()) {
			const char c = fText[fAt];
			if (c == '\n') {
				fLine++;
				fAt++;
			} else if (c == ' ' || c == '\t' || c == '\r') {
				fAt++;
			} else if (c == '#') {
				while (fAt < fText.size() && fText[fAt] != '\n')
					fAt++;
			} else {
				break;
			}
		}
	}

	std::optional<Token> ReadText(std::string* error)
	{
		const int line = fLine;
		std::string value;
		fAt++; // the opening quote
		while (true) {
			if (fAt >= fText.size() || fText[fAt] == '\n') {
				*error = Where(line) + "text without its closing quote";
				return std::nullopt;
			}
			const char c = fText[fAt++];
			if (c == '"')
				return Token{Token::kText, value, line};
			if (c != '\\') {
				value += c;
				continue;
			}
			if (fAt >= fText.size() || fText[fAt] == '\n') {
				*error = Where(line) + "text without its closing quote";
				return std::nullopt;
			}
			const char e = fText[fAt++];
			switch (e) {
			case 'n':
				value += '\n';
				break;
			case 't':
				value += '\t';
				break;
			case 'r':
				value += '\r';
				break;
			case '0':
				value += '\0';
				break;
			case '\\':
			case '"':
				value += e;
				break;
			case 'x': {
				const int high = fAt < fText.size() ? HexDigit(fText[fAt]) : -1;
				const int low = fAt + 1 < fText.size() ? HexDigit(fText[fAt + 1]) : -1;
				if (high < 0 || low < 0) {
					*error = Where(line) + "\\x needs two hexadecimal digits";
					return std::nullopt;
				}
				value += char(high * 16 + low);
				fAt += 2;
				break;
			}
			default:
				*error = Where(line) + "unknown escape '\\" + Printable(e) + "'";
				return std::nullopt;
			}
		}
	}

	std::string_view fText;
	size_t fAt = 0;
	int fLine = 1;
};

void PutU32(std::vector<uint8>* out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out->push_back(uint8(value >> (8 * i)));
}

void PutU16(std::vector<uint8>* out, uint16 value)
{
	out->push_back(uint8(value));
	out->push_back(uint8(value >> 8));
}

// A decimal number 0..4294967295, digits only.
std::optional<uint32> ParseNumber(std::string_view word)
{
	if (word.empty() || word.size() > 10)
		return std::nullopt;
	uint64 value = 0;
	for (char c : word) {
		if (c < '0' || c > '9')
			return std::nullopt;
		value = value * 10 + uint64(c - '0');
	}
	if (value > UINT32_MAX)
		return std::nullopt;
	return uint32(value);
}

class Parser {
public:
	Parser(std::string_view text, std::string* error) : fLexer(text), fError(error) {}

	bool Parse(std::vector<ResourceDefinition>* resources)
	{
		bool seenSignature = false, seenFileType = false, seenVersion = false;
		while (true) {
			if (!Advance())
				return false;
			if (fToken.kind == Token::kEnd)
				return true;
			if (fToken.kind != Token::kWord)
				return Fail("expected a statement, found '" + fToken.value + "'");
			const std::string keyword = fToken.value;
			const int line = fToken.line;
			if (keyword == "signature" || keyword == "file_type") {
				bool& seen = keyword == "signature" ? seenSignature : seenFileType;
				if (seen)
					return FailAt(line, keyword + " is given twice");
				seen = true;
				std::string text;
				if (!ReadTexts(keyword, &text))
					return false;
				if (text.empty())
					return FailAt(line, keyword + " must not be empty");
				resources->push_back(
				    {keyword == "signature" ? B_SIGNATURE_RESOURCE : B_FILE_TYPE_RESOURCE, 1,
				     std::vector<uint8>(text.begin(), text.end())});
			} else if (keyword == "version") {
				if (seenVersion)
					return FailAt(line, "version is given twice");
				seenVersion = true;
				ResourceDefinition version{B_VERSION_RESOURCE, 1, {}};
				if (!ParseVersion(line, &version.data))
					return false;
				resources->push_back(std::move(version));
			} else {
				return Fail("unknown statement '" + keyword + "'");
			}
		}
	}

private:
	bool Advance()
	{
		if (fPending) {
			fToken = std::move(*fPending);
			fPending.reset();
			return true;
		}
		std::optional<Token> next = fLexer.Next(fError);
		if (!next)
			return false;
		fToken = std::move(*next);
		return true;
	}

	// Reads one or more adjacent texts into *text.
	bool ReadTexts(const std::string& what, std::string* text)
	{
		if (!Advance())
			return false;
		if (fToken.kind != Token::kText)
			return Fail(what + " needs a text in double quotes");
		*text = fToken.value;
		while (true) {
			std::optional<Token> next = fLexer.Next(fError);
			if (!next)
				return false;
			if (next->kind != Token::kText) {
				fPending = std::move(next);
				return true;
			}
			*text += next->value;
		}
	}

	bool ReadWord(const std::string& what)
	{
		if (!Advance())
			return false;
		if (fToken.kind != Token::kWord)
			return Fail(what + " needs a value");
		return true;
	}

	bool ParseVersion(int line, std::vector<uint8>* data)
	{
		if (!Advance())
			return false;
		if (fToken.kind != Token::kOpen)
			return Fail("version needs its fields in { }");

		std::optional<uint32> number[3];
		uint32 variety = B_VERSION_DEVELOPMENT, internal = 0;
		std::string shortInfo, longInfo;
		bool seenVariety = false, seenInternal = false, seenShort = false, seenLong = false;
		while (true) {
			if (!Advance())
				return false;
			if (fToken.kind == Token::kClose)
				break;
			if (fToken.kind == Token::kEnd)
				return FailAt(line, "version without its closing '}'");
			if (fToken.kind != Token::kWord)
				return Fail("expected a version field, found '" + fToken.value + "'");
			const std::string field = fToken.value;
			auto once = [&](bool* seen) {
				if (*seen)
					return Fail(field + " is given twice");
				*seen = true;
				return true;
			};
			if (field == "number") {
				if (number[0])
					return Fail("number is given twice");
				if (!ReadWord(field))
					return false;
				if (!ParseVersionNumber(fToken.value, number))
					return Fail("number must be major.middle.minor, such as 0.9.0");
			} else if (field == "variety") {
				if (!once(&seenVariety) || !ReadWord(field))
					return false;
				if (!ParseVariety(fToken.value, &variety))
					return Fail("unknown variety '" + fToken.value + "'");
			} else if (field == "internal") {
				if (!once(&seenInternal) || !ReadWord(field))
					return false;
				std::optional<uint32> value = ParseNumber(fToken.value);
				if (!value)
					return Fail("internal must be a number from 0 to 4294967295");
				internal = *value;
			} else if (field == "short") {
				if (!once(&seenShort) || !ReadTexts(field, &shortInfo))
					return false;
			} else if (field == "long") {
				if (!once(&seenLong) || !ReadTexts(field, &longInfo))
					return false;
			} else {
				return Fail("unknown version field '" + field + "'");
			}
		}
		if (!number[0])
			return FailAt(line, "version needs a number");

		for (const std::optional<uint32>& part : number)
			PutU32(data, *part);
		PutU32(data, variety);
		PutU32(data, internal);
		PutU32(data, uint32(shortInfo.size()));
		data->insert(data->end(), shortInfo.begin(), shortInfo.end());
		PutU32(data, uint32(longInfo.size()));
		data->insert(data->end(), longInfo.begin(), longInfo.end());
		return true;
	}

	static bool ParseVersionNumber(const std::string& word, std::optional<uint32> (&number)[3])
	{
		size_t start = 0;
		for (int i = 0; i < 3; i++) {
			const size_t dot = i < 2 ? word.find('.', start) : word.size();
			if (dot == std::string::npos)
				return false;
			number[i] = ParseNumber(std::string_view(word).substr(start, dot - start));
			if (!number[i])
				return false;
			start = dot + 1;
		}
		return true;
	}

	static bool ParseVariety(const std::string& word, uint32* variety)
	{
		for (uint32 v = B_VERSION_DEVELOPMENT; VersionVarietyName(v) != nullptr; v++) {
			if (word == VersionVarietyName(v)) {
				*variety = v;
				return true;
			}
		}
		return false;
	}

	bool Fail(const std::string& message) { return FailAt(fToken.line, message); }

	bool FailAt(int line, const std::string& message)
	{
		*fError = Lexer::Where(line) + message;
		return false;
	}

	Lexer fLexer;
	std::string* fError;
	Token fToken{Token::kEnd, {}, 1};
	std::optional<Token> fPending;
};

} // namespace

bool ParseResourceDefinitions(std::string_view text, std::vector<ResourceDefinition>* resources,
                              std::string* error)
{
	resources->clear();
	return Parser(text, error).Parse(resources);
}

std::vector<uint8> EncodeResourceTable(const std::vector<ResourceDefinition>& resources)
{
	constexpr uint32 kHeaderSize = 12, kEntrySize = 16;
	uint32 offset = kHeaderSize + kEntrySize * uint32(resources.size());
	uint32 size = offset;
	for (const ResourceDefinition& resource : resources)
		size += uint32(resource.data.size());

	std::vector<uint8> table = {'D', 'V', 'R', 'S'};
	PutU16(&table, 1);
	PutU16(&table, uint16(resources.size()));
	PutU32(&table, size);
	for (const ResourceDefinition& resource : resources) {
		PutU32(&table, resource.type);
		PutU32(&table, uint32(resource.id));
		PutU32(&table, offset);
		PutU32(&table, uint32(resource.data.size()));
		offset += uint32(resource.data.size());
	}
	for (const ResourceDefinition& resource : resources)
		table.insert(table.end(), resource.data.begin(), resource.data.end());
	return table;
}

std::string SectionSource(const std::vector<uint8>& table, std::string_view origin)
{
	std::string out;
	out += "// Generated by dorvane-rc from ";
	out += origin;
	out += "; do not edit.\n"
	       "// The resource table of this file, in its own ELF section, where\n"
	       "// BResources finds it. Kept by the linker though nothing refers to it.\n"
	       "namespace {\n"
	       "#if defined(__has_attribute) && __has_attribute(retain)\n"
	       "__attribute__((retain))\n"
	       "#endif\n"
	       "__attribute__((section(\".dorvane.rsrc\"), used, aligned(4)))\n"
	       "const unsigned char resource_table[";
	out += std::to_string(table.size());
	out += "] = {";
	for (size_t i = 0; i < table.size(); i++) {
		char byte[8];
		std::snprintf(byte, sizeof byte, "%s0x%02x,", i % 12 == 0 ? "\n\t" : " ",
		              unsigned(table[i]));
		out += byte;
	}
	out += "\n};\n} // namespace\n";
	return out;
}
