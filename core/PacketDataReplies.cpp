/*
 * Turns the text of a game-server reply into a typed record, and the table version reply back into
 * JSON. The ParseResPacket specializations share one path: parse the text, insist on an object at
 * the top, read the common fields with ReadBase, then the reply's own part, if it has one, with
 * ReadData or ReadErrorCode. A failed step yields no record at all, so a caller never sees a
 * half-filled one. A missing or null field is no failure and keeps its default.
 */
#include "core/PacketDataReplies.h"

namespace {

bool ReadBase(const engine::Json& j, ResPacketBase& r) {
    for (auto [name, field] : {std::pair<const char*, int*>{"crypt_fail", &r.crypt_fail},
                               {"network_result", &r.network_result},
                               {"order", &r.order}}) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) continue;
        // Must be a JSON integer: the text "3" fails the whole reply here, though an int member of
        // a table row accepts it.
        auto v = it->is_number_integer() ? engine::JsonAs<int>(*it) : std::nullopt;
        if (!v) return false;
        *field = *v;
    }
    auto it = j.find("originalJson");
    // A value of another kind is passed over, not treated as a failure like the numbers above.
    if (it != j.end() && it->is_string()) r.originalJson = it->get<std::string>();
    return true;
}

// True does not mean that out is set: a reply without data is valid, so test data before using it.
template <class D>
bool ReadData(const engine::Json& j, std::optional<D>& out) {
    auto it = j.find("data");
    if (it == j.end() || it->is_null()) return true;
    // A local takes the fields first, so out stays empty when FromJson fails partway.
    D d;
    if (!FromJson(*it, d)) return false;
    out = std::move(d);
    return true;
}

bool ReadErrorCode(const engine::Json& j, int& out) {
    auto it = j.find("error_code");
    if (it == j.end() || it->is_null()) return true;
    auto v = it->is_number_integer() ? engine::JsonAs<int>(*it) : std::nullopt;
    if (!v) return false;
    out = *v;
    return true;
}

template <class R>
std::optional<R> ParseReply(std::string_view text) {
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    R r;
    if (!ReadBase(*j, r) || !ReadData(*j, r.data)) return std::nullopt;
    return r;
}

// Never looks at a data member, so a malformed one does not fail these replies.
template <class R>
std::optional<R> ParseErrorCodeReply(std::string_view text) {
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    R r;
    if (!ReadBase(*j, r) || !ReadErrorCode(*j, r.error_code)) return std::nullopt;
    return r;
}

}  // namespace

std::optional<ResPacketCheckTableVersion> ParseResPacketCheckTableVersion(std::string_view text) {
    return ParseReply<ResPacketCheckTableVersion>(text);
}

std::optional<ResPacketLoadGameTable> ParseResPacketLoadGameTable(std::string_view text) {
    return ParseReply<ResPacketLoadGameTable>(text);
}

// Spelled out because ResPacketBase has neither the data nor the error_code member that the shared
// templates need.
template <>
std::optional<ResPacketBase> ParseResPacket<ResPacketBase>(std::string_view text) {
    auto j = engine::ParseJson(text);
    if (!j || !j->is_object()) return std::nullopt;
    ResPacketBase r;
    if (!ReadBase(*j, r)) return std::nullopt;
    return r;
}

template <>
std::optional<ResPacketCheckTableVersion> ParseResPacket<ResPacketCheckTableVersion>(std::string_view text) {
    return ParseReply<ResPacketCheckTableVersion>(text);
}

template <>
std::optional<ResPacketLoadGameTable> ParseResPacket<ResPacketLoadGameTable>(std::string_view text) {
    return ParseReply<ResPacketLoadGameTable>(text);
}

template <>
std::optional<ResPacketBuildUpCompleteData> ParseResPacket<ResPacketBuildUpCompleteData>(
    std::string_view text) {
    return ParseErrorCodeReply<ResPacketBuildUpCompleteData>(text);
}

template <>
std::optional<ResPacketBuildUpPropData> ParseResPacket<ResPacketBuildUpPropData>(std::string_view text) {
    return ParseErrorCodeReply<ResPacketBuildUpPropData>(text);
}

engine::Json ToJson(const ResPacketCheckTableVersion& r) {
    engine::Json j = engine::Json::object();
    j["crypt_fail"] = r.crypt_fail;
    j["network_result"] = r.network_result;
    j["order"] = r.order;
    j["originalJson"] = r.originalJson;
    // ReadData takes null as absent, so a reply without data survives a round trip.
    j["data"] = r.data ? ToJson(*r.data) : engine::Json(nullptr);
    return j;
}
