#pragma once

#include <string>

#include "core/NetRequestBase.h"

// Sender of the resume command, which reports the player's return; its reply is not read.
class NetRequestResume : public NetRequestBase {
public:
    static constexpr const char* kResumePath = "game/resume";

    std::string subUrl;

    static void Request();
};
