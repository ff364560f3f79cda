// runtime_host PLUGIN - starts with the core library loaded, using it before
// anything else, and only then loads PLUGIN with dlopen and runs it. Linked
// with --as-needed, the program itself needs nothing of the C++ runtime:
// what the plugin's casts, exceptions and deletes need of it comes with the
// core and the plugin. Prints the plugin's text; the exit status is its
// count of wrong results, or 100 when it does not load.
#include <CDate.h>

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv)
{
	const CDate today; // the clock-reading constructor, out of line in the core
	if (argc != 2 || today.Month() < 1 || today.Month() > 12)
		return 100;
	void* const plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
	if (plugin == nullptr) {
		std::fprintf(stderr, "%s\n", dlerror());
		return 100;
	}
	using Run = int (*)(char*, size_t);
	const auto run = reinterpret_cast<Run>(dlsym(plugin, "RunPlugin"));
	if (run == nullptr)
		return 100;
	char text[64] = "";
	const int wrong = run(text, sizeof text);
	std::puts(text);
	dlclose(plugin);
	return wrong;
}
