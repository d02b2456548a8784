/*
 * Turns CSV text into a header and rows, and parses single cells as numbers. SplitRecords cuts the
 * whole text into records first, because a quoted field may contain line breaks; ParseCsv then
 * takes the first non-blank record as header and keeps only rows that match its width. Problems
 * are logged and, if the caller passes a list, collected there too.
 */
#include "engine/Csv.h"

#include <charconv>
#include <cstdlib>

#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

// The match is exact, and among duplicate names the first column wins.
int CsvTable::ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {
std::string Trim(std::string s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits the whole text into records of fields; false for a record with an unterminated quote.
std::vector<std::pair<std::vector<std::string>, bool>> SplitRecords(std::string_view text) {
    std::vector<std::pair<std::vector<std::string>, bool>> out;
    // A UTF-8 byte order mark would otherwise become part of the first column's name.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    std::vector<std::string> fields;
    std::string cur;
    bool inQuotes = false, quoted = false, any = false;
    auto endField = [&] {
        // Quoting protects outer blanks: a bare field is trimmed, a quoted one is kept as written.
        fields.push_back(quoted ? cur : Trim(cur));
        cur.clear();
        quoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        any = true;
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cur += '"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cur += c;
            }
            continue;
        }
        // A quote opens a quoted field only when nothing but blanks came before it; in ab"c it is
        // an ordinary character.
        if (c == '"' && Trim(cur).empty()) {
            inQuotes = true;
            quoted = true;
            cur.clear();
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endField();
            out.push_back({std::move(fields), true});
            fields.clear();
            // Cleared so that text ending in a newline does not gain an extra empty record.
            any = false;
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (any || !cur.empty() || !fields.empty()) {
        endField();
        // Only the last record can have an open quote, since an open quote swallows every later
        // newline.
        out.push_back({std::move(fields), !inQuotes});
    }
    return out;
}
}  // namespace

void CsvReport(std::vector<std::string>* problems, std::string msg) {
    Log::Warning("csv: " + msg);
    if (problems) problems->push_back(std::move(msg));
}

CsvTable ParseCsv(std::string_view text, std::vector<std::string>* problems) {
    CsvTable t;
    auto records = SplitRecords(text);
    bool haveHeader = false;
    for (std::size_t r = 0; r < records.size(); ++r) {
        auto& [fields, ok] = records[r];
        bool blank = fields.size() == 1 && fields[0].empty();
        if (blank) continue;
        if (!haveHeader) {
            t.header = std::move(fields);
            haveHeader = true;
            continue;
        }
        if (!ok) {
            // The number counts header and blank records as well, starting at 1.
            CsvReport(problems, "record " + std::to_string(r + 1) + ": unterminated quote");
            continue;
        }
        // Kept rows have exactly the header's width, so an index from ColumnIndex fits each of
        // them.
        if (fields.size() != t.header.size()) {
            CsvReport(problems, "record " + std::to_string(r + 1) + ": " + std::to_string(fields.size()) +
                                    " fields, header has " + std::to_string(t.header.size()));
            continue;
        }
        t.rows.push_back(std::move(fields));
    }
    return t;
}

bool CsvParseInt(const std::string& v, int& out) {
    if (v.empty()) return false;
    const char* b = v.data();
    const char* e = b + v.size();
    // from_chars accepts a minus but no plus sign, so the plus is skipped here.
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole cell must be consumed: "12x" fails, as does a value too large for int.
    return ec == std::errc() && p == e;
}

bool CsvParseFloat(const std::string& v, float& out) {
    // "nan", "inf" and values past the float range are not numbers of a table.
    auto f = ParseFiniteFloat(v);
    if (!f) return false;
    out = *f;
    return true;
}

}  // namespace engine
