#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tov {

// The font files' pages this process holds. FreeType and HarfBuzz map each font file they open
// (a face of a collection maps the whole file), and a page once read stays resident for as long
// as the mapping lives, whether or not any text still needs it: the tables of the CJK collection
// read to shape a few words on one screen are megabytes held for the rest of the run. release()
// lets those pages go; the mappings stay, and a page needed again is read back from the system's
// file cache (a minor fault). Only mappings no one can write are touched: their pages always hold
// the file as it is, so nothing read afterwards differs.
class FontPages {
public:
    struct Mapping {
        std::uintptr_t start = 0, end = 0;
        std::string path;
        bool operator==(const Mapping&) const = default;
    };
    // The read-only mappings of font files (.ttf, .otf, .ttc, .otc) among lines in the form of
    // /proc/PID/maps.
    static std::vector<Mapping> fontMappings(std::istream& maps);
    // Lets go of the resident pages of this process's read-only font file mappings. The bytes of
    // the mappings let go (mapped, not only resident). To be called where no other thread opens
    // or closes a font meanwhile (the game lays out and draws its text on the main thread), so
    // every range listed is still the font's when it is let go.
    static std::size_t release();
};

}  // namespace tov
