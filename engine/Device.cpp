#include "engine/Device.h"

#include <memory>

#include "engine/World.h"

namespace engine {

Device& Device::Of(World& world) {
    if (auto* d = world.GetService<Device>()) return *d;
    world.SetService<Device>(std::make_shared<Device>());
    return *world.GetService<Device>();
}

void Device::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    if (onQuit) onQuit();
}

void Device::OpenURL(const std::string& url) {
    if (url.empty()) return;
    openedUrls_.push_back(url);
    if (onOpenURL) onOpenURL(url);
}

}  // namespace engine
