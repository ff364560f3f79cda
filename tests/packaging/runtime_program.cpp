// A program on the core library that goes through the C++ runtime with the
// core's classes: dynamic_cast and typeid over them (their type_info
// objects), delete through their virtual destructors (operator delete),
// and an exception of its own thrown while they live. It prints "9 November! 9:05 Unknown Token:
// \"nope\"" and exits with 0.
#include <Dorvane/CDate.h>
#include <Dorvane/CDateString.h>
#include <Dorvane/CTime.h>
#include <Dorvane/CTimeString.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

// A vocabulary with one more token.
struct Shouting : CDateString {
	void AddToken(const BString& token) override
	{
		if (token == "shout")
			*this += '!';
		else
			CDateString::AddToken(token);
	}
};

} // namespace

int main()
{
	CString* const texts[] = {new CDateString, new CTimeString, new Shouting};
	int wrong = 0;
	wrong += dynamic_cast<CDateString*>(texts[0]) == nullptr;
	wrong += dynamic_cast<CDateString*>(texts[1]) != nullptr;
	wrong += dynamic_cast<CDateString*>(texts[2]) == nullptr; // through Shouting's base
	wrong += dynamic_cast<Shouting*>(texts[0]) != nullptr;
	wrong += typeid(*texts[1]) != typeid(CTimeString);
	std::string line;
	try {
		static_cast<Shouting*>(texts[2])->Format(CDate(9, 11, 2024), "%day% %month%%shout%");
		static_cast<CTimeString*>(texts[1])->Format(CTime(0, 9, 5, 0), "%hour24%:%minute% %nope%");
		throw std::runtime_error(std::string(texts[2]->String()) + ' ' + texts[1]->String());
	} catch (const std::runtime_error& e) {
		line = e.what();
	}
	for (CString* text : texts)
		delete text;
	std::puts(line.c_str());
	return wrong;
}
