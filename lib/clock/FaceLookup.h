// FaceLookup.h - where the clock control finds its face, and the face's
// variants for screens of more device pixels per unit. Private to the
// clock layer; CClockControl.h tells the rules a user sees.
#ifndef DORVANE_CLOCK_FACE_LOOKUP_H
#define DORVANE_CLOCK_FACE_LOOKUP_H

#include <string>

class BBitmap;

namespace dvclock {

// The face file to read: the user's, when anything at all is at its path
// (also what cannot be read there), else the first face installed with
// the library; empty when there is none.
std::string FaceFile();

// Notes the face file that was read, empty for the blank face, so that
// its variants are looked for beside it. Called once, by the first
// control.
void KeepFaceFile(const std::string& path);

// What to draw for the face `face` at device pixel ratio `ratio`: the
// face itself, or its variant of the smallest scale that reaches the
// ratio, else the largest one there is. Variants are read on first use
// and kept for the process; any thread may ask.
const BBitmap* FaceForRatio(const BBitmap* face, float ratio);

} // namespace dvclock

#endif // DORVANE_CLOCK_FACE_LOOKUP_H
