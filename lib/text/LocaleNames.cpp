#include "LocaleNames.h"

#include "Memory.h"

#include <atomic>
#include <cstddef>
#include <iconv.h>
#include <langinfo.h>
#include <pthread.h>
#include <stdlib.h>
#include <utility>

namespace dorvane_detail {

namespace {

// The item of the C library's locale data for a name.
nl_item ItemOf(int32 form, int32 index)
{
	switch (form) {
	case kMonthForm:
		return nl_item(MON_1 + index);
	case kMonthForm3:
		return nl_item(ABMON_1 + index);
	case kWeekdayForm:
		return nl_item(DAY_1 + index);
	case kWeekdayForm3:
		return nl_item(ABDAY_1 + index);
	case kAltMonthForm:
		return nl_item(ALTMON_1 + index);
	case kAltMonthForm3:
		return nl_item(_NL_ABALTMON_1 + index);
	default:
		break;
	}
	return index == 0 ? AM_STR : PM_STR;
}

// Whether the length bytes at text are UTF-8 throughout.
bool IsUtf8(const char* text, size_t length)
{
	for (size_t i = 0; i < length;) {
		uint32 cp;
		const int32 bytes = DecodeUtf8(text + i, &cp);
		if (bytes == 0 || i + size_t(bytes) > length)
			return false;
		i += size_t(bytes);
	}
	return true;
}

} // namespace

LocaleNames::~LocaleNames()
{
	Release(folded);
}

bool LocaleNames::Keep(int32 form, int32 index, const char* utf8, size_t length) noexcept
{
	if (length >= size_t(kNameRoom) || !IsUtf8(utf8, length))
		return false;
	Slot& slot = slots[form][index];
	memcpy(slot.text, utf8, length);
	slot.length = int32(length);
	pointers[form][index] = slot.text;
	return true;
}

void LocaleNames::CompileOrders(locale_t locale, iconv_t convert) noexcept
{
	// The formats in UTF-8; one that cannot be converted or does not fit
	// the steps is the C locale's.
	char formats[kOrderForms][256];
	const nl_item items[kOrderForms] = {D_FMT, T_FMT, T_FMT_AMPM};
	bool converted[kOrderForms];
	for (int32 f = 0; f < kOrderForms; ++f) {
		const char* format = nl_langinfo_l(items[f], locale);
		char* in = const_cast<char*>(format);
		size_t inLeft = strlen(format);
		char* out = formats[f];
		size_t outLeft = sizeof formats[f] - 1;
		if (convert == iconv_t(-1)) {
			converted[f] = inLeft <= outLeft;
			if (converted[f])
				out = static_cast<char*>(mempcpy(out, format, inLeft));
		} else {
			iconv(convert, nullptr, nullptr, nullptr, nullptr);
			converted[f] = iconv(convert, &in, &inLeft, &out, &outLeft) != size_t(-1) &&
			               iconv(convert, nullptr, nullptr, &out, &outLeft) != size_t(-1);
		}
		*out = '\0';
	}
	for (int32 f = 0; f < kOrderForms; ++f) {
		const char* ampm = converted[kTime12Order] ? formats[kTime12Order] : nullptr;
		if (f == kTime12Order && formats[f][0] == '\0')
			converted[f] = false; // an empty %r is the C locale's
		if (!converted[f] || !orders[f].Compile(formats[f], ampm))
			orders[f] = EnglishOrder(f);
	}
}

bool LocaleNames::Load(locale_t locale) noexcept
{
	const char* codeset = nl_langinfo_l(CODESET, locale);
	const bool utf8 = strcmp(codeset, "UTF-8") == 0;
	iconv_t convert = iconv_t(-1);
	if (!utf8) {
		convert = iconv_open("UTF-8", codeset);
		if (convert == iconv_t(-1))
			return false;
	}
	bool kept = true;
	for (int32 form = 0; form < kNameForms && kept; ++form) {
		if (form == kWeekdayForm2)
			continue; // made from kWeekdayForm3 below
		for (int32 i = 0; i < NameCount(form) && kept; ++i) {
			const char* name = nl_langinfo_l(ItemOf(form, i), locale);
			if (utf8) {
				kept = Keep(form, i, name, strlen(name));
				continue;
			}
			char buffer[kNameRoom];
			char* in = const_cast<char*>(name);
			size_t inLeft = strlen(name);
			char* out = buffer;
			size_t outLeft = sizeof buffer;
			iconv(convert, nullptr, nullptr, nullptr, nullptr);
			kept = iconv(convert, &in, &inLeft, &out, &outLeft) != size_t(-1) &&
			       iconv(convert, nullptr, nullptr, &out, &outLeft) != size_t(-1) &&
			       Keep(form, i, buffer, size_t(out - buffer));
		}
	}
	if (kept)
		CompileOrders(locale, convert);
	if (convert != iconv_t(-1))
		iconv_close(convert);
	if (!kept)
		return false;
	// The two-letter weekdays: the first two code points of the short ones.
	for (int32 i = 0; i < 7; ++i) {
		const Slot& three = slots[kWeekdayForm3][i];
		int32 length = 0;
		for (int32 k = 0; k < 2 && length < three.length; ++k) {
			uint32 cp;
			length += DecodeUtf8(three.text + length, &cp);
		}
		Keep(kWeekdayForm2, i, three.text, size_t(length));
	}
	fold.Init(locale);
	for (int32 form = 0; form < kNameForms; ++form) {
		for (int32 i = 0; i < NameCount(form); ++i) {
			uint32 cp;
			for (const char* p = slots[form][i].text; *p != '\0';) {
				const int32 bytes = DecodeUtf8(p, &cp);
				if (bytes == 0)
					break; // not reached: every name kept is UTF-8
				fold.Remember(cp);
				p += bytes;
			}
		}
	}
	FoldNames();
	return true;
}

void LocaleNames::FoldNames() noexcept
{
	size_t room = 0;
	for (int32 form = 0; form < kNameForms; ++form)
		for (int32 i = 0; i < NameCount(form); ++i)
			room += size_t(slots[form][i].length) * kMaxFoldWidth;
	folded = AllocateArray<uint32>(room + 1);
	int32 used = 0;
	for (int32 form = 0; form < kNameForms; ++form) {
		for (int32 i = 0; i < NameCount(form); ++i) {
			fold_start[form][i] = used;
			for (const char* p = slots[form][i].text; *p != '\0';) {
				int32 count = 0;
				const int32 bytes = fold.FoldNext(p, folded + used, &count);
				if (bytes == 0)
					break; // not reached: every name kept is UTF-8
				p += bytes;
				used += count;
			}
			fold_length[form][i] = used - fold_start[form][i];
			if (fold_length[form][i] > longest_fold[form])
				longest_fold[form] = fold_length[form][i];
		}
	}
	// A month form reads both forms of the month.
	for (const auto& [one, other] :
	     {std::pair{kMonthForm, kAltMonthForm}, std::pair{kMonthForm3, kAltMonthForm3}}) {
		const int32 longest =
		    longest_fold[one] > longest_fold[other] ? longest_fold[one] : longest_fold[other];
		longest_fold[one] = longest_fold[other] = longest;
	}
	const int32 am = fold_length[kAmPmForm][0];
	am_pm_differ = am != fold_length[kAmPmForm][1] ||
	               memcmp(folded + fold_start[kAmPmForm][0], folded + fold_start[kAmPmForm][1],
	                      size_t(am) * sizeof(uint32)) != 0;
}

int32 LocaleNames::Read(const char* text, int32 form, int32 choice, int32* index) const noexcept
{
	if (choice < 0 || form < 0 || form >= kNameForms)
		return -1;
	// The text folded, as far as the longest name reaches; ends[k] is the
	// byte after the code point whose fold ends with the k-th code point,
	// or -1 within the fold of one code point.
	uint32 text_folded[kMaxFolded + kMaxFoldWidth];
	int32 ends[kMaxFolded + kMaxFoldWidth];
	int32 count = 0;
	int32 bytes = 0;
	while (count < longest_fold[form]) {
		int32 width;
		const int32 read = fold.FoldNext(text + bytes, text_folded + count, &width);
		if (read == 0)
			break;
		bytes += read;
		for (int32 k = 0; k < width - 1; ++k)
			ends[count + k] = -1;
		count += width;
		ends[count - 1] = bytes;
	}
	// Every name that matches: its bytes and its value, in table order.
	struct Match {
		int32 bytes, value;
	};
	Match matches[24];
	int32 found = 0;
	const int32 other = form == kMonthForm       ? kAltMonthForm
	                    : form == kAltMonthForm  ? kMonthForm
	                    : form == kMonthForm3    ? kAltMonthForm3
	                    : form == kAltMonthForm3 ? kMonthForm3
	                                             : -1;
	for (const int32 f : {form, other}) {
		if (f < 0)
			continue;
		for (int32 i = 0; i < NameCount(f); ++i) {
			const int32 length = fold_length[f][i];
			int32 matched = -1;
			if (length == 0)
				matched = f == kAmPmForm ? 0 : -1;
			else if (length <= count && ends[length - 1] >= 0 &&
			         text_folded[0] == folded[fold_start[f][i]] &&
			         memcmp(text_folded, folded + fold_start[f][i], size_t(length) * 4) == 0)
				matched = ends[length - 1];
			if (matched < 0)
				continue;
			bool seen = false; // the same name in both forms reads once
			for (int32 k = 0; k < found; ++k)
				seen = seen || (matches[k].bytes == matched && matches[k].value == i);
			if (!seen)
				matches[found++] = {matched, i};
		}
	}
	// The choice-th in order: longer first, then earlier.
	int32 lastBytes = INT32_MAX, lastRank = -1;
	for (int32 round = 0; round <= choice; ++round) {
		int32 best = -1;
		for (int32 k = 0; k < found; ++k) {
			const Match& m = matches[k];
			const bool after = m.bytes < lastBytes || (m.bytes == lastBytes && k > lastRank);
			if (after && (best < 0 || m.bytes > matches[best].bytes))
				best = k;
		}
		if (best < 0)
			return -1;
		lastBytes = matches[best].bytes;
		lastRank = best;
	}
	*index = matches[lastRank].value;
	return lastBytes;
}

namespace {

// The cache has two parts. The copies of the names, one for each locale
// as the C library resolved it, are found by that locale's identity
// (Identity below) under gLoadLock, and are never released. In front of
// them, the names SetLocale was given, each with the copy it resolved to,
// are found without a lock.

// A locale as the C library resolved it: where its LC_TIME and its
// LC_CTYPE data lie. The C library hands out its locale data in place and
// shares the data of one locale file between every locale_t that loaded
// it, whatever name found the file ("de_DE.UTF-8", "de_DE.utf8",
// "de_DE.UTF-8@x"), so the two addresses tell the locale apart from every
// other loaded one as long as both are loaded. Each copy below keeps its
// locale_t for good, so an identity once kept is never another locale's.
// (A C library that copied the items would give each name an identity of
// its own: one copy per name, as sound, only larger.)
struct Identity {
	const char* time;  // MON_1, in the LC_TIME data
	const char* ctype; // CODESET, in the LC_CTYPE data
	bool operator==(const Identity&) const = default;
};

Identity IdentityOf(locale_t locale)
{
	return {nl_langinfo_l(MON_1, locale), nl_langinfo_l(CODESET, locale)};
}

// The copies of the names read so far, newest first. Each keeps the
// locale it was read with: its case folding asks that locale.
struct Loaded {
	Loaded* next;
	Identity identity;
	const LocaleNames* names;
};
pthread_mutex_t gLoadLock = PTHREAD_MUTEX_INITIALIZER;
Loaded* gLoaded = nullptr;

// The names given, each as given, with the copy it resolved to: open
// addressing on a hash of the name, each slot written once under
// gLoadLock and read without it. At most half the slots are filled, so
// every search meets an empty one within a few steps; a name that comes
// after that is resolved through newlocale at each call, which finds the
// copy of its locale again, so a stream of new names costs no memory
// beyond what the C library keeps for each.
struct Named {
	uint64 hash;
	const LocaleNames* names;
	size_t length;
	char text[1]; // length bytes and a NUL
};
constexpr uint32 kNamedSlots = 2048;
constexpr uint32 kMostNamed = kNamedSlots / 2;
std::atomic<const Named*> gNamed[kNamedSlots];
uint32 gNamedCount = 0; // under gLoadLock

uint64 HashOf(const char* name, size_t length)
{
	uint64 hash = 0xcbf29ce484222325u; // FNV-1a
	for (size_t i = 0; i < length; ++i)
		hash = (hash ^ uint8(name[i])) * 0x100000001b3u;
	return hash;
}

// The slot that holds name, or the empty slot where it would go; what
// the slot held when it was read goes to *seen.
uint32 SlotOf(const char* name, size_t length, uint64 hash, const Named** seen)
{
	for (uint32 i = uint32(hash) % kNamedSlots;; i = (i + 1) % kNamedSlots) {
		const Named* named = gNamed[i].load(std::memory_order_acquire);
		if (named == nullptr || (named->hash == hash && named->length == length &&
		                         memcmp(named->text, name, length) == 0)) {
			*seen = named;
			return i;
		}
	}
}

// The copy of the names of the locale newlocale finds for name, loaded
// now where none is kept for that locale; null where newlocale refuses
// the name or the names cannot be kept. Under gLoadLock.
const LocaleNames* Resolve(const char* name)
{
	const locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, locale_t(nullptr));
	if (locale == locale_t(nullptr))
		return nullptr;
	const Identity identity = IdentityOf(locale);
	for (const Loaded* l = gLoaded; l != nullptr; l = l->next) {
		if (l->identity == identity) {
			freelocale(locale);
			return l->names;
		}
	}
	LocaleNames* loaded = Make<LocaleNames>();
	if (!loaded->Load(locale)) {
		Destroy(loaded);
		freelocale(locale);
		return nullptr;
	}
	Loaded* entry = Make<Loaded>();
	*entry = {gLoaded, identity, loaded};
	gLoaded = entry;
	return loaded;
}

// The environment's locale for LC_TIME, as setlocale(LC_TIME, "") finds it.
const char* EnvironmentLocale()
{
	for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
		const char* value = getenv(variable);
		if (value != nullptr && value[0] != '\0')
			return value;
	}
	return "C";
}

} // namespace

bool FindLocaleNames(const char* name, const LocaleNames** names) noexcept
{
	if (name != nullptr && name[0] == '\0')
		name = EnvironmentLocale();
	if (name == nullptr || strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0) {
		*names = nullptr;
		return true;
	}
	const size_t length = strlen(name);
	const uint64 hash = HashOf(name, length);
	const Named* named;
	SlotOf(name, length, hash, &named);
	if (named != nullptr) {
		*names = named->names;
		return true;
	}
	pthread_mutex_lock(&gLoadLock);
	const uint32 slot = SlotOf(name, length, hash, &named); // the one writer now
	const LocaleNames* found = named != nullptr ? named->names : Resolve(name);
	if (named == nullptr && found != nullptr && gNamedCount < kMostNamed) {
		Named* entry = static_cast<Named*>(Allocate(offsetof(Named, text) + length + 1));
		entry->hash = hash;
		entry->names = found;
		entry->length = length;
		memcpy(entry->text, name, length + 1);
		gNamed[slot].store(entry, std::memory_order_release);
		++gNamedCount;
	}
	pthread_mutex_unlock(&gLoadLock);
	if (found == nullptr)
		return false;
	*names = found;
	return true;
}

} // namespace dorvane_detail
