#include "state/save/SaveDump.hpp"

#include <cstdio>
#include <ostream>

#include "platform/services/DateTime.hpp"
#include "state/save/Overloaded.hpp"
#include "state/save/SaveFile.hpp"

namespace {

const char* KindName(DateTimeKind kind) {
    switch (kind) {
        case DateTimeKind::Unspecified:
            return "unspecified";
        case DateTimeKind::Utc:
            return "utc";
        case DateTimeKind::Local:
            return "local";
        case DateTimeKind::LocalAmbiguousDst:
            return "local-ambiguous-dst";
    }
    return "unknown";
}

// "YYYY-MM-DDThh:mm:ss.fffffff", in the clock the kind names.
std::string CalendarText(int64_t ticks) {
    const sk::DateTime::Fields f = sk::DateTime::FieldsFromTicks(ticks);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, static_cast<long long>(f.fraction));
    return text;
}

}  // namespace

nlohmann::ordered_json SaveToJson(const PlayerData& record) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const PlayerDataMember& member : PlayerDataMembers()) {
        json[std::string(member.name)] = std::visit(
            Overloaded{
                [&](std::optional<std::string> PlayerData::*f) {
                    const auto& text = record.*f;
                    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
                },
                [&](DateTime PlayerData::*f) {
                    const DateTime& value = record.*f;
                    return nlohmann::ordered_json{{"ticks", value.ticks},
                                                  {"kind", KindName(value.kind)},
                                                  {"text", CalendarText(value.ticks)}};
                },
                [&](IntGrid PlayerData::*f) {
                    const IntGrid& grid = record.*f;
                    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
                    for (int32_t r = 0; r < grid.rows; ++r) {
                        nlohmann::ordered_json row = nlohmann::ordered_json::array();
                        for (int32_t c = 0; c < grid.cols; ++c) row.push_back(grid.At(r, c));
                        rows.push_back(std::move(row));
                    }
                    return rows;
                },
                [&](auto f) { return nlohmann::ordered_json(record.*f); },
            },
            member.field);
    }
    return json;
}

int RunSaveDump(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    PlayerData record;
    std::string why;
    switch (SaveFile::Read(path, record, &why)) {
        case SaveReadResult::Ok:
            // A name with broken UTF-8 is shown with replacement characters, not refused.
            out << SaveToJson(record).dump(2, ' ', false,
                                           nlohmann::ordered_json::error_handler_t::replace)
                << '\n';
            return 0;
        case SaveReadResult::Missing:
            err << "no save file at " << path.string() << '\n';
            return 1;
        case SaveReadResult::Unreadable:
            err << path.string() << " is not a readable save file: " << why << '\n';
            return 1;
        case SaveReadResult::Failed:
            err << path.string() << " could not be read: " << why << '\n';
            return 1;
    }
    return 1;
}
