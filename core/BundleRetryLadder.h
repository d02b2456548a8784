#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

// The retry ladder of a failed episode download, shared by the boot and the title roots: the first
// failure shows the connection-lost popup, whose buttons retry the download once; the second steps one
// episode back (downloaded, or shipped when it is local); after that the last shipped episode is loaded.
// `retryCount` is the root's own counter; the routines are the root's download and shipped-load steps.
engine::Routine RunBundleRetryLadder(engine::Component* owner, int& retryCount,
                                     std::function<engine::Routine()> download,
                                     std::function<engine::Routine()> loadShipped);
