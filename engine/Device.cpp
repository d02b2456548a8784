/*
 * Records what the game asks of its host in one service per world, storing each request before
 * passing it to the host's handler when one is set.
 */
#include "engine/Device.h"

#include <sys/utsname.h>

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
    // Stored before the handler runs, so a handler reading OpenedURLs already finds this link at
    // the end.
    openedUrls_.push_back(url);
    if (onOpenURL) onOpenURL(url);
}

void Device::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    if (onSetClipboard) onSetClipboard(text);
}

void Device::ShowToast(const std::string& text) {
    toasts_.push_back(text);
    if (onToast) onToast(text);
}

std::string Device::Model() const {
    return "Desktop";
}

std::string Device::OperatingSystem() const {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace engine
