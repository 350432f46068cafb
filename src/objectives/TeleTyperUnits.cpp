/*
 * Converts text between UTF-8 and 16-bit units, passing through whole code points in both
 * directions. One direction decodes and checks a byte sequence, then splits large values into
 * surrogate pairs; the other joins pairs and encodes the result as one to four bytes. Malformed
 * input never stops a conversion: a replacement character is written and the loop moves on.
 */
#include "objectives/TeleTyperUnits.h"

#include <cstdint>

namespace hr {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUnits(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // The remaining 20 bits are split in two: U+1F600 leaves 0xF600, whose upper ten bits give
    // 0xD83D and lower ten 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// Does not test for surrogate values itself; toUtf8 replaces lone halves before calling. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::u16string toUtf16Units(std::string_view utf8) {
    std::u16string out;
    // The byte count is enough, since no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Continuation count and the allowed range of the first continuation byte, which rules
        // out overlong forms, encoded surrogates and values above U+10FFFF.
        int need = 0;
        std::uint8_t low = 0x80, high = 0xBF;
        char32_t cp = 0;
        // C0 and C1 are left out because they could only begin overlong forms.
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 0; k < need; ++k, ++j) {
            const auto byte = j < n ? static_cast<std::uint8_t>(utf8[j]) : 0;
            const std::uint8_t lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
            // The end test comes first, as the 0 substituted past the end is not input. In E2 82
            // 41 the third byte fails, so the first two become one replacement and 41 is then read
            // afresh as "A".
            if (j >= n || byte < lo || byte > hi) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (byte & 0x3F);
        }
        appendUnits(out, complete ? cp : kReplacement);
        i = j; // a broken sequence is replaced as a whole, up to the byte that broke it
    }
    return out;
}

std::string toUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // The bounds test must precede the look at the next unit.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            const char32_t cp =
                0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            // Skips the low half just consumed, which would otherwise be replaced as a lone one.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace hr
