// dorvane-rc - compiles a resource definition file into a C++ source that
// puts the resource table into the program or library it is linked into.
//
//   dorvane-rc INPUT.rdef -o OUTPUT.cpp [--table OUTPUT.bin]
//
// --table also writes the bare table, as BResources reads it back.
#include "ResourceCompiler.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool WriteFile(const std::string& path, const void* data, size_t size)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(static_cast<const char*>(data), std::streamsize(size));
	out.close();
	return bool(out);
}

int Usage()
{
	std::fprintf(stderr, "usage: dorvane-rc INPUT.rdef -o OUTPUT.cpp [--table OUTPUT.bin]\n");
	return 2;
}

} // namespace

int main(int argc, char** argv)
{
	std::string input, source, table;
	for (int i = 1; i < argc; i++) {
		if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
			source = argv[++i];
		else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc)
			table = argv[++i];
		else if (argv[i][0] != '-' && input.empty())
			input = argv[i];
		else
			return Usage();
	}
	if (input.empty() || source.empty())
		return Usage();

	std::ifstream in(input, std::ios::binary);
	if (!in) {
		std::fprintf(stderr, "dorvane-rc: cannot read %s\n", input.c_str());
		return 1;
	}
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

	std::vector<ResourceDefinition> resources;
	std::string error;
	if (!ParseResourceDefinitions(text, &resources, &error)) {
		std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
		return 1;
	}
	const std::vector<uint8> bytes = EncodeResourceTable(resources);
	const std::string name = input.substr(input.find_last_of('/') + 1);
	const std::string code = SectionSource(bytes, name);
	if (!WriteFile(source, code.data(), code.size()) ||
	    (!table.empty() && !WriteFile(table, bytes.data(), bytes.size()))) {
		std::fprintf(stderr, "dorvane-rc: cannot write the output\n");
		return 1;
	}
	return 0;
}
