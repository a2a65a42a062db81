/*
 * Reads a Google Benchmark JSON file into per-row median times in milliseconds, or returns one
 * sentence explaining why it could not. Each non-failed row's real time is converted to
 * milliseconds. Median aggregate rows are stored directly under the row's name with its suffixes
 * stripped. Plain runs are gathered by name and their median is computed only for names that have
 * no aggregate.
 */
#include "bench/PressMedians.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace velmora {

namespace {

// Units other than ns, us and s, such as "ms" or an absent unit, pass through unchanged; for
// example, 2500 us becomes 2.5.
double Milliseconds(double time, const QString& unit) {
    if (unit == "ns") {
        return time / 1e6;
    }
    if (unit == "us") {
        return time / 1e3;
    }
    if (unit == "s") {
        return time * 1e3;
    }
    return time;
}

// Sorts its own copy; an even count averages the two middle values, e.g. {3,1,4,2} sorts to
// 1,2,3,4, half is 2, giving (2+3)/2 = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Prefers "run_name", falling back to "name".
std::string RowName(const QJsonObject& row) {
    std::string name = row.value("run_name").toString(row.value("name").toString()).toStdString();
    // "/process_time/real_time" on a press row that measures every thread's processor time.
    for (const std::string suffix : {"/real_time", "/process_time"}) {
        // Suffixes are tried in order, so ".../process_time/real_time" loses both, while a name
        // equal to a suffix is kept whole.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            name.resize(name.size() - suffix.size());
        }
    }
    return name;
}

}  // namespace

std::variant<Medians, std::string> ReadMedians(const std::string& path) {
    // A pipe or a device would be read until it ends, if ever.
    std::error_code error;
    // The error_code overload does not throw; a failed lookup reports the file as not existing.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return "there is no file " + path + ".";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return path + " is not a regular file, so velmora-bench did not write it.";
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return "cannot read " + path + ": " + file.errorString().toStdString() + ".";
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (document.isNull()) {
        return path + " is not JSON: " + parse.errorString().toStdString() + " at byte " +
               std::to_string(parse.offset) + ".";
    }
    const QJsonValue rows = document.object().value("benchmarks");
    if (!rows.isArray()) {
        return path + " holds no \"benchmarks\" list: it was not written by a Google Benchmark program.";
    }
    Medians medians;
    std::map<std::string, std::vector<double>> runs;
    for (const QJsonValue& value : rows.toArray()) {
        const QJsonObject row = value.toObject();
        if (row.value("error_occurred").toBool()) {
            continue;
        }
        const double ms = Milliseconds(row.value("real_time").toDouble(), row.value("time_unit").toString());
        if (row.value("run_type").toString() == "aggregate") {
            if (row.value("aggregate_name").toString() == "median") {
                medians[RowName(row)] = ms;
            }
        } else {
            runs[RowName(row)].push_back(ms);
        }
    }
    // try_emplace leaves a median aggregate in place; each runs entry holds at least one time.
    for (const auto& [name, times] : runs) {
        medians.try_emplace(name, Median(times));
    }
    return medians;
}

}  // namespace velmora
