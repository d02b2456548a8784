#pragma once

#include <string>

#include "core/NetRequestBase.h"
#include "core/PacketDataReplies.h"
#include "core/WebCommand.h"

// Sender of the table commands: the version list and the tables themselves.
class NetRequestLoadGameTable : public NetRequestBase {
public:
    static constexpr const char* kCheckTableVersionPath = "spec/get_spec_data_version";
    static constexpr const char* kLoadGameTablePath = "spec/get_spec_data";

    using VersionCallback = WebCommand<ResPacketCheckTableVersion>::NetReqCompleteHandler;
    using TableCallback = WebCommand<ResPacketLoadGameTable>::NetReqCompleteHandler;

    static void RequestCheckTableVersion(VersionCallback callback);
    // _tableInfoListValue: the table names joined by ",".
    static void Request(TableCallback callback, const std::string& _tableInfoListValue, bool isMap,
                        bool isReleaseMap);
};
