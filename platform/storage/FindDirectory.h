// FindDirectory.h - where the user's and the system's directories are.
//
//   B_USER_DIRECTORY           $HOME
//   B_USER_SETTINGS_DIRECTORY  $XDG_CONFIG_HOME, else $HOME/.config
//   B_USER_DATA_DIRECTORY      $XDG_DATA_HOME, else $HOME/.local/share
//   B_USER_CACHE_DIRECTORY     $XDG_CACHE_HOME, else $HOME/.cache
//   B_SYSTEM_TEMP_DIRECTORY    $TMPDIR, else /tmp
//
// An XDG variable counts only when it holds an absolute path. When HOME is
// unset or not absolute, the home directory of the user's account entry
// is used instead.
#ifndef DORVANE_FIND_DIRECTORY_H
#define DORVANE_FIND_DIRECTORY_H

#include "SupportDefs.h"

class BPath;
class BVolume;

enum directory_which {
	B_USER_DIRECTORY = 3000,
	B_USER_SETTINGS_DIRECTORY = 3006,
	B_USER_DATA_DIRECTORY = 3012,
	B_USER_CACHE_DIRECTORY = 3013,
	B_SYSTEM_TEMP_DIRECTORY = 1014,
};

// Sets `path` to the directory. With `createIt` the directory and its
// missing parents are made (mode 0700). `volume` is accepted and ignored.
// B_OK; B_BAD_VALUE for a null path or an unknown `which`;
// B_ENTRY_NOT_FOUND when no home directory can be found or, with
// `createIt`, when the directory cannot be made. On failure `path` is
// left unset.
DV_API status_t find_directory(directory_which which, BPath* path, bool createIt = false,
                               BVolume* volume = nullptr);

#endif // DORVANE_FIND_DIRECTORY_H
