// ResourceCompiler.h - turns a resource definition file into the resource
// table that BResources reads back.
//
// A definition file is a list of statements; '#' starts a comment that runs
// to the end of the line. Texts are in double quotes with the escapes \n,
// \t, \r, \0, \\, \" and \xHH; adjacent texts are joined, so a long text may
// span lines. Each statement makes one resource with id 1, in file order:
//
//   signature "application/x-vnd.Vantre-Dorvane"
//   file_type "application/x-vnd.Be-elfexecutable"
//   version {
//       number   0.9.0            # major.middle.minor, required
//       variety  beta             # development alpha beta gamma golden_master final
//       internal 1
//       short    "Library for Date & Time"
//       long     "First line of the long description,\n"
//                "and more of it.\n"
//   }
//
// Every statement and every version field may appear at most once; the
// variety defaults to development, the internal number to 0 and the
// descriptions to empty texts.
#ifndef DORVANE_RESOURCE_COMPILER_H
#define DORVANE_RESOURCE_COMPILER_H

#include <SupportDefs.h>

#include <string>
#include <string_view>
#include <vector>

struct ResourceDefinition {
	type_code type;
	int32 id;
	std::vector<uint8> data;
};

// Parses a definition file. On an error returns false and sets *error to
// "line N: what is wrong"; *resources is then unspecified.
bool ParseResourceDefinitions(std::string_view text, std::vector<ResourceDefinition>* resources,
                              std::string* error);

// The resource table of the given resources, as the section holds it.
std::vector<uint8> EncodeResourceTable(const std::vector<ResourceDefinition>& resources);

// A C++ source file that places `table` in the resource section of the
// program or library it is linked into. `origin` names the definition file
// in the generated comment.
std::string SectionSource(const std::vector<uint8>& table, std::string_view origin);

#endif // DORVANE_RESOURCE_COMPILER_H
