/*
 * Parses a melody written as text into notes, each a frequency in hertz and a length as a fraction
 * of a whole note. Parse splits the text into entries and hands the two words of each to PitchOf
 * and LengthOf, which return nullopt for bad input; Parse alone turns that into a DataError naming
 * the entry. For example, "C4 8 | R 4." gives about 261.6 Hz for 0.125, then a rest of 0.375.
 */
#include "engine/audio/NoteSequence.h"

#include "engine/data/DataError.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

namespace engine
{

namespace
{

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
    {
        return "";
    }
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Semitones above C of a natural note letter.
std::optional<int> LetterSemitone(char letter)
{
    switch (letter)
    {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return std::nullopt;
    }
}

std::optional<float> PitchOf(const std::string& name)
{
    if (name == "R")
    {
        // A rest is a valid pitch of 0, distinct from nullopt; the player stays silent for it.
        return 0.0f;
    }
    if (name.size() < 2 || name.size() > 3)
    {
        return std::nullopt;
    }
    std::optional<int> semitone = LetterSemitone(name[0]);
    if (!semitone)
    {
        return std::nullopt;
    }
    size_t pos = 1;
    // Case tells the flat sign 'b' from the note B. The semitone may leave 0 to 11: Cb4 becomes
    // -1, which lands on B3 below.
    if (name[pos] == '#' || name[pos] == 'b')
    {
        *semitone += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Exactly one octave digit must remain. "C#" stops at the length test before the missing digit
    // is looked at.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8')
    {
        return std::nullopt;
    }
    int octave = name[pos] - '0';
    // Numbered so that A4 is 5 * 12 + 9 = 69, the 440 Hz reference; twelve steps double the
    // frequency.
    int midi = (octave + 1) * 12 + *semitone;
    return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

std::optional<float> LengthOf(const std::string& text)
{
    std::string digits = text;
    bool dotted = !digits.empty() && digits.back() == '.';
    if (dotted)
    {
        digits.pop_back();
    }
    if (digits.empty() || digits.size() > 2)
    {
        return std::nullopt;
    }
    // With at most two characters, all digits, stoi can neither throw nor overflow.
    for (char c : digits)
    {
        if (!std::isdigit(static_cast<unsigned char>(c)))
        {
            return std::nullopt;
        }
    }
    int divisions = std::stoi(digits);
    // Refusing 0 also keeps the division below valid.
    if (divisions < 1 || divisions > 64)
    {
        return std::nullopt;
    }
    return (dotted ? 1.5f : 1.0f) / float(divisions);
}

} // namespace

std::vector<Note> NoteSequence::Parse(const std::string& text, const std::string& file,
                                      const std::string& field)
{
    std::string list = text;
    for (char& c : list)
    {
        // A bar line thus separates notes even without a comma beside it.
        c = c == '|' ? ',' : c;
    }
    std::vector<Note> notes;
    std::istringstream in(list);
    std::string part;
    while (std::getline(in, part, ','))
    {
        // Empty entries come from bar lines next to commas; they are layout, not notes.
        std::string item = Trim(part);
        if (item.empty())
        {
            continue;
        }
        // Counts the notes accepted so far, so blank entries don't shift the number. It always
        // throws, so the optionals are dereferenced below only when they hold a value.
        auto fail = [&](const std::string& why)
        {
            throw DataError(file, field,
                            "entry " + std::to_string(notes.size() + 1) + " \"" + item + "\": " + why);
        };
        std::istringstream words(item);
        std::string name, length, extra;
        // A missing word leaves its string empty, and a third word lands in extra, so one test
        // catches both "C4" and "C4 8 8".
        words >> name >> length >> extra;
        if (length.empty() || !extra.empty())
        {
            fail("expects a note name and a length, e.g. \"C4 8\"");
        }
        std::optional<float> pitch = PitchOf(name);
        if (!pitch)
        {
            fail("unknown note \"" + name + "\" (C to B, optional # or b, octave 0 to 8, or R)");
        }
        std::optional<float> fraction = LengthOf(length);
        if (!fraction)
        {
            fail("bad length \"" + length + "\" (1 to 64 divisions of a whole note, optional dot)");
        }
        notes.push_back({*pitch, *fraction});
    }
    // Reached with empty text or nothing but separators.
    if (notes.empty())
    {
        throw DataError(file, field, "has no notes");
    }
    return notes;
}

float NoteSequence::TotalLength(const std::vector<Note>& notes)
{
    // Rests count too, in whole notes; the tempo is applied by the caller.
    float total = 0.0f;
    for (const Note& n : notes)
    {
        total += n.length;
    }
    return total;
}

} // namespace engine
