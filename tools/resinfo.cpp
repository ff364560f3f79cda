// dorvane-resinfo - prints the resources of programs and libraries.
//
//   dorvane-resinfo FILE...         every resource of each file, readable
//   dorvane-resinfo --get WHAT FILE the bytes of one value, exactly as
//                                   stored and nothing else, for scripts
//
// WHAT is signature, file_type, version (as major.middle.minor), variety,
// internal, short or long. The exit status is 0 when every file could be
// read, 1 otherwise, 2 for a wrong command line.
#include <Resources.h>
#include <Version.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* StatusText(status_t status)
{
	switch (status) {
	case B_ENTRY_NOT_FOUND:
		return "no such file";
	case B_NOT_ALLOWED:
		return "permission denied";
	case B_BAD_TYPE:
		return "not an ELF file";
	case B_NAME_NOT_FOUND:
		return "no resources";
	case B_BAD_VALUE:
		return "malformed file or resources";
	default:
		return "cannot be read";
	}
}

// The text in double quotes, with C escapes for what is not printable.
std::string Quoted(const std::string& text)
{
	std::string out = "\"";
	for (unsigned char c : text) {
		if (c == '\n')
			out += "\\n";
		else if (c == '\t')
			out += "\\t";
		else if (c == '"' || c == '\\')
			out += std::string("\\") + char(c);
		else if (c < 0x20 || c == 0x7f) {
			char hex[8];
			std::snprintf(hex, sizeof hex, "\\x%02x", c);
			out += hex;
		} else
			out += char(c);
	}
	return out + "\"";
}

std::string TypeName(type_code type)
{
	std::string name;
	for (int shift = 24; shift >= 0; shift -= 8) {
		const char c = char(type >> shift);
		name += c >= 0x20 && c < 0x7f ? c : '.';
	}
	return name;
}

std::string VersionNumber(const version_info& v)
{
	return std::to_string(v.major) + "." + std::to_string(v.middle) + "." + std::to_string(v.minor);
}

std::string VarietyText(uint32 variety)
{
	const char* name = VersionVarietyName(variety);
	return name != nullptr ? name : std::to_string(variety);
}

void PrintAll(const char* path, const BResources& res)
{
	std::printf("%s:\n", path);
	for (int32 i = 0; i < res.CountResources(); i++) {
		type_code type = 0;
		int32 id = 0;
		const void* data = nullptr;
		size_t size = 0;
		res.GetResourceAt(i, &type, &id, &data, &size);
		std::string text;
		version_info v;
		if (type == B_SIGNATURE_RESOURCE && id == 1 && res.GetAppSignature(&text) == B_OK) {
			std::printf("  signature  %s\n", Quoted(text).c_str());
		} else if (type == B_FILE_TYPE_RESOURCE && id == 1 && res.GetFileType(&text) == B_OK) {
			std::printf("  file type  %s\n", Quoted(text).c_str());
		} else if (type == B_VERSION_RESOURCE && id == 1 && res.GetVersion(&v) == B_OK) {
			std::printf("  version    %s %s, internal %u\n", VersionNumber(v).c_str(),
			            VarietyText(v.variety).c_str(), unsigned(v.internal));
			std::printf("  short      %s\n", Quoted(v.short_info).c_str());
			std::printf("  long       %s\n", Quoted(v.long_info).c_str());
		} else {
			std::printf("  '%s' %ld  %zu bytes\n", TypeName(type).c_str(), long(id), size);
		}
	}
}

// The value named `what`, or false when the file has none.
bool GetValue(const BResources& res, const std::string& what, std::string* out, bool* known)
{
	*known = true;
	if (what == "signature")
		return res.GetAppSignature(out) == B_OK;
	if (what == "file_type")
		return res.GetFileType(out) == B_OK;
	version_info v;
	const bool have = res.GetVersion(&v) == B_OK;
	if (what == "version")
		*out = VersionNumber(v);
	else if (what == "variety")
		*out = VarietyText(v.variety);
	else if (what == "internal")
		*out = std::to_string(v.internal);
	else if (what == "short")
		*out = v.short_info;
	else if (what == "long")
		*out = v.long_info;
	else
		*known = false;
	return have && *known;
}

const char kUsage[] = "usage: dorvane-resinfo FILE...\n"
                      "       dorvane-resinfo --get WHAT FILE\n"
                      "       dorvane-resinfo --help | --version\n"
                      "WHAT is one of signature, file_type, version, variety, internal, short\n"
                      "and long.\n";

int Usage()
{
	std::fputs(kUsage, stderr);
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2)
		return Usage();
	if (std::strcmp(argv[1], "--help") == 0 && argc == 2) {
		std::fputs(kUsage, stdout);
		return 0;
	}
	if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
		std::printf("dorvane-resinfo %s\n", DORVANE_VERSION_STRING);
		return 0;
	}
	// A file whose name starts with a dash is given as ./-name.
	for (int i = 1; i < argc; i++) {
		if (argv[i][0] == '-' && (i != 1 || std::strcmp(argv[i], "--get") != 0)) {
			std::fprintf(stderr, "dorvane-resinfo: unknown option %s\n", argv[i]);
			return Usage();
		}
	}

	if (std::strcmp(argv[1], "--get") == 0) {
		if (argc != 4)
			return Usage();
		BResources res(argv[3]);
		if (res.InitCheck() != B_OK) {
			std::fprintf(stderr, "dorvane-resinfo: %s: %s\n", argv[3], StatusText(res.InitCheck()));
			return 1;
		}
		std::string value;
		bool known = false;
		if (!GetValue(res, argv[2], &value, &known)) {
			if (!known)
				return Usage();
			std::fprintf(stderr, "dorvane-resinfo: %s: no %s\n", argv[3], argv[2]);
			return 1;
		}
		std::fwrite(value.data(), 1, value.size(), stdout);
		return 0;
	}

	int status = 0;
	for (int i = 1; i < argc; i++) {
		BResources res(argv[i]);
		if (res.InitCheck() != B_OK) {
			std::fprintf(stderr, "dorvane-resinfo: %s: %s\n", argv[i], StatusText(res.InitCheck()));
			status = 1;
			continue;
		}
		PrintAll(argv[i], res);
	}
	return status;
}
