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
    quitRequested_ = true;
}

void Device::OpenURL(const std::string& url) {
    if (url.empty()) return;
    openedUrls_.push_back(url);
}

}  // namespace engine
