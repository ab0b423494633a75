#pragma once

#include <string>
#include <vector>

namespace engine
{

/// One note of a melody.
struct Note
{
    float frequency = 0.0f; ///< Hz; 0 for a rest
    float length = 0.0f;    ///< fraction of a whole note (0.25 = a quarter note)
};

/// Reads a melody written as "C4 8, E4 8, G4 4, R 4": each entry is a note name (C to B, an optional
/// # or b, an octave 0 to 8; or R for a rest) and a length in divisions of a whole note (1 to 64,
/// optionally dotted: "4." lasts half again as long). Entries are separated by commas; a "|" works the
/// same and is meant to mark bar lines. A4 is 440 Hz, equal temperament.
class NoteSequence
{
public:
    /// Throws DataError(file, field, ...) naming the offending entry when the text is not a melody.
    static std::vector<Note> Parse(const std::string& text, const std::string& file,
                                   const std::string& field);
    /// Sum of the lengths, in whole notes.
    static float TotalLength(const std::vector<Note>& notes);
};

} // namespace engine
