#pragma once

#include "core/NetRequestBase.h"
#include "core/PacketDataReplies.h"
#include "core/WebCommand.h"

// The build-up completion report; the game sends nothing for it.
class NetRequestBuildUpComplete : public NetRequestBase {
public:
    using Callback = WebCommand<ResPacketBuildUpCompleteData>::NetReqCompleteHandler;

    static void Request(Callback callback, int episodeId) {}
};
