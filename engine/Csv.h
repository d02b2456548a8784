#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// RFC 4180 style CSV: a header row, then records; fields may be quoted, with "" for a quote inside.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    int ColumnIndex(std::string_view name) const;
};

// Parses the text; a row whose field count differs from the header's is reported and skipped.
CsvTable ParseCsv(std::string_view text, std::vector<std::string>* problems = nullptr);

// Maps the header row onto the fields of a record type by name. A row that lacks a mapped column or
// holds an int field that does not parse is reported and skipped; columns not mapped are ignored.
template <class R>
class CsvRecordReader {
public:
    CsvRecordReader& Int(std::string column, int R::*field) {
        fields_.push_back({std::move(column), [field](R& r, const std::string& v) {
                               int out;
                               if (!ParseInt(v, out)) return false;
                               r.*field = out;
                               return true;
                           }});
        return *this;
    }
    CsvRecordReader& Float(std::string column, float R::*field) {
        fields_.push_back({std::move(column), [field](R& r, const std::string& v) {
                               float out;
                               if (!ParseFloat(v, out)) return false;
                               r.*field = out;
                               return true;
                           }});
        return *this;
    }
    CsvRecordReader& Text(std::string column, std::string R::*field) {
        fields_.push_back({std::move(column), [field](R& r, const std::string& v) {
                               r.*field = v;
                               return true;
                           }});
        return *this;
    }

    std::vector<R> Read(std::string_view text, std::vector<std::string>* problems = nullptr) const {
        std::vector<R> out;
        CsvTable t = ParseCsv(text, problems);
        std::vector<int> idx;
        for (auto& f : fields_) idx.push_back(t.ColumnIndex(f.column));
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            R rec{};
            bool ok = true;
            for (std::size_t i = 0; i < fields_.size() && ok; ++i) {
                if (idx[i] < 0 || !fields_[i].set(rec, t.rows[r][idx[i]])) {
                    ok = false;
                    Report(problems,
                           "row " + std::to_string(r + 2) + ": bad or missing '" + fields_[i].column + "'");
                }
            }
            if (ok) out.push_back(std::move(rec));
        }
        return out;
    }

    static bool ParseInt(const std::string& v, int& out);
    static bool ParseFloat(const std::string& v, float& out);

private:
    static void Report(std::vector<std::string>* problems, std::string msg);
    struct FieldMap {
        std::string column;
        std::function<bool(R&, const std::string&)> set;
    };
    std::vector<FieldMap> fields_;
};

bool CsvParseInt(const std::string& v, int& out);
bool CsvParseFloat(const std::string& v, float& out);
void CsvReport(std::vector<std::string>* problems, std::string msg);

template <class R>
bool CsvRecordReader<R>::ParseInt(const std::string& v, int& out) {
    return CsvParseInt(v, out);
}
template <class R>
bool CsvRecordReader<R>::ParseFloat(const std::string& v, float& out) {
    return CsvParseFloat(v, out);
}
template <class R>
void CsvRecordReader<R>::Report(std::vector<std::string>* problems, std::string msg) {
    CsvReport(problems, std::move(msg));
}

}  // namespace engine
