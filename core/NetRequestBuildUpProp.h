#pragma once

#include <string>

#include "core/NetRequestBase.h"
#include "core/PacketDataReplies.h"
#include "core/WebCommand.h"

// The build-up object report; the game sends nothing for it.
class NetRequestBuildUpProp : public NetRequestBase {
public:
    using Callback = WebCommand<ResPacketBuildUpPropData>::NetReqCompleteHandler;

    static void Request(Callback callback, int episodeId, const std::string& propList, int currentPropId) {}
};
