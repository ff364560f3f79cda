// The template front end of CString: Format, its scan steps and the
// reading helpers of ParseToken. The number constructors are in
// CStringNumbers.cpp.
#include "CString.h"

#include "LocaleNames.h"
#include "Memory.h"

#include "TemplateParse.h"

#include "TemplateEngine.h"

#include <cstring>
#include <utility>

CString::CString() noexcept
    : pos(0), format(nullptr), scanned(nullptr),
      vocabulary(dorvane_detail::Vocabulary::kNotKnownYet)
{
}

CString::CString(const char* text) noexcept
    : BString(text), pos(0), format(nullptr), scanned(nullptr),
      vocabulary(dorvane_detail::Vocabulary::kNotKnownYet)
{
}

CString::CString(const BString& text) noexcept
    : BString(text), pos(0), format(nullptr), scanned(nullptr),
      vocabulary(dorvane_detail::Vocabulary::kNotKnownYet)
{
}

// A copy takes the text, the fields and the locale; the template kept for
// the next Format stays with its owner, and the template Format borrows
// does too: a copy made while Format runs has none, so that its scan steps
// report the end at once.
CString::CString(const CString& other) noexcept
    : BString(other), pos(other.pos), format(nullptr), token(other.token), scanned(nullptr),
      vocabulary(dorvane_detail::Vocabulary::kNotKnownYet)
{
	dorvane_detail::Engine::SetNames(*this,
	                                 dorvane_detail::Engine::NamesOf(other)); // the locale too
}

CString& CString::operator=(const CString& other) noexcept
{
	BString::operator=(other);
	pos = other.pos;
	if (this != &other)
		format = nullptr; // the template Format borrowed, if any, is the other's
	token = other.token;
	dorvane_detail::Engine::SetNames(*this, dorvane_detail::Engine::NamesOf(other));
	return *this;
}

CString::~CString()
{
	dorvane_detail::Engine::Retire(scanned);
}

namespace {

// Whether this thread is ending, after which a string destroyed on it (a
// thread_local or static one) frees its own scan.
constinit thread_local bool tThreadEnding = false;

// A scan this large is not kept for another string: a thread keeps no
// more than this for a string it may never make.
constexpr size_t kMostSpareBytes = 4096;

} // namespace

CString::Scanned*& dorvane_detail::Engine::SpareScan() noexcept
{
	constinit thread_local CString::Scanned* spare = nullptr;
	return spare;
}

CString::Scanned* dorvane_detail::Engine::NewScan() noexcept
{
	CString::Scanned* s = std::exchange(SpareScan(), nullptr);
	if (s == nullptr) {
		s = Make<CString::Scanned>();
		s->length = -1; // holds no template
	}
	s->names = nullptr;
	return s;
}

void dorvane_detail::Engine::Retire(CString::Scanned* scan) noexcept
{
	if (scan == nullptr)
		return;
	const size_t bytes = size_t(scan->text_room) + size_t(scan->step_room) * sizeof(Step) +
	                     size_t(scan->plan_room) * sizeof(ReadStep);
	if (tThreadEnding || bytes > kMostSpareBytes) {
		Destroy(scan);
		return;
	}
	// Frees the spare as the thread ends; registered with its first one.
	struct Release {
		~Release()
		{
			tThreadEnding = true;
			Destroy(std::exchange(SpareScan(), nullptr));
		}
	};
	thread_local Release release;
	(void)release;
	Destroy(std::exchange(SpareScan(), scan));
}

namespace {

using dorvane_detail::kTemplateLimit;

// The end of the run of format that starts at i: the index of the next
// percent sign, of the NUL, or kTemplateLimit.
int32 RunEndOf(const char* format, int32 i)
{
	return dorvane_detail::RunEnd(format, i, kTemplateLimit);
}

bool IsEnd(const char* format, int32 i)
{
	return i == kTemplateLimit || format[i] == '\0';
}

} // namespace

