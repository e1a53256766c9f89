#pragma once

class QFontMetrics;
class QLabel;

// The program's face draws the accents of capitals (Ã, Ç, Ê, Ú) above the top of its line: a
// label whose text starts at its top, and a list row as high as a line, would cut them. This is
// the room they take above the line and the labels that make it.
namespace AccentRoom {

// Pixels the accents of capitals reach above the font's ascent; 0 for a face whose line holds
// them.
int above(const QFontMetrics &metrics);
// Moves the label's text down by that room, once.
void reserve(QLabel &label);
// For a label that never shows an accented capital, in a stack too tight for the room: it keeps
// its text where it is.
void leaveOut(QLabel &label);

} // namespace AccentRoom