bool CString::CopyUntilToken() noexcept
{
	if (format == nullptr)
		return true;
	const int32 end = RunEndOf(format, pos);
	_DoAppend(format + pos, end - pos);
	pos = end;
	if (IsEnd(format, end))
		return true;
	++pos;
	return false;
}

bool CString::GetToken() noexcept
{
	if (format == nullptr)
		return true;
	token.MakeEmpty();
	const int32 end = RunEndOf(format, pos);
	token._DoAppend(format + pos, end - pos);
	pos = end;
	if (IsEnd(format, end))
		return true;
	++pos;
	return false;
}

namespace {

// Whether text lies in the text of s, its NUL included.
bool LiesIn(const char* text, const BString& s)
{
	const uintptr_t at = reinterpret_cast<uintptr_t>(text);
	const uintptr_t begin = reinterpret_cast<uintptr_t>(s.String());
	return at >= begin && at - begin <= uintptr_t(s.Length());
}

} // namespace

CString& CString::Format(const char* format) noexcept
{
	if (format == nullptr)
		format = "";
	if (LiesIn(format, *this) || LiesIn(format, token)) [[unlikely]] {
		// The template is the object's own text (or its token), which the
		// expansion overwrites: it is read from a copy.
		const BString copy(format);
		_FormatByTokens(copy.String());
	} else {
		_FormatByTokens(format);
	}
	// The template was only borrowed: nothing reads it after Format.
	this->format = nullptr;
	return *this;
}

void CString::_ScanOn() noexcept
{
	while (!CopyUntilToken() && !GetToken())
		AddToken(token);
}

void CString::_FormatByTokens(const char* format) noexcept
{
	MakeEmpty();
	token.MakeEmpty();
	pos = 0;
	this->format = format;
	// The kept steps, whichever table resolved them: AddToken reads names.
	Scanned* s = scanned;
	if (s == nullptr || !s->HoldsText(format))
		s = dorvane_detail::Engine::ScanOf<dorvane_detail::TokenRow<char, char>>(*this, format,
		                                                                         nullptr, 0);
	if (s == nullptr) { // too long to be kept
		_ScanOn();
		return;
	}
	const uint32 generation = s->generation;
	for (int32 i = 0; i < s->count; ++i) {
		const dorvane_detail::Step step = s->steps[i];
		_DoAppend(s->text + step.literal, step.literal_length);
		if (step.row == dorvane_detail::kEnd) {
			pos = step.Resume();
			return;
		}
		token.MakeEmpty();
		token._DoAppend(s->text + step.name, step.name_length);
		pos = step.Resume();
		if (step.row == dorvane_detail::kDropped)
			return;
		AddToken(token);
		if (this->format != format || pos != step.Resume() || scanned != s ||
		    s->generation != generation) {
			// AddToken moved the cursor or formatted again: the scan goes
			// on from where the cursor stands.
			_ScanOn();
			return;
		}
	}
}

void CString::AddToken(const BString& token)
{
	if (token.Length() == 0) {
		*this += '%';
		return;
	}
	// Unknown Token: "name", as the engine writes it (WriteUnknown), each
	// part cut where the text would pass BString::kMaxLength.
	_DoAppend(dorvane_detail::kUnknownToken, int32(sizeof dorvane_detail::kUnknownToken - 1));
	_DoAppend(token.String(), token.Length());
	_DoAppend("\"", 1);
}

int32 CString::ReadNumber(const char* text, int32 minDigits, int32 maxDigits, int32 choice,
                          int32* value) noexcept
{
	return dorvane_detail::ReadDigits(text, minDigits, maxDigits, choice, value);
}

int32 CString::ReadName(const char* text, const char* const* names, int32 count, int32 choice,
                        int32* index) noexcept
{
	return dorvane_detail::ReadOneOf(text, names, count, choice, index);
}

bool dorvane_detail::Engine::SetLocale(CString& self, const char* name) noexcept
{
	const LocaleNames* names;
	if (!FindLocaleNames(name, &names))
		return false;
	SetNames(self, names);
	return true;
}
